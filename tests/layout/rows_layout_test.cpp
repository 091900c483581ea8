#include "layout/rows_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// A part of the given size whose outline starts off its own origin, as a
// kerf leaves it, placed somewhere in a box.
Part Rectangle(const std::string& name, PartRole role, int inward_axis, double w, double h) {
    Placement placement = {{1, 2, 3}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    placement.x[inward_axis == 0 ? 2 : 0] = 1;
    placement.y[inward_axis == 1 ? 2 : 1] = 1;
    placement.z[inward_axis] = 1;
    return {name, role, {RectangleOutline(-0.1, -0.1, w - 0.1, h - 0.1)}, placement};
}

// Where the point (u, v) of a part's own coordinates, or of its layout's,
// lies in the box.
void InBox(const Placement& p, Point q, double out[3]) {
    for (int i = 0; i < 3; ++i) out[i] = p.origin[i] + q.x * p.x[i] + q.y * p.y[i];
}

// Those that face the front or the back, and the bottom, from y = 0; the
// rest above the tallest of them; each part by its bounding box, a gap
// between neighbours, written in the order given whatever the rows; and
// every corner of each moved outline still stands where it did in the box.
TEST(RowsOfParts, PlacesBoundingBoxesInTwoRowsWithTheGap) {
    const std::vector<Part> parts = {
        Rectangle("front", PartRole::kWall, 2, 5, 3),
        Rectangle("back", PartRole::kWall, 2, 5, 3),
        Rectangle("side 1", PartRole::kWall, 0, 2, 3),
        Rectangle("side 2", PartRole::kWall, 0, 2, 3),
        Rectangle("top", PartRole::kTop, 1, 5, 2),
        Rectangle("bottom", PartRole::kBottom, 1, 5, 4),
        Rectangle("divider", PartRole::kDivider, 0, 1, 1),
    };
    const Layout layout = RowsOfParts(parts, 12, 10);
    ASSERT_EQ(layout.sheets.size(), 1u);
    const Extent sheet = OutlineExtent(layout.sheets[0]);
    EXPECT_EQ(sheet.x1, 12);
    EXPECT_EQ(sheet.y1, 10);
    const double g = kLayoutGap;
    const double upper = 4 + g;  // the bottom is the lower row's tallest
    const struct {
        const char* name;
        double x, y;
    } want[] = {{"front", 0, 0},
                {"back", 5 + g, 0},
                {"side 1", 0, upper},
                {"side 2", 2 + g, upper},
                {"top", 4 + 2 * g, upper},
                {"bottom", 10 + 2 * g, 0},
                {"divider", 9 + 3 * g, upper}};
    ASSERT_EQ(layout.parts.size(), parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        const PlacedPart& placed = layout.parts[i];
        EXPECT_EQ(placed.part.name, want[i].name);
        EXPECT_EQ(placed.sheet, 0);
        EXPECT_FALSE(placed.rotated);
        const Extent e = OutlineExtent(OuterOutline(placed.part));
        const Extent own = OutlineExtent(OuterOutline(parts[i]));
        EXPECT_NEAR(e.x0, want[i].x, 1e-12) << want[i].name;
        EXPECT_NEAR(e.y0, want[i].y, 1e-12) << want[i].name;
        EXPECT_NEAR(e.x1 - e.x0, own.x1 - own.x0, 1e-12) << want[i].name;
        for (size_t k = 0; k < OuterOutline(parts[i]).size(); ++k) {
            double was[3], is[3];
            InBox(parts[i].placement, OuterOutline(parts[i])[k], was);
            InBox(placed.part.placement, OuterOutline(placed.part)[k], is);
            for (int a = 0; a < 3; ++a) EXPECT_NEAR(is[a], was[a], 1e-12) << want[i].name;
        }
    }
}

TEST(RowsOfParts, LeavesOutAMissingTop) {
    std::vector<Part> parts;
    for (const char* name : {"front", "back", "side 1", "side 2"})
        parts.push_back(Rectangle(name, PartRole::kWall, name[0] == 's' ? 0 : 2, 1.1, 1.1));
    parts.push_back(Rectangle("bottom", PartRole::kBottom, 1, 1.1, 1.1));
    const Layout layout = RowsOfParts(parts, 12, 12);
    ASSERT_EQ(layout.parts.size(), 5u);
    EXPECT_EQ(layout.parts.back().part.name, "bottom");
    EXPECT_NEAR(OutlineExtent(OuterOutline(layout.parts[3].part)).x0, 1.1 + kLayoutGap, 1e-12);
}

// The plain panels, stood in the box by the placements of the panel's
// layout, are its slabs: front and back between top and bottom, the sides
// between front and back, top and bottom over the footprint.
TEST(PlainRowsLayout, StandsEachPanelWhereItSitsInTheBox) {
    const PanelSizeSet sizes = {5, 9.5f, 3.5f, 9.5f, 5, 4};  // 5 x 10 x 4 outside, 0.25 thick
    const double t = 0.25;
    const Layout layout = PlainRowsLayout(sizes, t, 12, 12);
    const struct {
        const char* name;
        double lo[3], hi[3];
    } want[] = {
        {"front", {0, t, 4 - t}, {5, 10 - t, 4}},  {"back", {0, t, 0}, {5, 10 - t, t}},
        {"side 1", {0, t, t}, {t, 10 - t, 4 - t}}, {"side 2", {5 - t, t, t}, {5, 10 - t, 4 - t}},
        {"top", {0, 10 - t, 0}, {5, 10, 4}},       {"bottom", {0, 0, 0}, {5, t, 4}},
    };
    ASSERT_EQ(layout.parts.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        const Part& part = layout.parts[i].part;
        EXPECT_EQ(part.name, want[i].name);
        double lo[3] = {1e9, 1e9, 1e9}, hi[3] = {-1e9, -1e9, -1e9};
        for (const Point& q : OuterOutline(part))
            for (const double w : {0.0, t}) {
                double p[3];
                InBox(part.placement, q, p);
                for (int a = 0; a < 3; ++a) {
                    p[a] += w * part.placement.z[a];
                    lo[a] = std::min(lo[a], p[a]);
                    hi[a] = std::max(hi[a], p[a]);
                }
            }
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(lo[a], want[i].lo[a], 1e-6) << want[i].name << " axis " << a;
            EXPECT_NEAR(hi[a], want[i].hi[a], 1e-6) << want[i].name << " axis " << a;
        }
    }
}

}  // namespace
