// The self-check of a jointed layout: the parts as they are laid out, moved
// back to their faces and with the kerf taken off, must fold into the box
// and fill its walls exactly once. It reads only the outlines, never the
// numbers that made them.
#pragma once

#include <string>

#include "layout/finger_joints.h"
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

// True when the layout's parts make the box: each present part once, each
// a clean path, each within its face and holding its whole core, each edge
// strip at every position either fully material or fully empty, along each
// of the 12 edges exactly one of the two faces there at every position
// (the wall alone where the top is open), and each corner cube owned by
// exactly one face. Otherwise problem names the first fault found.
bool CheckAssembly(const BoxDesign& box, double kerf, const Layout& layout, double tolerance,
                   std::string* problem);
