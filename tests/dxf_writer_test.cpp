#include "dxf/dxf_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "dxf/layout_dxf.h"
#include "tests/test_support.h"

namespace {

// The fast formatters against printf itself, where the two could part:
// halves of the last decimal, signs, zeros, where the fast way ends (a
// million for coordinates, a thousand for bulges), and far beyond; just
// under each power of ten, where rounding carries into a whole part one
// digit longer (up to 1e6 and 1e3 themselves); and scaled values either
// side of 2^32, where the whole and the decimals are split.
TEST(DxfWriter, CoordinatesAndBulgesAreExactlyWhatPrintfWrites) {
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.000005,
                                  -0.000005,
                                  0.000015,
                                  1.234565,
                                  2.5e-6,
                                  -4e-7,
                                  0.1,
                                  0.123456,
                                  -3.75,
                                  999999.99999,
                                  999999.999995,
                                  1e6,
                                  999.99999999,
                                  999.999999995,
                                  1000,
                                  -1000.000000005,
                                  -1e6 - 0.5,
                                  1e300,
                                  -1e-300,
                                  4.7f,
                                  19.1,
                                  1219.2,
                                  9.999995,
                                  42949.67295,
                                  42949.67296,
                                  42.94967295,
                                  42.94967296,
                                  std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
    for (double p = 1; p <= 1e6; p *= 10)
        for (double below : {p - 0.000004, p - 0.000000004}) {
            values.push_back(below);
            values.push_back(-below);
        }
    for (int k = -2000; k <= 2000; ++k) {  // every half there
        values.push_back(k * 0.000005);
        values.push_back(k * 0.000000005);
    }
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> exponent(-10, 8), unit(-1, 1);
    for (int i = 0; i < 200000; ++i)
        values.push_back(unit(random) * std::pow(10, exponent(random)));
    const struct {
        int (*format)(double, char*);
        const char* printf_format;
    } formats[] = {{FormatDxfCoordinate, "%5.5f\n"}, {FormatDxfBulge, "%.8f\n"}};
    for (const auto& f : formats)
        for (double v : values) {
            char want[kDxfCoordinateSize], got[kDxfCoordinateSize];
            const int length = snprintf(want, sizeof want, f.printf_format, v);
            ASSERT_EQ(f.format(v, got), length) << want;
            ASSERT_STREQ(got, want);
        }
}

TEST(DxfWriter, SectionAndEntityFramesAreFixedLines) {
    EXPECT_EQ(Captured(DxfBeginEntities), "  0\nSECTION\n  2\nENTITIES\n");
    EXPECT_EQ(Captured(DxfBeginPolyline),
              " 0\nPOLYLINE\n 8\n0\n70\n1\n66\n 1\n10\n  0.0\n20\n  0.0\n30\n  0.0\n");
    EXPECT_EQ(Captured(DxfEndPolyline), "  0\nSEQEND\n  8\n0\n");
    EXPECT_EQ(Captured(DxfEndFile), "  0\nENDSEC\n  0\nEOF\n");
}

// $MEASUREMENT beside $INSUNITS: readers that ignore the unit scale by the
// system, and take inches when it is missing.
TEST(DxfWriter, UnitsHeaderIsASectionOfItsOwn) {
    EXPECT_EQ(Captured([](FILE* out) { DxfHeaderUnits(out, kDxfUnitsMillimetres); }),
              "  0\nSECTION\n  2\nHEADER\n  9\n$INSUNITS\n 70\n     4\n"
              "  9\n$MEASUREMENT\n 70\n     1\n  0\nENDSEC\n");
    EXPECT_EQ(Captured([](FILE* out) { DxfHeaderUnits(out, kDxfUnitsInches); }),
              "  0\nSECTION\n  2\nHEADER\n  9\n$INSUNITS\n 70\n     1\n"
              "  9\n$MEASUREMENT\n 70\n     0\n  0\nENDSEC\n");
}

TEST(DxfWriter, VertexWritesItsPointWithFiveDecimals) {
    struct {
        double x, y, z;
        const char* coordinates;
    } cases[] = {
        {12, 0, 1, "12.00000\n20\n0.00000\n30\n1.00000\n"},
        {-3.75, 9.6, 1, "-3.75000\n20\n9.60000\n30\n1.00000\n"},
        {0.123456, 19.1, 0.000004, "0.12346\n20\n19.10000\n30\n0.00000\n"},  // rounded
        {123456.5, -0.000006, 1, "123456.50000\n20\n-0.00001\n30\n1.00000\n"},
    };
    for (const auto& c : cases) {
        const std::string expected = std::string(" 0\nVERTEX\n 8\n0\n10\n") + c.coordinates;
        EXPECT_EQ(Captured([&](FILE* out) { DxfVertex(out, c.x, c.y, c.z); }), expected);
    }
}

// A layered polyline's text, line by line through printf.
std::string PrintfPolyline(const DxfLayer& layer, const Outline& outline, double z) {
    const auto line = [](const char* format, auto value) {
        char text[kDxfCoordinateSize];
        snprintf(text, sizeof text, format, value);
        return std::string(text);
    };
    const std::string on_layer =
        line("%3d\n", 8) + layer.name + "\n" + line("%3d\n", 62) + line("%6d\n", layer.colour);
    const std::string z_line = " 30\n" + line("%5.5f\n", z);
    std::string text =
        "  0\nPOLYLINE\n" + on_layer + " 66\n     1\n 70\n     1\n 10\n0.0\n 20\n0.0\n" + z_line;
    for (const Point& p : outline)
        text += "  0\nVERTEX\n" + on_layer + " 10\n" + line("%5.5f\n", p.x) + " 20\n" +
                line("%5.5f\n", p.y) + z_line;
    return text + "  0\nSEQEND\n" + on_layer;
}

// The writer keeps a coordinate's text while the value repeats and writes
// in pieces: each vertex must still carry its own digits, a sign that alone
// changes too, and coordinates hundreds of digits long across the pieces.
TEST(DxfWriter, LayeredPolylineIsPrintfsLines) {
    Outline fingers;  // like a finger joint, every other vertex keeps x or y
    for (int i = 0; i < 4000; ++i) {
        const double along = (i + 1) / 2 * 0.1, across = (i / 2) % 2 ? 0.25 : 0;
        fingers.push_back({along, across});
        if (i % 97 == 0) fingers.push_back({1e300, -across});  // long texts at every offset
    }
    Outline huge;  // every vertex as long as a vertex gets, across many pieces
    for (int i = 0; i < 400; ++i) huge.push_back({i % 2 ? 1e300 : -1e300, i % 3 ? 1e300 : -1e300});
    const struct {
        Outline outline;
        double z;
    } cases[] = {
        {{{0, 0}, {-0.0, 1}, {-0.0, -0.0}, {0, -0.0}, {0, 0}}, 0},
        {{{1e300, 1}, {1e300, -1e300}, {2e6, -1e300}, {2e6, 2e6}}, -1e300},
        {fingers, 0},
        {huge, -1e300},
    };
    const DxfLayer layer = {"CUT", 1};
    for (const auto& c : cases)
        EXPECT_EQ(Captured([&](FILE* out) { DxfLayerPolyline(out, layer, c.outline, c.z); }),
                  PrintfPolyline(layer, c.outline, c.z));
}

}  // namespace

namespace {

// Every sheet on SHEET, then every part on CUT, each entity in its layer's
// colour; the layers declared before the entities.
TEST(LayeredDxf, WritesEverySheetAndPartOnItsLayer) {
    Layout layout;
    layout.sheets = {{{0, 0}, {2, 0}, {2, 1}, {0, 1}}, {{3, 0}, {5, 0}, {5, 1}, {3, 1}}};
    layout.parts = {
        {{"front", PartRole::kWall, {{{3.5, 0.5}, {4, 0.5}, {4, 0.75}, {3.5, 0.75}}}, {}},
         1,
         true}};
    const std::string dxf = Captured([&](FILE* out) { WriteLayeredLayoutDxf(out, layout, 0); });
    EXPECT_EQ(dxf.find("HEADER"), std::string::npos) << "no unit stated";
    const size_t tables = dxf.find("  0\nSECTION\n  2\nTABLES\n");
    const size_t entities = dxf.find("  0\nSECTION\n  2\nENTITIES\n");
    ASSERT_EQ(tables, 0u);
    ASSERT_NE(entities, std::string::npos);
    EXPECT_NE(dxf.find("  0\nLAYER\n  2\nSHEET\n 70\n     0\n 62\n     5\n  6\nCONTINUOUS\n"),
              std::string::npos);
    EXPECT_NE(dxf.find("  0\nLAYER\n  2\nCUT\n 70\n     0\n 62\n     1\n  6\nCONTINUOUS\n"),
              std::string::npos);
    const std::string sheet = "  0\nPOLYLINE\n  8\nSHEET\n 62\n     5\n";
    const std::string cut = "  0\nPOLYLINE\n  8\nCUT\n 62\n     1\n";
    const size_t first = dxf.find(sheet), second = dxf.find(sheet, first + 1);
    const size_t part = dxf.find(cut);
    EXPECT_TRUE(entities < first && first < second && second < part && part != std::string::npos);
    EXPECT_NE(dxf.find("  0\nVERTEX\n  8\nCUT\n 62\n     1\n 10\n3.50000\n 20\n0.75000\n 30\n"
                       "0.00000\n"),
              std::string::npos);
    EXPECT_EQ(dxf.substr(dxf.size() - 19), "  0\nENDSEC\n  0\nEOF\n");
}

// Each contour is a closed polyline of its own on CUT; the holes of a part
// come before its outline, so a laser that follows the file cuts them while
// the part is still held by the sheet.
TEST(LayeredDxf, WritesAPartsHolesBeforeItsOutline) {
    Layout layout;
    layout.sheets = {{{0, 0}, {9, 0}, {9, 9}, {0, 9}}};
    layout.parts = {{{"divider",
                      PartRole::kDivider,
                      {{{1, 1}, {8, 1}, {8, 3}, {1, 3}},
                       {{2, 1.5}, {2, 2.5}, {3, 2.5}, {3, 1.5}},
                       {{6, 1.5}, {6, 2.5}, {7, 2.5}, {7, 1.5}}},
                      {}},
                     0,
                     false},
                    {{"lid", PartRole::kLid, {{{1, 4}, {8, 4}, {8, 8}, {1, 8}}}, {}}, 0, false}};
    const std::string dxf = Captured([&](FILE* out) { WriteLayeredLayoutDxf(out, layout, 0); });
    // The first corner of each polyline on CUT, in the file's order.
    const std::string cut = "  0\nPOLYLINE\n  8\nCUT\n";
    std::vector<std::string> starts;
    for (size_t at = dxf.find(cut); at != std::string::npos; at = dxf.find(cut, at + 1)) {
        const size_t vertex = dxf.find(" 10\n", dxf.find("VERTEX", at));
        const size_t y = dxf.find(" 20\n", vertex);
        starts.push_back(dxf.substr(vertex + 4, dxf.find('\n', vertex + 4) - vertex - 4) + "," +
                         dxf.substr(y + 4, dxf.find('\n', y + 4) - y - 4));
        // Closed: flag 1 in group 70 of the header.
        EXPECT_EQ(dxf.find(" 70\n     1\n", at), dxf.find(" 70\n", at)) << starts.back();
    }
    const std::vector<std::string> want = {"2.00000,1.50000", "6.00000,1.50000", "1.00000,1.00000",
                                           "1.00000,4.00000"};
    EXPECT_EQ(starts, want);
}

}  // namespace
