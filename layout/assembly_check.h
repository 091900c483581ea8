// The self-check of a jointed layout: the parts as they are laid out, moved
// back to their faces and with the kerf taken off, must fold into the box
// and fill its walls exactly once. It reads only the outlines, never the
// numbers that made them.
#pragma once

#include <string>
#include <vector>

#include "layout/finger_joints.h"
#include "layout/intended_solid.h"
#include "layout/part.h"

// Closer than this, two positions count as one; far below what a cutter
// resolves, far above what double arithmetic loses on a box.
constexpr double kAssemblyTolerance = 1e-6;

// Both writers, DXF and SVG, give every coordinate five decimals; rounded
// so, the outlines are each off by up to half of that, so closer than the
// tolerance counts as one when the written outlines are checked.
constexpr double kWrittenPrecision = 1e-5;
constexpr double kWrittenTolerance = 5 * kWrittenPrecision;

// The layout with every coordinate as the files hold it.
Layout AsWritten(const Layout& layout);

// The parts with every coordinate of their contours (the relieved ones too)
// and placements, and every bulge, as the files hold it; rounded where they
// are when handed over (a temporary).
std::vector<Part> AsWritten(std::vector<Part> parts);

// True when the parts, each brought back from its kerf (outlines shrink by
// kerf / 2 and holes grow by it, with square corners) and stood where its
// placement says, thickness deep, fill the solid exactly once: no point of
// it held twice or not at all, and none outside it held. The contours are
// as laid out, with the kerf; each must be a clean path of axis-parallel
// edges, the outline counter-clockwise and the holes clockwise. Otherwise
// problem says which parts fail, where in the box, and how. Positions
// closer than tolerance count as one.
bool CheckPartsFillSolid(const std::vector<Part>& parts, double thickness, double kerf,
                         const Solid& solid, double tolerance, std::string* problem);

// True when the layout's parts make the box: each present part once, each
// a clean path, each within its face and holding its whole core, each edge
// strip at every position either fully material or fully empty, along each
// of the 12 edges exactly one of the two faces there at every position
// (the wall alone where the top is open), and each corner cube owned by
// exactly one face. Otherwise problem names the first fault found.
bool CheckAssembly(const BoxDesign& box, double kerf, const Layout& layout, double tolerance,
                   std::string* problem);
