#include "dxf/cutting_layout.h"

#include "dxf/dxf_writer.h"

static LayoutOutline Rectangle(double x0, double y0, double x1, double y1) {
    return LayoutOutline{{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}};
}

// Every coordinate is a left-to-right sum in double of the float sizes, so
// the written digits do not depend on how the compiler groups the terms.
void ComputeCuttingLayout(const PanelSizeSet& panels, const MaterialSheet& sheet,
                          LayoutOutline outlines[kLayoutOutlines]) {
    const double front_w = panels.front_width;
    const double front_h = panels.front_height;
    const double side_w = panels.side_width;
    const double side_h = panels.side_height;
    const double top_w = panels.top_width;
    const double top_d = panels.top_depth;
    const double upper_row = front_h + kLayoutGap;

    // The sheet, at the origin like the first panel.
    outlines[0] = Rectangle(0.0, 0.0, sheet.length, sheet.width);
    // Lower row: front and back edge to edge, then one top or bottom panel.
    outlines[1] = Rectangle(0.0, 0.0, front_w, front_h);
    outlines[2] = Rectangle(front_w, 0.0, 2.0 * front_w, front_h);
    // Upper row: the two sides, then the other top or bottom panel.
    outlines[3] = Rectangle(0.0, upper_row, side_w, side_h + front_h + kLayoutGap);
    outlines[4] = Rectangle(side_w + kLayoutGap, upper_row, 2.0 * side_w + kLayoutGap,
                            side_h + front_h + kLayoutGap);
    outlines[5] = Rectangle(side_w + front_w + kLayoutGap, upper_row,
                            top_w + side_w + front_w + kLayoutGap, top_d + front_h + kLayoutGap);
    outlines[6] =
        Rectangle(2.0 * front_w + kLayoutGap, 0.0, 2.0 * front_w + top_w + kLayoutGap, top_d);
}

void WriteLayoutPolylines(FILE* out, const LayoutOutline outlines[kLayoutOutlines]) {
    for (int i = 0; i < kLayoutOutlines; ++i) {
        DxfBeginPolyline(out);
        for (const LayoutCorner& c : outlines[i].corner) DxfVertex(out, c.x, c.y, kLayoutZ);
        DxfEndPolyline(out);
    }
}

void WriteLayoutDxf(FILE* out, const LayoutOutline outlines[kLayoutOutlines]) {
    DxfBeginEntities(out);
    WriteLayoutPolylines(out, outlines);
    DxfEndFile(out);
}
