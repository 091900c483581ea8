#include "layout/rows_layout.h"

#include <algorithm>

Outline RectangleOutline(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

Layout PlainRowsLayout(const PlainPanelSizes& s, double sheet_length, double sheet_width) {
    const double upper_row = s.front_height + kLayoutGap;
    Layout layout;
    layout.sheets.push_back(RectangleOutline(0.0, 0.0, sheet_length, sheet_width));
    const auto place = [&](int part, Outline outline) {
        layout.parts.push_back({part, 0, false, std::move(outline)});
    };
    // Lower row: front and back edge to edge; the bottom follows both rows' parts.
    place(kFront, RectangleOutline(0.0, 0.0, s.front_width, s.front_height));
    place(kBack, RectangleOutline(s.front_width, 0.0, 2.0 * s.front_width, s.front_height));
    place(kSide1, RectangleOutline(0.0, upper_row, s.side_width,
                                   s.side_height + s.front_height + kLayoutGap));
    place(kSide2,
          RectangleOutline(s.side_width + kLayoutGap, upper_row, 2.0 * s.side_width + kLayoutGap,
                           s.side_height + s.front_height + kLayoutGap));
    place(kTop, RectangleOutline(s.side_width + s.front_width + kLayoutGap, upper_row,
                                 s.top_width + s.side_width + s.front_width + kLayoutGap,
                                 s.top_depth + s.front_height + kLayoutGap));
    place(kBottom, RectangleOutline(2.0 * s.front_width + kLayoutGap, 0.0,
                                    2.0 * s.front_width + s.top_width + kLayoutGap, s.top_depth));
    return layout;
}

Layout RowsOfParts(const std::vector<PanelShape>& parts, double sheet_length, double sheet_width) {
    constexpr int kRows[2][3] = {{kFront, kBack, kBottom}, {kSide1, kSide2, kTop}};
    Layout layout;
    layout.sheets.push_back(RectangleOutline(0.0, 0.0, sheet_length, sheet_width));
    std::vector<PlacedPart> placed;
    double row_y = 0;
    for (const auto& row : kRows) {
        double x = 0, tallest = 0;
        for (int part : row) {
            for (const PanelShape& shape : parts) {
                if (shape.part != part) continue;
                const Extent e = OutlineExtent(shape.outline);
                PlacedPart p = {part, 0, false, shape.outline};
                for (Point& c : p.outline) c = {c.x - e.x0 + x, c.y - e.y0 + row_y};
                placed.push_back(p);
                x += e.x1 - e.x0 + kLayoutGap;
                tallest = std::max(tallest, e.y1 - e.y0);
            }
        }
        row_y += tallest + kLayoutGap;
    }
    // Written in part order, whatever the rows.
    std::sort(placed.begin(), placed.end(),
              [](const PlacedPart& a, const PlacedPart& b) { return a.part < b.part; });
    layout.parts = placed;
    return layout;
}
