#include "dxf/dxf_writer.h"

#include <cmath>
#include <string>

#include "layout/corner_relief.h"

int FormatDxfCoordinate(double value, char text[kDxfCoordinateSize]) {
    // Below a million, the scaled value is off from the exact one by less
    // than 1e-5, so when it is not within 0.001 of a half, rounding it gives
    // the digits "%.5f" gives; anything else goes to snprintf.
    const double scaled = value * 1e5;
    const double rounded = std::nearbyint(scaled);
    if (!(std::fabs(value) < 1e6) || std::fabs(scaled - rounded) > 0.499)
        return snprintf(text, kDxfCoordinateSize, "%5.5f\n", value);
    long long n = static_cast<long long>(std::fabs(rounded));
    char digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0 || count < 6);  // at least one digit before the point
    int length = 0;
    if (std::signbit(value)) text[length++] = '-';  // as printf: -0.000001 is "-0.00000"
    for (int i = count - 1; i >= 0; --i) {
        text[length++] = digits[i];
        if (i == 5) text[length++] = '.';
    }
    text[length++] = '\n';
    text[length] = '\0';
    return length;
}

// Every coordinate goes through here: fixed point, five decimals, rounded.
static void DxfCoordinate(FILE* out, double value) {
    char text[kDxfCoordinateSize];
    fwrite(text, 1, FormatDxfCoordinate(value, text), out);
}

// The group codes are written in a field of three by the section and SEQEND
// writers and of two by the POLYLINE and VERTEX writers; readers take both,
// and the exact bytes are what earlier files hold.
void DxfComment(FILE* out, const char* text) {
    fprintf(out, "%3d\n", 999);
    fprintf(out, "%s\n", text);
}

int DxfMeasurement(int insunits) {
    // The metric ones among $INSUNITS: mm, cm, m, km, nm, um, dm, dam, hm, Gm.
    for (const int metric : {4, 5, 6, 7, 12, 13, 14, 15, 16, 17})
        if (insunits == metric) return kDxfMeasurementMetric;
    return kDxfMeasurementEnglish;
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
    fprintf(out, "%3d\n", 9);
    fprintf(out, "$MEASUREMENT\n");
    fprintf(out, "%3d\n", 70);
    fprintf(out, "%6d\n", DxfMeasurement(insunits));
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

int FormatDxfBulge(double bulge, char text[kDxfCoordinateSize]) {
    return snprintf(text, kDxfCoordinateSize, "%.*f\n", kWrittenBulgeDecimals, bulge);
}

void DxfLayerPolyline(FILE* out, const DxfLayer& layer, const Outline& outline, double z,
                      const std::vector<double>* bulges) {
    // Built as one text and written once: a jointed part has hundreds of
    // vertices, each ten lines.
    char on_layer[96];
    snprintf(on_layer, sizeof on_layer, "%3d\n%s\n%3d\n%6d\n", 8, layer.name, 62, layer.colour);
    char coordinate[kDxfCoordinateSize];
    const auto add_coordinate = [&](std::string* text, const char* code, double value) {
        *text += code;
        text->append(coordinate, FormatDxfCoordinate(value, coordinate));
    };
    std::string text = "  0\nPOLYLINE\n";
    text += on_layer;
    text += " 66\n     1\n 70\n     1\n 10\n0.0\n 20\n0.0\n";  // vertices follow; closed
    add_coordinate(&text, " 30\n", z);                         // elevation
    for (size_t i = 0; i < outline.size(); ++i) {
        text += "  0\nVERTEX\n";
        text += on_layer;
        add_coordinate(&text, " 10\n", outline[i].x);
        add_coordinate(&text, " 20\n", outline[i].y);
        add_coordinate(&text, " 30\n", z);
        if (bulges && (*bulges)[i] != 0) {
            char bulge[kDxfCoordinateSize];
            text += " 42\n";
            text.append(bulge, FormatDxfBulge((*bulges)[i], bulge));
        }
    }
    text += "  0\nSEQEND\n";
    text += on_layer;
    fwrite(text.data(), 1, text.size(), out);
}
