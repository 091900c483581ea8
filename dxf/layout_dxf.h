// A layout of parts as a DXF file of R12 polylines, the sheet outlines and
// the cut parts on layers of their own, so a laser program can skip the
// sheet.
#pragma once

#include <cstdio>

#include "dxf/dxf_writer.h"
#include "layout/part.h"

inline constexpr DxfLayer kSheetLayer = {"SHEET", 5};  // blue
inline constexpr DxfLayer kCutLayer = {"CUT", 1};      // red

// The sheets in order, then the parts, each contour a closed polyline on
// the CUT layer, a part's holes before its outline; insunits 0 leaves the
// unit unstated.
void WriteLayeredLayoutDxf(FILE* out, const Layout& layout, int insunits);

// The plain file, as the panel's export has always written it: only the
// ENTITIES section, every contour on layer "0" (holes before outlines, as
// in the layered file), every vertex at z = 1.
void WritePlainLayoutDxf(FILE* out, const Layout& layout);
