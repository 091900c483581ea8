#include "layout/clean_path.h"

#include <gtest/gtest.h>

namespace {

TEST(IsCleanPath, AcceptsASimpleCounterClockwisePath) {
    std::string problem;
    EXPECT_TRUE(IsCleanPath({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 1e-9, &problem))
        << problem;
}

TEST(IsCleanPath, NamesEachFault) {
    struct Case {
        Outline outline;
        const char* named;
    } cases[] = {
        {{{0, 0}, {1, 0}}, "fewer than 3 corners"},
        {{{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}}, "zero length at (1, 0)"},
        {{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}},
         "straight line, or a doubled-back segment, at (1, 0)"},
        {{{0, 0}, {2, 0}, {1, 0}, {1, 1}, {0, 1}}, "doubled-back segment, at (2, 0)"},
        {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}, "runs clockwise"},
        {{{0, 0}, {2, 0}, {2, 2}, {1, 2}, {1, -1}, {0.5, -1}, {0.5, 2}, {0, 2}},
         "crosses or touches"},
        // Two squares that share one corner only: one path, two parts.
        {{{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}, {0, 1}}, "crosses or touches"},
    };
    for (const Case& c : cases) {
        std::string problem;
        EXPECT_FALSE(IsCleanPath(c.outline, 1e-9, &problem)) << c.named;
        EXPECT_NE(problem.find(c.named), std::string::npos) << problem;
    }
}

// Each contour alone: the outline counter-clockwise, every hole clockwise.
TEST(IsCleanPart, ChecksEachContourTheWayItMustRun) {
    const Outline outline = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};
    const Outline hole = {{1, 1}, {1, 2}, {2, 2}, {2, 1}};
    const Outline clockwise = {{0, 0}, {0, 3}, {4, 3}, {4, 0}};
    const Outline counter_clockwise_hole = {{1, 1}, {2, 1}, {2, 2}, {1, 2}};
    const Outline doubled = {{3, 1}, {3, 2}, {3.5, 2}, {3.5, 2}, {3.5, 1}};
    struct Case {
        std::vector<Outline> contours;
        const char* named;  // nullptr: clean
    } cases[] = {
        {{outline}, nullptr},
        {{outline, hole}, nullptr},
        {{}, "no outline"},
        {{clockwise, hole}, "the path runs clockwise"},
        {{outline, counter_clockwise_hole}, "hole 1: the path runs counter-clockwise"},
        {{outline, hole, doubled}, "hole 2: a segment of zero length at (3.5, 2)"},
    };
    for (const Case& c : cases) {
        const Part part = {"lid", PartRole::kLid, c.contours, {}};
        std::string problem;
        EXPECT_EQ(IsCleanPart(part, 1e-9, &problem), c.named == nullptr) << problem;
        if (c.named) {
            EXPECT_NE(problem.find(c.named), std::string::npos) << problem;
        }
    }
}

// The bottom of a comb of 400 teeth, each 1 wide and high, 1 apart, from
// (0, 0) to (801, 0).
Outline CombTeeth() {
    Outline comb = {{0, 0}};
    for (int i = 0; i < 400; ++i) {
        comb.push_back({2.0 * i + 1, 0});
        comb.push_back({2.0 * i + 1, 1});
        comb.push_back({2.0 * i + 2, 1});
        comb.push_back({2.0 * i + 2, 0});
    }
    comb.push_back({801, 0});
    return comb;
}

// The rest of the comb's path, back along y = 3, with a notch down to
// the given height above the tooth.
Outline TopWithANotch(int tooth, double height) {
    const double x = 2.0 * tooth + 1;
    return {{801, 3}, {x + 0.8, 3}, {x + 0.8, height}, {x + 0.2, height}, {x + 0.2, 3}, {0, 3}};
}

TEST(IsCleanPath, FindsATouchOfTwoFarApartSegmentsInALongPath) {
    // A comb whose last tooth bends back onto the first.
    Outline comb = CombTeeth();
    comb.push_back({801, 3});
    comb.push_back({0, 3});
    std::string problem;
    EXPECT_TRUE(IsCleanPath(comb, 1e-9, &problem)) << problem;
    comb.back() = {0.5, 3};
    comb.push_back({0.5, 0.5});
    comb.push_back({1.5, 0.5});  // into the first tooth
    comb.push_back({1.5, 2});
    comb.push_back({0, 2});
    EXPECT_FALSE(IsCleanPath(comb, 1e-9, &problem));
}

// A notch down from the top of a comb of 400 teeth comes within a gap of
// one tooth's top: closer than the tolerance it touches, farther it is
// clean, wherever along the comb (and so on the grid) the tooth stands.
TEST(IsCleanPath, TellsANearTouchWithinTheToleranceAnywhereAlongALongPath) {
    const double tolerance = 1e-3;
    for (const int tooth : {0, 123, 256, 399})
        for (const double gap : {0.5 * tolerance, 2 * tolerance}) {
            Outline comb = CombTeeth();
            for (const Point& p : TopWithANotch(tooth, 1 + gap)) comb.push_back(p);
            std::string problem;
            EXPECT_EQ(IsCleanPath(comb, tolerance, &problem), gap > tolerance)
                << "tooth " << tooth << ", gap " << gap << ": " << problem;
        }
}

}  // namespace

namespace {

// A 4 x 2 rectangle whose top edge has a 1 wide, 1 deep gap, its two floor
// corners relieved with semicircles of diameter 0.5 (bulge -1, clockwise).
constexpr double kChord = 0.35355339059327373;  // 0.5 / sqrt(2)
ArcPath RelievedGap() {
    return {{{0, 0},
             {4, 0},
             {4, 2},
             {2.5, 2},
             {2.5, 1 + kChord},
             {2.5 - kChord, 1},
             {1.5 + kChord, 1},
             {1.5, 1 + kChord},
             {1.5, 2},
             {0, 2}},
            {0, 0, 0, 0, -1, 0, -1, 0, 0, 0}};
}

TEST(IsCleanArcPath, AcceptsReliefsAndACircleOfTwoArcs) {
    std::string problem;
    EXPECT_TRUE(IsCleanArcPath(RelievedGap(), 1e-9, 1, &problem)) << problem;
    const ArcPath circle = {{{-1, 0}, {1, 0}}, {1, 1}};
    EXPECT_TRUE(IsCleanArcPath(circle, 1e-9, 1, &problem)) << problem;
    const ArcPath hole = {{{-1, 0}, {1, 0}}, {-1, -1}};
    EXPECT_TRUE(IsCleanArcPath(hole, 1e-9, -1, &problem)) << problem;
}

// A notch down from the top of the comb above comes within a gap of the
// top of one tooth, rounded into a half circle: closer than the tolerance
// it touches, farther it is clean, wherever along the comb the tooth stands.
TEST(IsCleanArcPath, TellsANearTouchOfAnArcAnywhereAlongALongPath) {
    const double tolerance = 1e-3;
    for (const int tooth : {0, 123, 256, 399})
        for (const double gap : {0.5 * tolerance, 2 * tolerance}) {
            ArcPath comb = {CombTeeth(), {}};
            comb.bulges.assign(comb.corners.size(), 0);
            // Each tooth's top bulges up, clockwise, to 1.5.
            for (int i = 0; i < 400; ++i) comb.bulges[2 + 4 * i] = -1;
            for (const Point& p : TopWithANotch(tooth, 1.5 + gap)) {
                comb.corners.push_back(p);
                comb.bulges.push_back(0);
            }
            std::string problem;
            EXPECT_EQ(IsCleanArcPath(comb, tolerance, 1, &problem), gap > tolerance)
                << "tooth " << tooth << ", gap " << gap << ": " << problem;
        }
}

TEST(IsCleanArcPath, NamesEachFault) {
    struct Case {
        ArcPath path;
        int turning;
        const char* named;
    } cases[] = {
        {{{{0, 0}, {1, 0}}, {0, 0}}, 1, "too few corners"},
        {{{{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}}, {0, 0.5, 0, 0, 0}}, 1, "zero length at (1, 0)"},
        // The arc from (2, 0) leaves to the left, back along the edge it ends.
        {{{{0, 0}, {2, 0}, {2, -2}, {3, -2}, {3, 1}, {0, 1}}, {0, 1, 0, 0, 0, 0}},
         1,
         "doubles back at (2, 0)"},
        {{{{-1, 0}, {1, 0}}, {1, 1}}, -1, "runs counter-clockwise"},
        // The bottom arc bulges up through the top edge.
        {{{{0, 0}, {2, 0}, {2, 0.5}, {0, 0.5}}, {-0.6, 0, 0, 0}}, 1, "crosses or touches"},
        // An arc that meets its neighbour a second time, away from their corner.
        {{{{0, 0}, {4, 0}, {4, 1}, {0, 1}}, {0, -2.5, 0, 0}}, 1, "crosses or touches"},
    };
    for (const Case& c : cases) {
        std::string problem;
        EXPECT_FALSE(IsCleanArcPath(c.path, 1e-9, c.turning, &problem)) << c.named;
        EXPECT_NE(problem.find(c.named), std::string::npos) << c.named << ": " << problem;
    }
}

}  // namespace
