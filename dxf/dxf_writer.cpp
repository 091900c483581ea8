#include "dxf/dxf_writer.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "layout/corner_relief.h"

namespace {

// "00" to "99": the digits of a number two at a time.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

constexpr unsigned long long PowerOfTen(int n) {
    return n == 0 ? 1 : 10 * PowerOfTen(n - 1);
}

// The last digits of value, count of them, two at a time, ending at end.
template <int count>
void PutLastDigits(uint32_t value, char* end) {
    for (int i = count; i >= 2; i -= 2, value /= 100) {
        end -= 2;
        memcpy(end, kDigitPairs + 2 * (value % 100), 2);
    }
    if (count % 2 == 1) end[-1] = static_cast<char>('0' + value % 10);
}

// The digits of value, below 10^most, as many as it has, from text on;
// returns their count.
template <int most>
int PutDigits(uint32_t value, char* text) {
    int count = 1;
    uint32_t limit = 10;
    for (int i = 1; i < most; ++i, limit *= 10) count += value >= limit;
    char* end = text + count;
    for (; value >= 100; value /= 100) {
        end -= 2;
        memcpy(end, kDigitPairs + 2 * (value % 100), 2);
    }
    if (value >= 10)
        memcpy(end - 2, kDigitPairs + 2 * value, 2);
    else
        end[-1] = static_cast<char>('0' + value);
    return count;
}

// value as "%<width>.<decimals>f\n" writes it, in a fraction of printf's time
// (the width pads only what is not a number, "inf" and "nan"). Scaled
// below 1e11 (a value below a million for five decimals), the scaled value
// is off from the exact one by less than 1e-5, so when it is within 0.499
// of an integer, that integer is the exact value rounded, printf's digits;
// anything nearer a half goes to snprintf. Below 1e11 adding the half
// rounds only near a half, which the same test sends away. The whole part
// is at most 10^(11 - decimals), which a scaled value just under 1e11 rounds
// up to: 12 - decimals digits (1000000.00000 and 1000.00000000).
template <int width, int decimals>
int FixedPointLine(double value, char text[kDxfCoordinateSize]) {
    static_assert(decimals <= 9 && decimals >= 2, "both parts fit 32 bits; 10^(11 - decimals) too");
    constexpr uint32_t kScale = PowerOfTen(decimals);
    const double scaled = std::fabs(value) * kScale;
    const double limit = 1e11;  // "<" below: a NaN goes to snprintf
    const int64_t n = scaled < limit ? static_cast<int64_t>(scaled + 0.5) : 0;
    if (!(scaled < limit) || std::fabs(scaled - static_cast<double>(n)) > 0.499)
        return snprintf(text, kDxfCoordinateSize, "%*.*f\n", width, decimals, value);
    int length = 0;
    if (std::signbit(value)) text[length++] = '-';  // as printf: -0.000001 is "-0.00000"
    length += PutDigits<12 - decimals>(static_cast<uint32_t>(n / kScale), text + length);
    text[length++] = '.';
    length += decimals;
    PutLastDigits<decimals>(static_cast<uint32_t>(n % kScale), text + length);
    text[length++] = '\n';
    text[length] = '\0';
    return length;
}

}  // namespace

int FormatDxfCoordinate(double value, char text[kDxfCoordinateSize]) {
    return FixedPointLine<5, 5>(value, text);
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

// These run once per vertex of the plain file, so each writes its fixed
// lines as one text, a group code and its value to a line.
void DxfBeginEntities(FILE* out) {
    fputs(
        "  0\nSECTION\n"
        "  2\nENTITIES\n",
        out);
}

void DxfBeginPolyline(FILE* out) {
    fputs(
        " 0\nPOLYLINE\n"
        " 8\n0\n"
        "70\n1\n"   // closed
        "66\n 1\n"  // vertices follow
        "10\n  0.0\n"
        "20\n  0.0\n"
        "30\n  0.0\n",  // elevation
        out);
}

void DxfVertex(FILE* out, double x, double y, double z) {
    fputs(
        " 0\nVERTEX\n"
        " 8\n0\n"
        "10\n",
        out);
    DxfCoordinate(out, x);
    fputs("20\n", out);
    DxfCoordinate(out, y);
    fputs("30\n", out);
    DxfCoordinate(out, z);
}

void DxfEndPolyline(FILE* out) {
    fputs(
        "  0\nSEQEND\n"
        "  8\n0\n",
        out);
}

void DxfEndFile(FILE* out) {
    fputs(
        "  0\nENDSEC\n"
        "  0\nEOF\n",
        out);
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

namespace {

// A polyline's text is gathered here and written a piece at a time: a
// jointed part has hundreds of vertices, each ten lines, and a write per
// line, or the whole text held at once, would cost more than the text.
constexpr size_t kPieceSize = 64 * 1024;
struct Piece {
    FILE* out;
    size_t size;
    char text[kPieceSize];
};

// Writes out what the piece holds if fewer than room bytes are left.
void KeepRoom(Piece* piece, size_t room) {
    if (kPieceSize - piece->size >= room) return;
    fwrite(piece->text, 1, piece->size, piece->out);
    piece->size = 0;
}

void Put(Piece* piece, const char* text, size_t size) {
    memcpy(piece->text + piece->size, text, size);
    piece->size += size;
}

// A coordinate's last text, put again while the value stays the same (to
// the bit: -0 is not 0 here): along a finger joint, every other vertex
// keeps its x or its y.
struct LastCoordinate {
    double value;
    size_t size;
    char text[kDxfCoordinateSize];
};

void PutCoordinate(Piece* piece, LastCoordinate* last, double value) {
    if (last->size == 0 || memcmp(&value, &last->value, sizeof value) != 0) {
        last->value = value;
        last->size = FormatDxfCoordinate(value, last->text);
    }
    Put(piece, last->text, last->size);
}

}  // namespace

int FormatDxfBulge(double bulge, char text[kDxfCoordinateSize]) {
    return FixedPointLine<0, kWrittenBulgeDecimals>(bulge, text);
}

void DxfLayerPolyline(FILE* out, const DxfLayer& layer, const Outline& outline, double z,
                      const std::vector<double>* bulges) {
    char on_layer[96];
    snprintf(on_layer, sizeof on_layer, "%3d\n%s\n%3d\n%6d\n", 8, layer.name, 62, layer.colour);
    const size_t layer_size = strlen(on_layer);
    // Every vertex lies at z; its line is made once.
    char z_line[4 + kDxfCoordinateSize] = " 30\n";
    const size_t z_size = 4 + FormatDxfCoordinate(z, z_line + 4);
    static const char kVertex[] = "  0\nVERTEX\n";
    // The most a vertex adds: its coordinates and bulge at their longest.
    const size_t vertex_room = sizeof kVertex + layer_size + 12 + 3 * kDxfCoordinateSize + z_size;

    Piece piece;
    piece.out = out;
    piece.size = 0;
    static const char kHead[] = "  0\nPOLYLINE\n";
    static const char kFlags[] =
        " 66\n     1\n 70\n     1\n 10\n0.0\n 20\n0.0\n";  // vertices follow; closed
    Put(&piece, kHead, sizeof kHead - 1);
    Put(&piece, on_layer, layer_size);
    Put(&piece, kFlags, sizeof kFlags - 1);
    Put(&piece, z_line, z_size);  // elevation
    LastCoordinate x = {}, y = {};
    for (size_t i = 0; i < outline.size(); ++i) {
        KeepRoom(&piece, vertex_room);
        Put(&piece, kVertex, sizeof kVertex - 1);
        Put(&piece, on_layer, layer_size);
        Put(&piece, " 10\n", 4);
        PutCoordinate(&piece, &x, outline[i].x);
        Put(&piece, " 20\n", 4);
        PutCoordinate(&piece, &y, outline[i].y);
        Put(&piece, z_line, z_size);
        if (bulges && (*bulges)[i] != 0) {
            Put(&piece, " 42\n", 4);
            piece.size += FormatDxfBulge((*bulges)[i], piece.text + piece.size);
        }
    }
    static const char kEnd[] = "  0\nSEQEND\n";
    KeepRoom(&piece, sizeof kEnd + layer_size);
    Put(&piece, kEnd, sizeof kEnd - 1);
    Put(&piece, on_layer, layer_size);
    fwrite(piece.text, 1, piece.size, out);
}
