// The self-check of a jointed layout: the parts as they are laid out, stood
// where their placements put them and with the kerf taken off, must fill
// the solid the design's numbers give exactly once. It reads the parts only
// from their outlines, never from the numbers that made them.
#pragma once

#include <string>
#include <vector>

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

// The narrowest gap between fingers, or play in a joint, that the files
// hold to within 1 %: a hundred units of their last decimal. Narrower, a
// check of the written file blurs its two sides into one.
constexpr double kNarrowestWrittenUnits = 100;
constexpr double kNarrowestWritten = kNarrowestWrittenUnits * kWrittenPrecision;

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
//
// With kAtMostOnce, for parts cut with clearance: no point of the solid
// held twice and none outside it held, while points of it may be held by
// none; empty, when given, gets the volume of the solid no part holds.
enum class FillRule { kExactlyOnce, kAtMostOnce };
bool CheckPartsFillSolid(const std::vector<Part>& parts, double thickness, double kerf,
                         const Solid& solid, double tolerance, std::string* problem,
                         FillRule rule = FillRule::kExactlyOnce, double* empty = nullptr);
