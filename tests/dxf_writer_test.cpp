#include "dxf/dxf_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/test_support.h"

namespace {

TEST(DxfWriter, SectionAndEntityFramesAreFixedLines) {
    EXPECT_EQ(Captured(DxfBeginEntities), "  0\nSECTION\n  2\nENTITIES\n");
    EXPECT_EQ(Captured(DxfBeginPolyline),
              " 0\nPOLYLINE\n 8\n0\n70\n1\n66\n 1\n10\n  0.0\n20\n  0.0\n30\n  0.0\n");
    EXPECT_EQ(Captured(DxfEndPolyline), "  0\nSEQEND\n  8\n0\n");
    EXPECT_EQ(Captured(DxfEndFile), "  0\nENDSEC\n  0\nEOF\n");
}

TEST(DxfWriter, UnitsHeaderIsASectionOfItsOwn) {
    EXPECT_EQ(Captured([](FILE* out) { DxfHeaderUnits(out, kDxfUnitsMillimetres); }),
              "  0\nSECTION\n  2\nHEADER\n  9\n$INSUNITS\n 70\n     4\n  0\nENDSEC\n");
    EXPECT_EQ(Captured([](FILE* out) { DxfHeaderUnits(out, kDxfUnitsInches); }),
              "  0\nSECTION\n  2\nHEADER\n  9\n$INSUNITS\n 70\n     1\n  0\nENDSEC\n");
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

}  // namespace
