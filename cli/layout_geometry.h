// What each outline of the cutting layout is, and the box it spans, for the
// report and the SVG.
#pragma once

#include "dxf/cutting_layout.h"

constexpr int kSheetOutline = 0;  // the panels follow it
constexpr int kFirstPanelOutline = 1;
constexpr int kPanelOutlines = kLayoutOutlines - kFirstPanelOutline;

inline constexpr const char* kOutlineNames[kLayoutOutlines] = {"sheet",  "front", "back",  "side 1",
                                                               "side 2", "top",   "bottom"};

struct Extent {
    double x0, y0, x1, y1;  // lowest and highest x and y
};

Extent OutlineExtent(const LayoutOutline& outline);

// Of the outlines first to first + count - 1 together.
Extent ExtentOfOutlines(const LayoutOutline outlines[], int first, int count);
