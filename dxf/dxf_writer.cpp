#include "dxf/dxf_writer.h"

// Every coordinate goes through here: fixed point, five decimals, rounded.
static void DxfCoordinate(FILE* out, double value) {
    fprintf(out, "%5.5f\n", value);
}

// The group codes are written in a field of three by the section and SEQEND
// writers and of two by the POLYLINE and VERTEX writers; readers take both,
// and the exact bytes are what earlier files hold.
void DxfComment(FILE* out, const char* text) {
    fprintf(out, "%3d\n", 999);
    fprintf(out, "%s\n", text);
}

void DxfHeaderUnits(FILE* out, int insunits) {
    fprintf(out, "%3d\n", 0);
    fprintf(out, "SECTION\n");
    fprintf(out, "%3d\n", 2);
    fprintf(out, "HEADER\n");
    fprintf(out, "%3d\n", 9);
    fprintf(out, "$INSUNITS\n");
    fprintf(out, "%3d\n", 70);
    fprintf(out, "%6d\n", insunits);
    fprintf(out, "%3d\n", 0);
    fprintf(out, "ENDSEC\n");
}

void DxfBeginEntities(FILE* out) {
    fprintf(out, "%3d\n", 0);
    fprintf(out, "SECTION\n");
    fprintf(out, "%3d\n", 2);
    fprintf(out, "ENTITIES\n");
}

void DxfBeginPolyline(FILE* out) {
    fprintf(out, "%2d\n", 0);
    fprintf(out, "POLYLINE\n");
    fprintf(out, "%2d\n", 8);
    fprintf(out, "0\n");
    fprintf(out, "%2d\n", 70);
    fprintf(out, "1\n");  // closed
    fprintf(out, "66\n");
    fprintf(out, "%2d\n", 1);  // vertices follow
    fprintf(out, "%2d\n", 10);
    fprintf(out, "%5.1f\n", 0.0);
    fprintf(out, "%2d\n", 20);
    fprintf(out, "%5.1f\n", 0.0);
    fprintf(out, "%2d\n", 30);
    fprintf(out, "%5.1f\n", 0.0);  // elevation
}

void DxfVertex(FILE* out, double x, double y, double z) {
    fprintf(out, "%2d\n", 0);
    fprintf(out, "VERTEX\n");
    fprintf(out, "%2d\n", 8);
    fprintf(out, "0\n");
    fprintf(out, "%2d\n", 10);
    DxfCoordinate(out, x);
    fprintf(out, "%2d\n", 20);
    DxfCoordinate(out, y);
    fprintf(out, "%2d\n", 30);
    DxfCoordinate(out, z);
}

void DxfEndPolyline(FILE* out) {
    fprintf(out, "%3d\n", 0);
    fprintf(out, "SEQEND\n");
    fprintf(out, "%3d\n", 8);
    fprintf(out, "0\n");
}

void DxfEndFile(FILE* out) {
    fprintf(out, "%3d\n", 0);
    fprintf(out, "ENDSEC\n");
    fprintf(out, "%3d\n", 0);
    fprintf(out, "EOF\n");
}

// The layered writers put every group code in a field of three, as most
// writers do; only the plain export keeps its mixed widths.
static void DxfGroup(FILE* out, int code, const char* value) {
    fprintf(out, "%3d\n%s\n", code, value);
}

static void DxfGroupInt(FILE* out, int code, int value) {
    fprintf(out, "%3d\n%6d\n", code, value);
}

static void DxfOnLayer(FILE* out, const DxfLayer& layer) {
    DxfGroup(out, 8, layer.name);
    DxfGroupInt(out, 62, layer.colour);
}

void DxfLayerTables(FILE* out, const DxfLayer* layers, int count) {
    DxfGroup(out, 0, "SECTION");
    DxfGroup(out, 2, "TABLES");
    DxfGroup(out, 0, "TABLE");
    DxfGroup(out, 2, "LTYPE");
    DxfGroupInt(out, 70, 1);
    DxfGroup(out, 0, "LTYPE");
    DxfGroup(out, 2, "CONTINUOUS");
    DxfGroupInt(out, 70, 0);
    DxfGroup(out, 3, "Solid line");
    DxfGroupInt(out, 72, 65);
    DxfGroupInt(out, 73, 0);
    DxfGroup(out, 40, "0.0");
    DxfGroup(out, 0, "ENDTAB");
    DxfGroup(out, 0, "TABLE");
    DxfGroup(out, 2, "LAYER");
    DxfGroupInt(out, 70, count);
    for (int i = 0; i < count; ++i) {
        DxfGroup(out, 0, "LAYER");
        DxfGroup(out, 2, layers[i].name);
        DxfGroupInt(out, 70, 0);
        DxfGroupInt(out, 62, layers[i].colour);
        DxfGroup(out, 6, "CONTINUOUS");
    }
    DxfGroup(out, 0, "ENDTAB");
    DxfGroup(out, 0, "ENDSEC");
}

void DxfLayerPolyline(FILE* out, const DxfLayer& layer, const Outline& outline, double z) {
    DxfGroup(out, 0, "POLYLINE");
    DxfOnLayer(out, layer);
    DxfGroupInt(out, 66, 1);  // vertices follow
    DxfGroupInt(out, 70, 1);  // closed
    DxfGroup(out, 10, "0.0");
    DxfGroup(out, 20, "0.0");
    fprintf(out, "%3d\n", 30);
    DxfCoordinate(out, z);  // elevation
    for (const Point& p : outline) {
        DxfGroup(out, 0, "VERTEX");
        DxfOnLayer(out, layer);
        fprintf(out, "%3d\n", 10);
        DxfCoordinate(out, p.x);
        fprintf(out, "%3d\n", 20);
        DxfCoordinate(out, p.y);
        fprintf(out, "%3d\n", 30);
        DxfCoordinate(out, z);
    }
    DxfGroup(out, 0, "SEQEND");
    DxfOnLayer(out, layer);
}
