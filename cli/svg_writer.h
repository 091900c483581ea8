// The cutting layout as an SVG document, for the laser and CNC programs
// that read SVG: one closed path per outline, the sheet in a group and
// colour of its own, y pointing up as in the DXF.
#pragma once

#include <cstdio>

#include "dxf/cutting_layout.h"

constexpr char kSvgSheetColour[] = "#0000ff";
constexpr char kSvgPanelColour[] = "#ff0000";

// unit is an SVG unit of length ("mm", "in") that one number of the layout
// stands for, or nullptr to leave the document's size unstated. metadata is
// the text of the document's <metadata>, or nullptr for none.
void WriteLayoutSvg(FILE* out, const LayoutOutline outlines[kLayoutOutlines], const char* unit,
                    const char* metadata);
