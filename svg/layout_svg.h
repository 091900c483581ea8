// A layout of parts as an SVG document, for the laser and CNC programs that
// read SVG: one path per sheet and per part, each contour a closed subpath
// (a part's holes before its outline), the sheets and the cut parts each in
// a group and colour of their own (the DXF's SHEET and CUT layers), y
// pointing up as in the DXF.
#pragma once

#include <cstdio>

#include "layout/part.h"

constexpr char kSvgSheetColour[] = "#0000ff";
constexpr char kSvgPanelColour[] = "#ff0000";

// unit is an SVG unit of length ("mm", "in") that one number of the layout
// stands for, or nullptr to leave the document's size unstated. metadata is
// the text of the document's <metadata>, or nullptr for none.
void WriteLayoutSvg(FILE* out, const Layout& layout, const char* unit, const char* metadata);
