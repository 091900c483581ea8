// Triangles that cover a closed outline, concave or not, for drawing its
// face as a solid.
#pragma once

#include <vector>

#include "layout/part.h"

// The outline's area as triangles, three corners each, every one
// counter-clockwise. Empty for an outline of fewer than three corners or of
// no area.
std::vector<Point> TriangulateOutline(const Outline& outline);
