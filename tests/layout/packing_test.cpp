#include "layout/packing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "bench/baseline_packer.h"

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

std::vector<PackSize> Copies(int count, PackSize size) {
    return std::vector<PackSize>(count, size);
}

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
        // Seven that tile a 10 x 10 sheet, which no sorted MaxRects pass finds.
        SheetCountCase{"SevenTileTheSheet",
                       {{3, 6}, {5, 3}, {5, 1}, {5, 3}, {6, 1}, {7, 5}, {6, 1}},
                       {{10, 10}, 0, true},
                       1},
        // Seven the full search gives up on: the heuristics still find two.
        SheetCountCase{"SevenPastTheSearchsBudget",
                       {{0.340, 0.450},
                        {0.341, 0.451},
                        {0.342, 0.452},
                        {0.343, 0.453},
                        {0.344, 0.454},
                        {0.345, 0.455},
                        {0.346, 0.456}},
                       {{1, 1}, 0, true},
                       2},
        // Beyond the full search: alike parts that fill their sheets exactly.
        SheetCountCase{
            "TwoHundredSquaresFillTwoSheets", Copies(200, {1, 1}), {{10, 10}, 0, true}, 2},
        SheetCountCase{"FortyStandOnEndFiveASheet", Copies(40, {4, 2}), {{10, 4}, 0, true}, 8},
        SheetCountCase{"FortyUnturnedFourASheet", Copies(40, {4, 2}), {{10, 4}, 0, false}, 10},
        SheetCountCase{"ThirtyEachOnItsOwn", Copies(30, {6, 6}), {{10, 10}, 0.5, true}, 30},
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

// Seeded random sets, each packed and held against the plain MaxRects
// passes of bench/ and the area bound.
struct RandomSetFamily {
    const char* name;
    int sets;
    int fewest, most;          // items in a set
    double smallest, largest;  // each side, as a share of the sheet's side along it
    bool strips;               // one side long, the other short
    PackRules rules;
};

void PrintTo(const RandomSetFamily& f, std::ostream* os) {
    *os << f.name;
}

// A side on a grid of a tenth, from the generator's own output, so that the
// sets are the same with every standard library.
double RandomSide(std::mt19937& random, double from, double to) {
    const int steps = static_cast<int>((to - from) * 10);
    return from + static_cast<int>(random() % (steps + 1)) / 10.0;
}

std::vector<PackSize> RandomSet(const RandomSetFamily& f, uint32_t seed) {
    std::mt19937 random(seed);
    const int count = f.fewest + static_cast<int>(random() % (f.most - f.fewest + 1));
    const PackSize sheet = f.rules.sheet;
    std::vector<PackSize> items;
    for (int i = 0; i < count; ++i) {
        PackSize item = {RandomSide(random, f.smallest * sheet.x, f.largest * sheet.x),
                         RandomSide(random, f.smallest * sheet.y, f.largest * sheet.y)};
        if (f.strips) {
            item.x = RandomSide(random, 0.6 * sheet.x, 0.95 * sheet.x);
            if (random() % 2) item = {item.y * sheet.y / sheet.x, item.x * sheet.y / sheet.x};
        }
        items.push_back(item);
    }
    return items;
}

std::vector<ReferenceRect> AsReference(const std::vector<PackSize>& items) {
    std::vector<ReferenceRect> parts;
    for (const PackSize& item : items) parts.push_back({item.x, item.y});
    return parts;
}

class RandomSets : public ::testing::TestWithParam<RandomSetFamily> {};

TEST_P(RandomSets, NoMoreSheetsThanTheBaselineAndNoneOverlap) {
    const RandomSetFamily& f = GetParam();
    for (int set = 0; set < f.sets; ++set) {
        SCOPED_TRACE("set " + std::to_string(set));
        const std::vector<PackSize> items = RandomSet(f, 1000 + set);
        const PackResult r = PackRectangles(items, f.rules);
        ExpectValid(items, f.rules, r);
        const int baseline = BestBaselineSheets(AsReference(items), f.rules.sheet.x,
                                                f.rules.sheet.y, f.rules.gap, f.rules.rotate);
        EXPECT_LE(r.sheets, baseline) << items.size() << " items";
        EXPECT_LE(AreaBound(items, f.rules.sheet), r.sheets);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Families, RandomSets,
    ::testing::Values(
        // Where the full search runs, and just past it.
        RandomSetFamily{"Few", 40, 1, 9, 0.15, 0.7, false, {{1220, 610}, 0.1, true}},
        RandomSetFamily{"FewUnturned", 40, 1, 9, 0.15, 0.7, false, {{600, 300}, 2, false}},
        RandomSetFamily{"Mixed", 15, 20, 80, 0.02, 0.6, false, {{1220, 610}, 0, true}},
        RandomSetFamily{"MixedUnturned", 15, 20, 80, 0.05, 0.5, false, {{1220, 610}, 0.1, false}},
        RandomSetFamily{"ManySmall", 6, 100, 200, 0.02, 0.2, false, {{1220, 610}, 0.5, true}},
        RandomSetFamily{"NearlyASheetEach", 15, 5, 30, 0.5, 0.99, false, {{300, 600}, 1, true}},
        RandomSetFamily{"Strips", 15, 10, 60, 0.02, 0.15, true, {{1220, 610}, 0.1, true}},
        // Shop scale: the budget ends the search, and the layout still holds.
        RandomSetFamily{"FiveHundred", 1, 500, 500, 0.03, 0.4, false, {{1220, 610}, 2, false}},
        RandomSetFamily{"Thousand", 1, 1000, 1000, 0.02, 0.3, false, {{2440, 1220}, 0.1, true}}),
    [](const ::testing::TestParamInfo<RandomSetFamily>& info) { return info.param.name; });

// The same input gives the same layout, whatever was packed before it.
TEST(PackRectangles, TheSameSetPacksAlikeEveryTime) {
    const RandomSetFamily mixed = {"Mixed", 1, 60, 60, 0.02, 0.6, false, {{1220, 610}, 0.1, true}};
    const std::vector<PackSize> items = RandomSet(mixed, 7);
    const PackResult first = PackRectangles(items, mixed.rules);
    PackRectangles(RandomSet(mixed, 8), mixed.rules);
    const PackResult again = PackRectangles(items, mixed.rules);
    ASSERT_EQ(again.sheets, first.sheets);
    ASSERT_EQ(again.placements.size(), first.placements.size());
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(again.placements[i].sheet, first.placements[i].sheet) << "item " << i;
        EXPECT_EQ(again.placements[i].x, first.placements[i].x) << "item " << i;
        EXPECT_EQ(again.placements[i].y, first.placements[i].y) << "item " << i;
        EXPECT_EQ(again.placements[i].rotated, first.placements[i].rotated) << "item " << i;
    }
}

TEST(AreaBound, TheSummedAreaOverASheetsRoundedUp) {
    const struct {
        const char* name;
        std::vector<PackSize> items;
        PackSize sheet;
        int bound;
    } cases[] = {
        {"no items", {}, {10, 10}, 0},
        {"a sheet's area exactly", {{10, 5}, {10, 5}}, {10, 10}, 1},
        {"a little more", {{10, 5}, {10, 5.01}}, {10, 10}, 2},
        {"shape does not matter", {{1, 250}}, {10, 10}, 3},
        // Thirty tenths add up to a hair over 3 in binary; they fill three
        // sheets, not four.
        {"whole sheets but for rounding", Copies(30, {0.1, 1}), {1, 1}, 3},
    };
    for (const auto& c : cases) EXPECT_EQ(AreaBound(c.items, c.sheet), c.bound) << c.name;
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
