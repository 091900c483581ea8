// Kerf compensation: the laser burns away a strip of the kerf's width
// centred on the path, so each cut path runs half a kerf off the part, on
// the side of the cut-away material: outside its outline, inside its holes.
#pragma once

#include <vector>

#include "layout/part.h"

// The contour moved by distance to its right (inward when negative), each
// corner mitred: the offset edges are extended until they meet, so square
// corners stay square. The right of a counter-clockwise outline is its
// outside, and of a clockwise hole the hole's inside, so one call grows an
// outline and shrinks a hole. The contour has no consecutive collinear or
// doubled-back edges.
Outline OffsetOutline(const Outline& contour, double distance);

// The path that cuts a contour of the nominal part with a cut kerf wide:
// fingers come out a kerf wider, gaps and holes a kerf narrower.
Outline KerfCutOutline(const Outline& nominal, double kerf);

// The parts with every contour as cut, still in their own coordinates;
// moved where they are when handed over (a temporary).
std::vector<Part> KerfCutParts(std::vector<Part> parts, double kerf);
