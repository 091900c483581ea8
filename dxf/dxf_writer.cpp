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
