// Line writers of a minimal DXF file that holds closed polylines only: an
// ENTITIES section of old-style POLYLINE / VERTEX / SEQEND entities on
// layer "0". Each writer puts a fixed run of lines on a stream the caller has
// opened; none checks, flushes or closes it (the caller checks the stream).
#pragma once

#include <cstdio>

void DxfBeginEntities(FILE* out);                         // 4 lines
void DxfBeginPolyline(FILE* out);                         // 14 lines
void DxfVertex(FILE* out, double x, double y, double z);  // 10 lines
void DxfEndPolyline(FILE* out);                           // 4 lines
void DxfEndFile(FILE* out);                               // 4 lines
