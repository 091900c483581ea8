#include "layout/arc_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

// The upper half of the unit circle, counter-clockwise from (1, 0) to
// (-1, 0): its chord's box is flat, and the arc rises to (0, 1) above it.
const PathPiece kUpperHalf = {{1, 0}, {-1, 0}, 1};

// A quarter of the unit circle, from (1, 0) to (0, 1).
const PathPiece kQuarter = {{1, 0}, {0, 1}, std::tan(std::atan(1.0) / 2)};

// Three quarters of it, from (1, 0) round through (-1, 0) to (0, -1).
const PathPiece kThreeQuarters = {{1, 0}, {0, -1}, std::tan(3 * std::atan(1.0) / 2)};

constexpr double kTolerance = 1e-3;

TEST(PreparedPiece, BoxHoldsTheWholeArc) {
    const Extent e = Prepare(kUpperHalf).box;
    EXPECT_NEAR(e.x0, -1, 1e-12);
    EXPECT_NEAR(e.x1, 1, 1e-12);
    EXPECT_NEAR(e.y0, 0, 1e-12);
    EXPECT_NEAR(e.y1, 1, 1e-12);
}

TEST(Near, FindsPointsBesideArcsAndLinesOnly) {
    struct Case {
        const char* what;
        PathPiece piece;
        Point p;
        bool near;
    } cases[] = {
        {"above the apex, outside the chord's box", kUpperHalf, {0, 1 + kTolerance / 2}, true},
        {"farther above the apex", kUpperHalf, {0, 1 + 2 * kTolerance}, false},
        {"at the centre", kUpperHalf, {0, 0}, false},
        {"beyond the arc's end, on its circle", kUpperHalf, {0, -1}, false},
        {"just past the arc's end", kQuarter, {1 + kTolerance / 2, 0}, true},
        {"inside the circle, beside the rim", kQuarter, {0.6, 0.8 - kTolerance / 2}, true},
        {"beside three quarters, past the half",
         kThreeQuarters,
         {-0.6 * (1 + kTolerance / 2), -0.8 * (1 + kTolerance / 2)},
         true},
        {"on the circle where three quarters leave it", kThreeQuarters, {0.6, -0.8}, false},
        {"beside a line", {{0, 0}, {4, 0}, 0}, {2, -kTolerance / 2}, true},
        {"beyond a line's end", {{0, 0}, {4, 0}, 0}, {4 + 2 * kTolerance, 0}, false},
    };
    for (const Case& c : cases) {
        const PreparedPiece piece = Prepare(c.piece);
        EXPECT_EQ(Near(c.p, piece, kTolerance), c.near) << c.what;
        EXPECT_EQ(DistanceToPiece(c.p, piece) < kTolerance, c.near) << c.what;
    }
}

TEST(PiecesNear, TellsPiecesThatCrossOrComeCloseFromThoseApart) {
    struct Case {
        const char* what;
        PathPiece p, q;
        int crossings;
        bool near;
    } cases[] = {
        {"a line across the arc", kUpperHalf, {{-2, 0.5}, {2, 0.5}, 0}, 2, true},
        {"a line grazing the apex", kUpperHalf, {{-2, 1 + kTolerance / 2}, {2, 1}, 0}, 0, true},
        {"a line above the apex", kUpperHalf, {{-2, 1 + 2 * kTolerance}, {2, 1.1}, 0}, 0, false},
        {"a line across the circle below the arc",
         kUpperHalf,
         {{-2, -0.5}, {2, -0.5}, 0},
         0,
         false},
        {"a line ending short of the arc",
         kUpperHalf,
         {{0, 2}, {0, 1 + 2 * kTolerance}, 0},
         0,
         false},
        {"a line ending on the rim", kUpperHalf, {{0, 2}, {0, 1}, 0}, 1, true},
        // The lower half of a circle about (0, 2 + 2 t): its rim comes 2 t
        // below the first's apex, between the ends of both.
        {"two arcs apart on the line of their centres",
         kUpperHalf,
         {{-1, 2 + 2 * kTolerance}, {1, 2 + 2 * kTolerance}, 1},
         0,
         false},
        {"two arcs close on the line of their centres",
         kUpperHalf,
         {{-1, 2 + kTolerance / 2}, {1, 2 + kTolerance / 2}, 1},
         0,
         true},
        // Circles that cross only where neither arc runs.
        {"two arcs whose circles cross elsewhere", kQuarter, {{0, -2.5}, {0, -0.5}, -1}, 0, false},
        {"two arcs that cross", kQuarter, {{0, 0}, {2, 0}, -1}, 1, true},
        {"two lines that cross", {{0, 0}, {2, 2}, 0}, {{0, 2}, {2, 0}, 0}, 1, true},
        {"two lines that would cross beyond their ends",
         {{0, 0}, {2, 0}, 0},
         {{0, 2 * kTolerance}, {2, 0.01}, 0},
         0,
         false},
    };
    for (const Case& c : cases) {
        const PreparedPiece p = Prepare(c.p), q = Prepare(c.q);
        Point crossings[2];
        EXPECT_EQ(PieceCrossings(p, q, crossings), c.crossings) << c.what;
        EXPECT_EQ(PiecesNear(p, q, kTolerance), c.near) << c.what;
        EXPECT_EQ(PiecesNear(q, p, kTolerance), c.near) << c.what << ", the other way";
    }
}

// The lengths of the pieces are hypot's to the last bit, along an axis
// (its sign dropped) as elsewhere: the files' bytes are made from them.
TEST(Hypot, GivesHypotsLengthBitForBit) {
    const Point vectors[] = {{3, 0},      {-3, 0}, {0, -2.5},  {0, 0},     {-0.0, 7},
                             {1e-300, 0}, {3, 4},  {-1, 1e-9}, {0.1, 0.2}, {1e300, 1e300}};
    for (const Point& v : vectors) {
        const double ours = Hypot(v.x, v.y), theirs = std::hypot(v.x, v.y);
        EXPECT_EQ(std::memcmp(&ours, &theirs, sizeof ours), 0) << v.x << ", " << v.y;
    }
}

}  // namespace
