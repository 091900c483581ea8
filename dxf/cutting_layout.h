// The flat cutting layout: the sheet outline and the six panel outlines,
// each four corners running counter-clockwise from the lower left (for
// positive sizes), x along the sheet's length and y along its width.
#pragma once

#include <cstdio>

#include "app/panel_sizing.h"

constexpr double kLayoutGap = 0.1;  // between neighbouring outlines
constexpr double kLayoutZ = 1.0;    // z of every vertex written
constexpr int kLayoutOutlines = 7;  // sheet first, then the six panels
constexpr int kOutlineCorners = 4;

struct LayoutCorner {
    double x;
    double y;
};

struct LayoutOutline {
    LayoutCorner corner[kOutlineCorners];
};

// Lays out the sheet and the panels of the given sizes.
void ComputeCuttingLayout(const PanelSizeSet& panels, const MaterialSheet& sheet,
                          LayoutOutline outlines[kLayoutOutlines]);

// The seven closed polylines, without the section around them.
void WriteLayoutPolylines(FILE* out, const LayoutOutline outlines[kLayoutOutlines]);

// A whole DXF file of the layout: the ENTITIES section and the end of file.
void WriteLayoutDxf(FILE* out, const LayoutOutline outlines[kLayoutOutlines]);
