// Line writers of a minimal DXF file that holds closed polylines only: an
// ENTITIES section of old-style POLYLINE / VERTEX / SEQEND entities on
// layer "0", after an optional HEADER that states the unit. Each writer puts
// a fixed run of lines on a stream the caller has opened; none checks,
// flushes or closes it (the caller checks the stream).
#pragma once

#include <cstdio>

// $INSUNITS values: the unit the drawing's numbers are in.
constexpr int kDxfUnitsInches = 1;
constexpr int kDxfUnitsMillimetres = 4;

// A comment of 2 lines; readers skip it. text holds no line break.
void DxfComment(FILE* out, const char* text);

// A HEADER section of 10 lines holding only $INSUNITS, before ENTITIES.
void DxfHeaderUnits(FILE* out, int insunits);

void DxfBeginEntities(FILE* out);                         // 4 lines
void DxfBeginPolyline(FILE* out);                         // 14 lines
void DxfVertex(FILE* out, double x, double y, double z);  // 10 lines
void DxfEndPolyline(FILE* out);                           // 4 lines
void DxfEndFile(FILE* out);                               // 4 lines
