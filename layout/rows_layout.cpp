#include "layout/rows_layout.h"

#include <algorithm>

namespace {

// The row of the panel's layout a part goes into: the parts that face the
// front or the back, and the bottom, lie in the lower row.
bool InLowerRow(const Part& part) {
    return part.role == PartRole::kBottom || AxisOf(part.placement.z) == 2;
}

}  // namespace

Layout PlainRowsLayout(const PanelSizeSet& sizes, double thickness, double sheet_length,
                       double sheet_width) {
    const double fw = sizes.front_width, fh = sizes.front_height;
    const double sw = sizes.side_width, sh = sizes.side_height;
    const double tw = sizes.top_width, td = sizes.top_depth;
    const double upper_row = fh + kLayoutGap;
    const std::vector<Part> parts = PlainPanelParts(sizes, thickness);
    Layout layout;
    layout.sheets.push_back(RectangleOutline(0.0, 0.0, sheet_length, sheet_width));
    layout.parts.reserve(parts.size());
    for (const Part& part : parts) layout.parts.push_back({part, 0, false});
    // Each part's own rectangle starts at its origin, so it moves by the
    // lower-left corner of the rectangle it becomes.
    const auto place = [&](const char* name, Outline outline) {
        for (PlacedPart& placed : layout.parts) {
            if (placed.part.name != name) continue;
            placed.part.placement =
                MovedPlacement(placed.part.placement, false, {outline[0].x, outline[0].y});
            placed.part.contours = {std::move(outline)};
            return;
        }
    };
    // Lower row: front and back edge to edge; the bottom follows both rows' parts.
    place("front", RectangleOutline(0.0, 0.0, fw, fh));
    place("back", RectangleOutline(fw, 0.0, 2.0 * fw, fh));
    place("side 1", RectangleOutline(0.0, upper_row, sw, sh + fh + kLayoutGap));
    place("side 2", RectangleOutline(sw + kLayoutGap, upper_row, 2.0 * sw + kLayoutGap,
                                     sh + fh + kLayoutGap));
    place("top", RectangleOutline(sw + fw + kLayoutGap, upper_row, tw + sw + fw + kLayoutGap,
                                  td + fh + kLayoutGap));
    place("bottom", RectangleOutline(2.0 * fw + kLayoutGap, 0.0, 2.0 * fw + tw + kLayoutGap, td));
    return layout;
}

Layout RowsOfParts(const std::vector<Part>& parts, double sheet_length, double sheet_width) {
    Layout layout;
    layout.sheets.push_back(RectangleOutline(0.0, 0.0, sheet_length, sheet_width));
    layout.parts.resize(parts.size());
    double row_y = 0;
    for (const bool lower : {true, false}) {
        double x = 0, tallest = 0;
        for (size_t i = 0; i < parts.size(); ++i) {
            if (InLowerRow(parts[i]) != lower) continue;
            const Extent e = OutlineExtent(OuterOutline(parts[i]));
            PlacedPart& placed = layout.parts[i];
            placed = {parts[i], 0, false};
            for (Outline& contour : placed.part.contours)
                for (Point& c : contour) c = {c.x - e.x0 + x, c.y - e.y0 + row_y};
            placed.part.placement =
                MovedPlacement(parts[i].placement, false, {x - e.x0, row_y - e.y0});
            x += e.x1 - e.x0 + kLayoutGap;
            tallest = std::max(tallest, e.y1 - e.y0);
        }
        row_y += tallest + kLayoutGap;
    }
    return layout;
}
