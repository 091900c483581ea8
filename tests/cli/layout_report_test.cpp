#include "cli/layout_report.h"

#include <gtest/gtest.h>

#include "app/state.h"
#include "tests/test_support.h"

namespace {

LayoutReport ReportOf(int mode, float width, float height, float depth, float thickness,
                      float sheet_width, float sheet_length) {
    RestoreStartState();
    DimensionMode = mode;
    BoxWidth = width;
    BoxHeight = height;
    BoxDepth = depth;
    Thickness = thickness;
    MaterialWidth = sheet_width;
    MaterialLength = sheet_length;
    ComputePanelSizes();
    LayoutOutline outlines[kLayoutOutlines];
    ComputeCuttingLayout(CurrentPanelSizes(), CurrentMaterialSheet(), outlines);
    return ComputeLayoutReport(outlines);
}

void ExpectExtent(const Extent& e, double x0, double x1, double y0, double y1) {
    EXPECT_NEAR(e.x0, x0, 1e-6);
    EXPECT_NEAR(e.x1, x1, 1e-6);
    EXPECT_NEAR(e.y0, y0, 1e-6);
    EXPECT_NEAR(e.y1, y1, 1e-6);
}

TEST(LayoutReport, TheStartBoxDoesNotFitItsSheet) {
    const LayoutReport r = ReportOf(kOutside, 5, 10, 4, 0.25f, 12, 12);
    ExpectExtent(r.panels, 0, 15.1, 0, 19.1);
    ExpectExtent(r.sheet, 0, 12, 0, 12);
    struct {
        int outline;
        double left, right, below, above;
    } expected[] = {{3, 0, 0, 0, 7.1}, {4, 0, 0, 0, 7.1}, {5, 0, 1.6, 0, 1.6}, {6, 0, 3.1, 0, 0}};
    ASSERT_EQ(r.protrusions.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const SheetProtrusion& p = r.protrusions[i];
        EXPECT_EQ(p.outline, expected[i].outline);
        EXPECT_NEAR(p.left, expected[i].left, 1e-6) << kOutlineNames[p.outline];
        EXPECT_NEAR(p.right, expected[i].right, 1e-6) << kOutlineNames[p.outline];
        EXPECT_NEAR(p.below, expected[i].below, 1e-6) << kOutlineNames[p.outline];
        EXPECT_NEAR(p.above, expected[i].above, 1e-6) << kOutlineNames[p.outline];
    }
    EXPECT_TRUE(r.overlaps.empty()) << "front and back only share an edge";
    // Two of each: 2 * (5 + 9.5), 2 * (3.5 + 9.5) and 2 * (5 + 4), twice.
    EXPECT_NEAR(r.cut_length, 146, 1e-9);
}

TEST(LayoutReport, ASmallBoxFitsALargeSheet) {
    const LayoutReport r = ReportOf(kOutside, 3, 4, 2, 0.25f, 24, 48);
    ExpectExtent(r.panels, 0, 9.1, 0, 7.1);
    EXPECT_TRUE(r.protrusions.empty());
    EXPECT_TRUE(r.overlaps.empty());
    EXPECT_NEAR(r.cut_length, 2 * 2 * (3 + 3.5) + 2 * 2 * (1.5 + 3.5) + 2 * 2 * (3 + 2), 1e-9);
}

// A sheet exactly as large as the layout fits it, although 4.7f lies just
// below the 4.7 the layout's double sums reach.
TEST(LayoutReport, ALayoutOnTheSheetsEdgeFits) {
    const double edge = 4.7f;
    ASSERT_LT(edge, 4.7);
    LayoutOutline outlines[kLayoutOutlines];
    outlines[kSheetOutline] = {{{0, 0}, {edge, 0}, {edge, edge}, {0, edge}}};
    for (int i = kFirstPanelOutline; i < kLayoutOutlines; ++i) {
        const double x0 = (i - 1) * 0.7;
        outlines[i] = {{{x0, 4.2}, {x0 + 0.5, 4.2}, {x0 + 0.5, 4.7}, {x0, 4.7}}};
    }
    const LayoutReport r = ComputeLayoutReport(outlines);
    EXPECT_TRUE(r.protrusions.empty());
    EXPECT_NEAR(r.cut_length, 6 * 2.0, 1e-9);
}

TEST(LayoutReport, PanelsPastTheLowerEdgesStickOutToo) {
    LayoutOutline outlines[kLayoutOutlines];
    outlines[kSheetOutline] = {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}};
    for (int i = kFirstPanelOutline; i < kLayoutOutlines; ++i) {
        const double x0 = i;
        outlines[i] = {{{x0, 1}, {x0 + 0.5, 1}, {x0 + 0.5, 2}, {x0, 2}}};
    }
    outlines[2] = {{{-0.5, -0.25}, {1, -0.25}, {1, 1}, {-0.5, 1}}};
    const LayoutReport r = ComputeLayoutReport(outlines);
    ASSERT_EQ(r.protrusions.size(), 1u);
    EXPECT_EQ(r.protrusions[0].outline, 2);
    EXPECT_DOUBLE_EQ(r.protrusions[0].left, 0.5);
    EXPECT_DOUBLE_EQ(r.protrusions[0].below, 0.25);
    EXPECT_EQ(r.protrusions[0].right, 0);
    EXPECT_EQ(r.protrusions[0].above, 0);
    EXPECT_TRUE(r.overlaps.empty()) << "it only touches a corner of the first panel";
}

TEST(LayoutReport, FindsOverlapsAndNotTouchingOutlines) {
    struct {
        float width, height, depth;
        int first, second;
        double x0, x1, y0, y1;
    } cases[] = {
        // Sides wider than the front: the top panel runs into the second side.
        {5, 20, 10, 4, 5, 14.6, 19.1, 19.6, 29.6},
        // Top deeper than the lower row: the bottom panel reaches the top panel.
        {10, 2, 6, 5, 6, 20.1, 25.6, 1.6, 6},
    };
    for (const auto& c : cases) {
        const LayoutReport r = ReportOf(kOutside, c.width, c.height, c.depth, 0.25f, 24, 48);
        ASSERT_EQ(r.overlaps.size(), 1u) << "height " << c.height;
        EXPECT_EQ(r.overlaps[0].first, c.first);
        EXPECT_EQ(r.overlaps[0].second, c.second);
        ExpectExtent(r.overlaps[0].shared, c.x0, c.x1, c.y0, c.y1);
    }
    // Sides exactly as wide as the front: the top panel touches the second side.
    EXPECT_TRUE(ReportOf(kOutside, 5, 10, 5.5f, 0.25f, 24, 48).overlaps.empty());
}

TEST(LayoutReport, TextOfTheStartBox) {
    const LayoutReport r = ReportOf(kOutside, 5, 10, 4, 0.25f, 12, 12);
    EXPECT_EQ(Captured([&](FILE* out) { WriteLayoutReport(out, r, nullptr); }),
              "Panel sizes:\n"
              "  front and back  5 x 9.5\n"
              "  sides           3.5 x 9.5\n"
              "  top and bottom  5 x 4\n"
              "Layout extent: 15.1 x 19.1 (x 0 to 15.1, y 0 to 19.1)\n"
              "Sheet: 12 x 12 (x 0 to 12, y 0 to 12)\n"
              "Sheet fit: does not fit, 4 of 6 panels stick out\n"
              "  side 1: 7.1 past the top edge\n"
              "  side 2: 7.1 past the top edge\n"
              "  top: 1.6 past the right edge, 1.6 past the top edge\n"
              "  bottom: 3.1 past the right edge\n"
              "Overlapping outlines: none\n"
              "Total cut length: 146 (the six panel outlines)\n");
}

TEST(LayoutReport, TextOfAFittingBoxWithAnOverlapInMillimetres) {
    const LayoutReport r = ReportOf(kInside, 10, 1.5f, 6, 0.25f, 24, 48);
    EXPECT_EQ(Captured([&](FILE* out) { WriteLayoutReport(out, r, "mm"); }),
              "Panel sizes:\n"
              "  front and back  10.5 x 1.5 mm\n"
              "  sides           6 x 1.5 mm\n"
              "  top and bottom  10.5 x 6.5 mm\n"
              "Layout extent: 31.6 x 8.1 mm (x 0 to 31.6, y 0 to 8.1)\n"
              "Sheet: 48 x 24 mm (x 0 to 48, y 0 to 24)\n"
              "Sheet fit: fits, every panel lies within the sheet\n"
              "Overlapping outlines:\n"
              "  top and bottom: 6 x 4.9 mm (x 21.1 to 27.1, y 1.6 to 6.5)\n"
              "Total cut length: 146 mm (the six panel outlines)\n");
}

}  // namespace
