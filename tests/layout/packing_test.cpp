#include "layout/packing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr double kSlack = 1e-9;

// The rectangle an item takes as placed, checked only from the result.
struct Box {
    double x0, y0, x1, y1;
};

Box Taken(const PackSize& item, const PackPlacement& at) {
    const double w = at.rotated ? item.y : item.x;
    const double h = at.rotated ? item.x : item.y;
    return {at.x, at.y, at.x + w, at.y + h};
}

// Every item on a sheet that exists, the gap kept to the edges and between
// any two items of one sheet; a turn only where turns are allowed.
void ExpectValid(const std::vector<PackSize>& items, const PackRules& rules, const PackResult& r) {
    ASSERT_EQ(r.unplaceable, -1);
    ASSERT_EQ(r.placements.size(), items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const PackPlacement& at = r.placements[i];
        const Box b = Taken(items[i], at);
        EXPECT_GE(at.sheet, 0);
        EXPECT_LT(at.sheet, r.sheets);
        EXPECT_TRUE(rules.rotate || !at.rotated) << "item " << i;
        EXPECT_GE(b.x0, rules.gap - kSlack) << "item " << i;
        EXPECT_GE(b.y0, rules.gap - kSlack) << "item " << i;
        EXPECT_LE(b.x1, rules.sheet.x - rules.gap + kSlack) << "item " << i;
        EXPECT_LE(b.y1, rules.sheet.y - rules.gap + kSlack) << "item " << i;
        for (size_t j = 0; j < i; ++j) {
            if (r.placements[j].sheet != at.sheet) continue;
            const Box c = Taken(items[j], r.placements[j]);
            const double apart =
                std::max(std::max(c.x0 - b.x1, b.x0 - c.x1), std::max(c.y0 - b.y1, b.y0 - c.y1));
            EXPECT_GE(apart, rules.gap - kSlack) << "items " << j << " and " << i;
        }
    }
    // No sheet is left empty.
    for (int s = 0; s < r.sheets; ++s)
        EXPECT_TRUE(std::any_of(r.placements.begin(), r.placements.end(),
                                [s](const PackPlacement& p) { return p.sheet == s; }))
            << "sheet " << s;
}

// A pinwheel of four rectangles round a square, and a strip above it, tile
// a 5 x 6 sheet exactly: no guillotine cut and no sorted pass finds it.
const std::vector<PackSize> kPinwheel = {{3, 2}, {2, 3}, {2, 3}, {1, 1}, {3, 2}, {5, 1}};

struct SheetCountCase {
    const char* name;
    std::vector<PackSize> items;
    PackRules rules;
    int sheets;
};

void PrintTo(const SheetCountCase& c, std::ostream* os) {
    *os << c.name;
}

class SheetCount : public ::testing::TestWithParam<SheetCountCase> {};

TEST_P(SheetCount, FewestSheetsWithTheGapKept) {
    const SheetCountCase& c = GetParam();
    const PackResult r = PackRectangles(c.items, c.rules);
    EXPECT_EQ(r.sheets, c.sheets);
    ExpectValid(c.items, c.rules, r);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SheetCount,
    ::testing::Values(
        SheetCountCase{"PinwheelTilesOneSheet", kPinwheel, {{5, 6}, 0, true}, 1},
        SheetCountCase{"PinwheelUnturned", kPinwheel, {{5, 6}, 0, false}, 1},
        // The same tiling with each piece's gap: 0.5 around everything.
        SheetCountCase{"PinwheelWithGap",
                       {{2.5, 1.5}, {1.5, 2.5}, {1.5, 2.5}, {0.5, 0.5}, {2.5, 1.5}, {4.5, 0.5}},
                       {{5.5, 6.5}, 0.5, true},
                       1},
        SheetCountCase{"PinwheelOneTooWide",
                       {{3, 2}, {2, 3}, {2, 3}, {1, 1}, {3, 2}, {5, 1.01}},
                       {{5, 6}, 0, true},
                       2},
        // Two 6 x 6 never share a 10 x 10 sheet, though area allows two sheets.
        SheetCountCase{"AreaIsNotEnough",
                       {{6, 6}, {1, 1}, {6, 6}, {1, 1}, {6, 6}, {1, 1}},
                       {{10, 10}, 0, true},
                       3},
        SheetCountCase{"EachOnItsOwn",
                       {{6, 6}, {6, 6}, {6, 6}, {6, 6}, {6, 6}, {6, 6}},
                       {{10, 10}, 0, true},
                       6},
        // 1 + 3.5 + 1 + 3.5 + 1: side by side only just.
        SheetCountCase{"GapJustLeavesRoom", {{3.5, 8}, {3.5, 8}}, {{10, 10}, 1, true}, 1},
        SheetCountCase{"GapLeavesNoRoom", {{3.6, 8}, {3.6, 8}}, {{10, 10}, 1, true}, 2},
        // Five 4 x 2 fill a 10 x 4 sheet only standing on end.
        SheetCountCase{
            "TurnsToFit", {{4, 2}, {4, 2}, {4, 2}, {4, 2}, {4, 2}}, {{10, 4}, 0, true}, 1},
        SheetCountCase{
            "UnturnedNeedsMore", {{4, 2}, {4, 2}, {4, 2}, {4, 2}, {4, 2}}, {{10, 4}, 0, false}, 2},
        SheetCountCase{"NoItems", {}, {{10, 10}, 0, true}, 0}),
    [](const ::testing::TestParamInfo<SheetCountCase>& info) { return info.param.name; });

struct RefusalCase {
    const char* name;
    std::vector<PackSize> items;
    PackRules rules;
    int unplaceable;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusal, NamesTheFirstItemNoSheetHolds) {
    const RefusalCase& c = GetParam();
    const PackResult r = PackRectangles(c.items, c.rules);
    EXPECT_EQ(r.unplaceable, c.unplaceable);
    EXPECT_EQ(r.sheets, 0);
    EXPECT_TRUE(r.placements.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Refusal,
    ::testing::Values(
        RefusalCase{"TooLongBothWays", {{1, 1}, {11, 3}, {12, 12}}, {{10, 10}, 0, true}, 1},
        RefusalCase{"FitsOnlyTurned", {{1, 1}, {3, 11}}, {{12, 10}, 0, false}, 1},
        // 1 + 8.5 + 1 is more than 10 either way.
        RefusalCase{"GapAtTheEdges", {{8.5, 1}}, {{10, 10}, 1, true}, 0}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

TEST(PackRectangles, TurnsOnlyWhatNeedsTurning) {
    const std::vector<PackSize> items = {{3, 11}, {1, 1}};
    const PackRules rules = {{12, 10}, 0, true};
    const PackResult r = PackRectangles(items, rules);
    ASSERT_EQ(r.sheets, 1);
    EXPECT_TRUE(r.placements[0].rotated);
    EXPECT_FALSE(r.placements[1].rotated);
    ExpectValid(items, rules, r);
}

// The start box on its 12 x 12 sheet: two sheets, the first the fuller.
TEST(PackRectangles, EarlierSheetsTakeTheMost) {
    const std::vector<PackSize> items = {{5, 9.5},   {5, 9.5}, {3.5, 9.5},
                                         {3.5, 9.5}, {5, 4},   {5, 4}};
    const PackRules rules = {{12, 12}, 0.1, true};
    const PackResult r = PackRectangles(items, rules);
    ASSERT_EQ(r.sheets, 2);
    ExpectValid(items, rules, r);
    double area[2] = {0, 0};
    for (size_t i = 0; i < items.size(); ++i)
        area[r.placements[i].sheet] += items[i].x * items[i].y;
    EXPECT_GT(area[0], area[1]);
}

TEST(PackRectangles, SizesExactlyTheSheetLessTheGaps) {
    const std::vector<PackSize> items = {{8, 8}};
    const PackRules rules = {{10, 10}, 1, false};
    const PackResult r = PackRectangles(items, rules);
    ASSERT_EQ(r.sheets, 1);
    EXPECT_EQ(r.placements[0].x, 1);
    EXPECT_EQ(r.placements[0].y, 1);
}

// An L, 4 wide and 9 tall with its notch at the upper right, away from the
// origin of its own coordinates, and a square hole in its foot; it stands
// somewhere in a box.
Part LShape(const std::string& name) {
    return {name,
            PartRole::kWall,
            {{{1, 1}, {5, 1}, {5, 3}, {3, 3}, {3, 10}, {1, 10}},
             {{1.5, 1.5}, {1.5, 2.5}, {2.5, 2.5}, {2.5, 1.5}}},
            {{7, 0, 2}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}}};
}

// Where the point (u, v) of a part's own coordinates, or of its layout's,
// lies in the box.
void InBox(const Placement& p, Point q, double out[3]) {
    for (int i = 0; i < 3; ++i) out[i] = p.origin[i] + q.x * p.x[i] + q.y * p.y[i];
}

// Every contour of the placed part stands where the part's own did.
void ExpectStandsWhereItDid(const Part& own, const Part& placed) {
    ASSERT_EQ(placed.contours.size(), own.contours.size());
    for (size_t c = 0; c < own.contours.size(); ++c) {
        ASSERT_EQ(placed.contours[c].size(), own.contours[c].size());
        for (size_t k = 0; k < own.contours[c].size(); ++k) {
            double was[3], is[3];
            InBox(own.placement, own.contours[c][k], was);
            InBox(placed.placement, placed.contours[c][k], is);
            for (int a = 0; a < 3; ++a) EXPECT_NEAR(is[a], was[a], 1e-12) << c << " " << k;
        }
    }
    for (int a = 0; a < 3; ++a) EXPECT_EQ(placed.placement.z[a], own.placement.z[a]);
}

TEST(PackParts, TurnsAndPlacesTheOutlineItself) {
    Layout layout;
    PackRefusal refusal;
    // On a 10 wide, 6 tall sheet the L must lie down.
    ASSERT_TRUE(PackParts({LShape("side 1")}, {{10, 6}, 0.5, true}, &layout, &refusal));
    ASSERT_EQ(layout.parts.size(), 1u);
    const PlacedPart& p = layout.parts[0];
    EXPECT_EQ(p.part.name, "side 1");
    EXPECT_EQ(p.sheet, 0);
    EXPECT_TRUE(p.rotated);
    const Outline& outline = OuterOutline(p.part);
    ASSERT_EQ(outline.size(), 6u);
    // Turned a quarter counter-clockwise, its corners keep their order and
    // its area; the foot of the L now points up.
    EXPECT_DOUBLE_EQ(TwiceSignedArea(outline), TwiceSignedArea(OuterOutline(LShape("side 1"))));
    const Extent e = OutlineExtent(outline);
    EXPECT_DOUBLE_EQ(e.x1 - e.x0, 9);
    EXPECT_DOUBLE_EQ(e.y1 - e.y0, 4);
    EXPECT_GE(e.x0, 0.5);
    EXPECT_GE(e.y0, 0.5);
    EXPECT_LE(e.x1, 9.5);
    EXPECT_LE(e.y1, 5.5);
    // (1, 1), the L's lower-left, goes to the lower-right of the turned box.
    EXPECT_DOUBLE_EQ(outline[0].x, e.x1);
    EXPECT_DOUBLE_EQ(outline[0].y, e.y0);
    // The hole turns with it, and the placement takes both back into the box.
    ExpectStandsWhereItDid(LShape("side 1"), p.part);
    ASSERT_EQ(layout.sheets.size(), 1u);
    const Extent sheet = OutlineExtent(layout.sheets[0]);
    EXPECT_EQ(sheet.x0, 0);
    EXPECT_EQ(sheet.x1, 10);
    EXPECT_EQ(sheet.y1, 6);
}

TEST(PackParts, SheetsSideBySideEachWithItsParts) {
    std::vector<Part> parts;
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g"}) parts.push_back(LShape(name));
    Layout layout;
    PackRefusal refusal;
    const PackRules rules = {{6, 10}, 0.5, false};  // one L a sheet
    ASSERT_TRUE(PackParts(parts, rules, &layout, &refusal));
    ASSERT_EQ(layout.sheets.size(), parts.size());
    for (size_t s = 0; s < parts.size(); ++s) {
        const Extent sheet = OutlineExtent(layout.sheets[s]);
        EXPECT_DOUBLE_EQ(sheet.x0, SheetOrigin(s, rules.sheet).x);
        EXPECT_DOUBLE_EQ(sheet.x1 - sheet.x0, 6);
        if (s > 0) {
            EXPECT_GT(sheet.x0, OutlineExtent(layout.sheets[s - 1]).x1);
        }
    }
    ASSERT_EQ(layout.parts.size(), parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        const PlacedPart& p = layout.parts[i];
        EXPECT_EQ(p.part.name, parts[i].name);
        EXPECT_FALSE(p.rotated);
        const Extent e = OutlineExtent(OuterOutline(p.part));
        const Extent sheet = OutlineExtent(layout.sheets[p.sheet]);
        EXPECT_GE(e.x0, sheet.x0 + 0.5);
        EXPECT_LE(e.x1, sheet.x1 - 0.5);
        ExpectStandsWhereItDid(parts[i], p.part);
    }
}

TEST(PackParts, RefusesByThePartsOwnBox) {
    Layout layout;
    PackRefusal refusal = {-1, {0, 0}};
    EXPECT_FALSE(
        PackParts({LShape("front"), LShape("top")}, {{8.9, 4.9}, 0.1, true}, &layout, &refusal));
    EXPECT_EQ(refusal.part, 0);
    EXPECT_EQ(refusal.size.x, 4);
    EXPECT_EQ(refusal.size.y, 9);
}

}  // namespace
