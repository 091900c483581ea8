// Triangles that cover a part's face, its outline concave or not and with
// any holes, for the faces the preview cannot cut into rectangles.
#pragma once

#include <vector>

#include "layout/part.h"

// The area inside an odd number of the contours as triangles, three corners
// each, every one counter-clockwise. Contours of fewer than three corners
// are left out.
std::vector<Point> TriangulateContours(const std::vector<Outline>& contours);
