/*
 * Checks that outlines are moved outward by half the kerf, so that a cut of that width leaves the
 * nominal size. Rectangles, a fingered strip and a slanted triangle are compared with corners
 * worked out by hand or with distances measured from the original edges. A whole part with holes
 * goes through KerfCutParts, and offsetting back by the same distance must restore the nominal
 * outline.
 */
#include "layout/kerf.h"

#include <gtest/gtest.h>

#include <cmath>

#include "layout/clean_path.h"

namespace {

// Corners are compared index by index, so an offset must keep their number, their order and the
// starting corner.
void ExpectOutline(const Outline& got, const Outline& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-12) << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-12) << i;
    }
}

TEST(KerfCutOutline, GrowsARectangleByTheKerfWithSquareCorners) {
    ExpectOutline(KerfCutOutline({{0, 0}, {4, 0}, {4, 2}, {0, 2}}, 0.2),
                  {{-0.1, -0.1}, {4.1, -0.1}, {4.1, 2.1}, {-0.1, 2.1}});
}

TEST(KerfCutOutline, WidensFingersAndNarrowsGapsByTheKerfAtTheSameDepth) {
    // A strip with one finger of 1 standing up from x = 1 to 2, depth 0.5.
    const Outline nominal = {{0, 0}, {3, 0}, {3, 1}, {2, 1}, {2, 1.5}, {1, 1.5}, {1, 1}, {0, 1}};
    const Outline cut = KerfCutOutline(nominal, 0.2);
    ExpectOutline(cut, {{-0.1, -0.1},
                        {3.1, -0.1},
                        {3.1, 1.1},
                        {2.1, 1.1},
                        {2.1, 1.6},
                        {0.9, 1.6},
                        {0.9, 1.1},
                        {-0.1, 1.1}});
    // Both flanks move out by 0.1, from 1 to 0.9 and from 2 to 2.1.
    EXPECT_NEAR(cut[4].x - cut[5].x, 1.2, 1e-12);  // finger
    EXPECT_NEAR(cut[4].y - cut[3].y, 0.5, 1e-12);  // depth
    // The shoulder from x = 2 to 3 keeps its length of 1: the finger's flank takes 0.1 from it and
    // the strip's outer end adds 0.1.
    EXPECT_NEAR(cut[2].x - cut[3].x, 1 - 0.2 + 0.2, 1e-12);
    std::string problem;
    EXPECT_TRUE(IsCleanPath(cut, 1e-9, &problem)) << problem;
}

TEST(OffsetOutline, KeepsEveryEdgeOfASlantedPolygonAtTheDistance) {
    const Outline triangle = {{0, 0}, {4, 0}, {1, 3}};
    const double d = 0.3;
    const Outline moved = OffsetOutline(triangle, d);
    for (size_t i = 0; i < 3; ++i) {
        // The moved edge is parallel to the original, d outside it.
        const Point& a = triangle[i];
        const Point& b = triangle[(i + 1) % 3];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        for (const Point& m : {moved[i], moved[(i + 1) % 3]}) {
            // Signed distance of m to the right of the edge from a to b, which is the outside of a
            // counter-clockwise outline. For the edge along y = 0 a moved corner at y = -0.3 gives
            // 0.3 * 4 / 4 = 0.3. Checking both ends of the moved edge also shows it is parallel.
            const double outside = ((m.x - a.x) * (b.y - a.y) - (m.y - a.y) * (b.x - a.x)) / length;
            EXPECT_NEAR(outside, d, 1e-12) << i;
        }
    }
    ExpectOutline(OffsetOutline(moved, -d), triangle);
}

// One call for the whole part: the outline grows by half the kerf, each
// hole shrinks by as much on every side, both keep their turning.
TEST(KerfCutParts, GrowsTheOutlineAndShrinksEachHole) {
    // The outline runs counter-clockwise and the holes clockwise, so a move to the right of each
    // edge grows the first and shrinks the others.
    const Part nominal = {"divider",
                          PartRole::kDivider,
                          {{{0, 0}, {4, 0}, {4, 2}, {0, 2}},
                           {{1, 0.5}, {1, 1.5}, {2, 1.5}, {2, 0.5}},
                           {{3, 0.5}, {3, 1}, {3.5, 1}, {3.5, 0.5}}},
                          {{1, 2, 3}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    const std::vector<Part> cut = KerfCutParts({nominal}, 0.2);
    ASSERT_EQ(cut.size(), 1u);
    ASSERT_EQ(cut[0].contours.size(), 3u);
    ExpectOutline(cut[0].contours[0], {{-0.1, -0.1}, {4.1, -0.1}, {4.1, 2.1}, {-0.1, 2.1}});
    // From 1 wide to 0.8: each side moves 0.1 into the hole.
    ExpectOutline(cut[0].contours[1], {{1.1, 0.6}, {1.1, 1.4}, {1.9, 1.4}, {1.9, 0.6}});
    ExpectOutline(cut[0].contours[2], {{3.1, 0.6}, {3.1, 0.9}, {3.4, 0.9}, {3.4, 0.6}});
    EXPECT_EQ(cut[0].name, "divider");
    EXPECT_EQ(cut[0].placement.origin[2], 3);
}

TEST(OffsetOutline, TakesBackItsOwnOffsetOfAFingeredOutline) {
    const Outline nominal = {{0, 0}, {3, 0}, {3, 1}, {2, 1}, {2, 1.5}, {1, 1.5}, {1, 1}, {0, 1}};
    // KerfCutOutline takes the full kerf, OffsetOutline the distance itself, so a kerf of 0.3 is
    // undone by -0.15, at the inner corners beside the finger too.
    ExpectOutline(OffsetOutline(KerfCutOutline(nominal, 0.3), -0.15), nominal);
}

}  // namespace
