// Line writers of a minimal DXF file that holds closed polylines only: an
// ENTITIES section of old-style POLYLINE / VERTEX / SEQEND entities on
// layer "0", after an optional HEADER that states the unit. Each writer puts
// a fixed run of lines on a stream the caller has opened; none checks,
// flushes or closes it (the caller checks the stream).
#pragma once

#include <cstdio>
#include <vector>

#include "layout/part.h"

// $INSUNITS values: the unit the drawing's numbers are in.
constexpr int kDxfUnitsInches = 1;
constexpr int kDxfUnitsMillimetres = 4;

// A comment of 2 lines; readers skip it. text holds no line break.
void DxfComment(FILE* out, const char* text);

// $MEASUREMENT values: the drawing's system of units. Some readers (Inkscape
// for one) scale by it and ignore $INSUNITS.
constexpr int kDxfMeasurementEnglish = 0;
constexpr int kDxfMeasurementMetric = 1;

// The system an $INSUNITS unit belongs to.
int DxfMeasurement(int insunits);

// A HEADER section of 14 lines holding only $INSUNITS and the $MEASUREMENT
// of its system, before ENTITIES.
void DxfHeaderUnits(FILE* out, int insunits);

// A layer of the drawing, with its colour (an AutoCAD colour index), which
// laser programs map to an operation.
struct DxfLayer {
    const char* name;
    int colour;
};

// A TABLES section declaring the layers (and the solid line type they use),
// before ENTITIES.
void DxfLayerTables(FILE* out, const DxfLayer* layers, int count);

// A closed polyline on a layer, in its colour: the POLYLINE header, one
// VERTEX per corner and the SEQEND, each carrying the layer and colour.
// With bulges (one per corner), a vertex whose piece to the next is an arc
// carries its bulge (group 42).
void DxfLayerPolyline(FILE* out, const DxfLayer& layer, const Outline& outline, double z,
                      const std::vector<double>* bulges = nullptr);

// A coordinate's line, "%5.5f\n" exactly, in a fraction of printf's time:
// a jointed file has thousands. Returns its length.
constexpr int kDxfCoordinateSize = 352;  // the longest double in "%5.5f" or a bulge's, and more
int FormatDxfCoordinate(double value, char text[kDxfCoordinateSize]);

// A bulge's line, with the decimals the files give it (fixed point, as
// "%.8f\n"). Returns its length.
int FormatDxfBulge(double bulge, char text[kDxfCoordinateSize]);

void DxfBeginEntities(FILE* out);                         // 4 lines
void DxfBeginPolyline(FILE* out);                         // 14 lines
void DxfVertex(FILE* out, double x, double y, double z);  // 10 lines
void DxfEndPolyline(FILE* out);                           // 4 lines
void DxfEndFile(FILE* out);                               // 4 lines
