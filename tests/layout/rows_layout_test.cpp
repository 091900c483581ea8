#include "layout/rows_layout.h"

#include <gtest/gtest.h>

namespace {

PanelShape Part(int part, const Outline& outline) {
    const Extent e = OutlineExtent(outline);
    return {part, e.x1 - e.x0, e.y1 - e.y0, outline};
}

// Front, back and bottom from y = 0, side 1, side 2 and top above the
// tallest of them; each part by its bounding box, a gap between neighbours,
// written in part order whatever the rows.
TEST(RowsOfParts, PlacesBoundingBoxesInTwoRowsWithTheGap) {
    std::vector<PanelShape> parts;
    const double sizes[kPartCount][2] = {{5, 3}, {5, 3}, {2, 3}, {2, 3}, {5, 2}, {5, 4}};
    for (int p = 0; p < kPartCount; ++p) {
        // Each outline starts off its own origin, as a kerf leaves it.
        const double w = sizes[p][0], h = sizes[p][1];
        parts.push_back(
            Part(p, {{-0.1, -0.1}, {w - 0.1, -0.1}, {w - 0.1, h - 0.1}, {-0.1, h - 0.1}}));
    }
    const Layout layout = RowsOfParts(parts, 12, 10);
    ASSERT_EQ(layout.sheets.size(), 1u);
    const Extent sheet = OutlineExtent(layout.sheets[0]);
    EXPECT_EQ(sheet.x1, 12);
    EXPECT_EQ(sheet.y1, 10);
    ASSERT_EQ(layout.parts.size(), 6u);
    const double g = kLayoutGap;
    const double lower = 4 + g;  // the bottom is the lower row's tallest
    const double want[kPartCount][2] = {{0, 0},         {5 + g, 0},         {0, lower},
                                        {2 + g, lower}, {4 + 2 * g, lower}, {10 + 2 * g, 0}};
    for (int p = 0; p < kPartCount; ++p) {
        const PlacedPart& placed = layout.parts[p];
        EXPECT_EQ(placed.part, p);
        EXPECT_EQ(placed.sheet, 0);
        EXPECT_FALSE(placed.rotated);
        const Extent e = OutlineExtent(placed.outline);
        EXPECT_NEAR(e.x0, want[p][0], 1e-12) << kParts[p].name;
        EXPECT_NEAR(e.y0, want[p][1], 1e-12) << kParts[p].name;
        EXPECT_NEAR(e.x1 - e.x0, sizes[p][0], 1e-12) << kParts[p].name;
    }
}

TEST(RowsOfParts, LeavesOutAMissingTop) {
    std::vector<PanelShape> parts;
    for (int p : {kFront, kBack, kSide1, kSide2, kBottom})
        parts.push_back(Part(p, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
    const Layout layout = RowsOfParts(parts, 12, 12);
    ASSERT_EQ(layout.parts.size(), 5u);
    EXPECT_EQ(layout.parts.back().part, kBottom);
    EXPECT_NEAR(OutlineExtent(layout.parts[kSide2].outline).x0, 1 + kLayoutGap, 1e-12);
}

}  // namespace
