// What --report tells about a cutting layout: the panel sizes, how far the
// layout reaches, whether it fits the sheet (and if not, which panels stick
// out and by how much), which outlines overlap, and how long the cut is.
#pragma once

#include <cstdio>
#include <vector>

#include "cli/layout_geometry.h"
#include "dxf/cutting_layout.h"

// Float inputs differ from the decimals the user typed by a few millionths
// per term; closer than this, an outline counts as on the sheet's edge and
// two outlines as touching.
constexpr double kReportTolerance = 1e-4;

struct SheetProtrusion {
    int outline;                       // index into the layout
    double left, right, below, above;  // how far past each edge of the sheet; 0 if not
};

struct OutlineOverlap {
    int first, second;  // outlines, first < second
    Extent shared;      // the region both cover
};

struct LayoutReport {
    Extent panels;  // the six panel outlines together
    Extent sheet;
    std::vector<SheetProtrusion> protrusions;  // none: the layout fits the sheet
    std::vector<OutlineOverlap> overlaps;      // between panels
    double cut_length;  // the six panel outlines; the sheet's edge is not cut
};

LayoutReport ComputeLayoutReport(const LayoutOutline outlines[kLayoutOutlines]);

// Also prints the panel sizes of the latest ComputePanelSizes. unit, when
// given ("mm", "in"), follows each length.
void WriteLayoutReport(FILE* out, const LayoutReport& report, const char* unit);
