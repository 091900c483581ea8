// The rows layout: the sheet at the origin, and the parts in two rows along
// x, front, back and bottom below, side 1, side 2 and top above.
#pragma once

#include <vector>

#include "layout/finger_joints.h"
#include "layout/part.h"

constexpr double kLayoutGap = 0.1;  // between neighbouring outlines

// The six panels' sizes as the box model derives them, and the sheet.
struct PlainPanelSizes {
    double front_width, front_height;
    double side_width, side_height;
    double top_width, top_depth;
};

// Six rectangles, four corners each from the lower left, placed as the
// panel's export always has: front and back edge to edge, the top at
// side + front + gap, every coordinate a left-to-right sum of the sizes so
// that the digits written never change.
Layout PlainRowsLayout(const PlainPanelSizes& sizes, double sheet_length, double sheet_width);

// Parts of any outline (each in its own coordinates, as cut), placed by
// their bounding boxes: kLayoutGap between neighbours in a row and between
// the rows, the upper row above the lower row's tallest part.
Layout RowsOfParts(const std::vector<PanelShape>& parts, double sheet_length, double sheet_width);

// The rectangle from (x0, y0) to (x1, y1), counter-clockwise from (x0, y0).
Outline RectangleOutline(double x0, double y0, double x1, double y1);
