// The rows layout: the sheet at the origin, and the parts in two rows along
// x, those facing the front or the back and the bottom below, the rest
// (the sides, the top) above.
#pragma once

#include <vector>

#include "layout/box_parts.h"
#include "layout/panel_sizes.h"
#include "layout/part.h"

constexpr double kLayoutGap = 0.1;  // between neighbouring outlines

// The plain box's parts (PlainPanelParts) as six rectangles, four corners
// each from the lower left, placed as the panel's export always has: front
// and back edge to edge, the top at side + front + gap, every coordinate a
// left-to-right sum of the sizes so that the digits written never change.
Layout PlainRowsLayout(const PanelSizeSet& sizes, double thickness, double sheet_length,
                       double sheet_width);

// Parts of any outline (each in its own coordinates, as cut), placed by
// their bounding boxes: kLayoutGap between neighbours in a row and between
// the rows, the upper row above the lower row's tallest part. Every part is
// placed, in its row in the order given, and the layout keeps that order.
Layout RowsOfParts(const std::vector<Part>& parts, double sheet_length, double sheet_width);
