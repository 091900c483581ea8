#include "layout/corner_relief.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "layout/arc_path.h"
#include "layout/clean_path.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A 4 x 2 rectangle, counter-clockwise, whose top edge has a gap of the
// given width, 1 deep, centred at x = 2: its two floor corners need reliefs.
Outline Gapped(double width) {
    const double l = 2 - width / 2, r = 2 + width / 2;
    return {{0, 0}, {4, 0}, {4, 2}, {r, 2}, {r, 1}, {l, 1}, {l, 2}, {0, 2}};
}

// A slot, a w x h hole at (1, 1), clockwise.
Outline Slot(double w, double h) {
    return {{1, 1}, {1, 1 + h}, {1 + w, 1 + h}, {1 + w, 1}};
}

Outline Square(double size) {
    return {{0, 0}, {size, 0}, {size, size}, {0, size}};
}

Part PartOf(const char* name, std::vector<Outline> contours) {
    Part part;
    part.name = name;
    part.role = PartRole::kWall;
    part.contours = std::move(contours);
    part.placement = {};
    return part;
}

ArcPath Relieved(const Outline& contour, double diameter) {
    ArcPath path;
    EXPECT_TRUE(RelievedContour(contour, diameter, &path));
    return path;
}

Part RelievedPart(std::vector<Outline> contours, double diameter) {
    Part part = PartOf("front", std::move(contours));
    for (const Outline& c : part.contours) part.relieved.push_back(Relieved(c, diameter));
    return part;
}

int Arcs(const ArcPath& path) {
    int count = 0;
    for (const double b : path.bulges) count += b != 0;
    return count;
}

TEST(ArcPath, MeasuresArcs) {
    // A unit circle from two half circles; the same with a square's corner
    // rounded by a quarter circle of radius 1 (bulge tan(pi / 8)).
    const ArcPath circle = {{{-1, 0}, {1, 0}}, {1, 1}};
    EXPECT_NEAR(TwiceSignedArea(circle), 2 * kPi, 1e-12);
    EXPECT_NEAR(PathLength(circle), 2 * kPi, 1e-12);
    const Extent e = PathExtent(circle);
    EXPECT_NEAR(e.x0, -1, 1e-12);
    EXPECT_NEAR(e.y0, -1, 1e-12);
    EXPECT_NEAR(e.x1, 1, 1e-12);
    EXPECT_NEAR(e.y1, 1, 1e-12);
    const ArcPath rounded = {{{0, 0}, {2, 0}, {3, 1}, {3, 3}, {0, 3}},
                             {0, std::tan(kPi / 8), 0, 0, 0}};
    EXPECT_NEAR(TwiceSignedArea(rounded), 2 * (9 - 1 + kPi / 4), 1e-12);
    EXPECT_NEAR(PathLength(rounded), 2 + kPi / 2 + 2 + 3 + 3, 1e-12);
    const Arc quarter = ArcOf(PieceOf(rounded, 1));
    EXPECT_NEAR(quarter.centre.x, 2, 1e-12);
    EXPECT_NEAR(quarter.centre.y, 1, 1e-12);
    EXPECT_NEAR(quarter.radius, 1, 1e-12);
    EXPECT_NEAR(BulgeOf({0, 0}, {2, 0}, {1, 0}, true), -1, 1e-12);
    EXPECT_NEAR(BulgeOf({2, 0}, {3, 1}, {2, 1}, false), std::tan(kPi / 8), 1e-12);
}

TEST(RelievedContour, PutsASemicircleThroughEachFloorCornerOfAGap) {
    const double d = 0.5, c = d / std::sqrt(2.0);
    const ArcPath path = Relieved(Gapped(1), d);
    const ArcPath expected = {{{0, 0},
                               {4, 0},
                               {4, 2},
                               {2.5, 2},
                               {2.5, 1 + c},
                               {2.5 - c, 1},
                               {1.5 + c, 1},
                               {1.5, 1 + c},
                               {1.5, 2},
                               {0, 2}},
                              {0, 0, 0, 0, -1, 0, -1, 0, 0, 0}};
    ASSERT_EQ(path.corners.size(), expected.corners.size());
    for (size_t i = 0; i < path.corners.size(); ++i) {
        EXPECT_NEAR(path.corners[i].x, expected.corners[i].x, 1e-12) << i;
        EXPECT_NEAR(path.corners[i].y, expected.corners[i].y, 1e-12) << i;
        EXPECT_NEAR(path.bulges[i], expected.bulges[i], 1e-12) << i;
    }
    // Each relief takes the half disc beyond the chord less the triangle
    // to the corner: only material, pi / 8 - 1 / 4 of d squared.
    EXPECT_NEAR(TwiceSignedArea(path),
                TwiceSignedArea(Gapped(1)) - 2 * 2 * d * d * (kPi / 8 - 0.25), 1e-12);
}

TEST(RelievedContour, ReliefsThatMeetAcrossANarrowFloorOrSlotStayClean) {
    // Each case: the contour, its way round, the tool, and how many pieces
    // are left of the straight sides.
    struct Case {
        const char* what;
        Outline contour;
        int turning;
        double diameter;
        int relieved_corners;
        int straight_pieces;
    } cases[] = {
        {"a gap of twice the reliefs' share", Gapped(1), 1, 0.5, 2, 8},
        {"a gap as wide as the tool", Gapped(1), 1, 1, 2, 7},
        {"a gap a little wider than the tool", Gapped(1.2), 1, 1, 2, 7},
        {"a slot", Slot(1, 3), -1, 0.5, 4, 4},
        {"a slot whose ends close", Slot(1, 3), -1, 1, 4, 2},
        {"a square slot as wide as the tool", Slot(1, 1), -1, 1, 4, 0},
        {"no corner the tool cannot reach", Square(1), 1, 1, 0, 4},
    };
    for (const Case& c : cases) {
        const ArcPath path = Relieved(c.contour, c.diameter);
        std::string problem;
        EXPECT_TRUE(IsCleanArcPath(path, 1e-9, c.turning, &problem)) << c.what << ": " << problem;
        EXPECT_EQ(Arcs(path), c.relieved_corners) << c.what;
        EXPECT_EQ(static_cast<int>(path.corners.size()) - Arcs(path), c.straight_pieces) << c.what;
        // Reliefs only ever take material away: a hole's area counts against it.
        EXPECT_LT(TwiceSignedArea(path), TwiceSignedArea(c.contour) + 1e-12) << c.what;
        const Part part = c.turning > 0 ? RelievedPart({c.contour}, c.diameter)
                                        : RelievedPart({Square(5), c.contour}, c.diameter);
        EXPECT_TRUE(CheckReliefs(part, c.diameter, 1e-9, &problem)) << c.what << ": " << problem;
    }
}

TEST(ReliefsFit, RefusesATooWideToolNamingTheNarrowestOpening) {
    const std::vector<Part> parts = {PartOf("front", {Gapped(1)}),
                                     PartOf("bottom", {Square(5), Slot(0.75, 2)})};
    struct Case {
        double diameter;
        const char* named;  // nullptr: it fits
    } cases[] = {
        {0.75, nullptr},
        {0.7, nullptr},
        {0.76,
         "wider than the narrowest opening it must enter, the 0.75 wide slot (hole 1 of the "
         "bottom) at (1.375, 3) from the part's lower-left corner; give at most 0.75"},
    };
    for (const Case& c : cases) {
        std::string problem;
        EXPECT_EQ(ReliefsFit(parts, c.diameter, &problem), c.named == nullptr) << c.diameter;
        if (c.named) {
            EXPECT_NE(problem.find(c.named), std::string::npos) << problem;
        }
    }
    // A gap narrower than the slot, and a tool that passes both openings but
    // takes more than a shallow notch's sides hold.
    std::string problem;
    EXPECT_FALSE(ReliefsFit({PartOf("side 1", {Gapped(0.6)}), parts[1]}, 0.7, &problem));
    EXPECT_NE(problem.find("the 0.6 wide gap in the outline of the side 1 at (2, 1)"),
              std::string::npos)
        << problem;
    const Outline notched = {{0, 0}, {4, 0}, {4, 2}, {3.8, 2}, {3.8, 1.8}, {0, 1.8}};
    EXPECT_FALSE(ReliefsFit({PartOf("top", {notched})}, 0.3, &problem));
    EXPECT_NE(problem.find("the relief at (3.8, 1.8) from the lower-left corner of the top takes "
                           "0.21213 of a side only 0.2 long; give at most 0.2827"),
              std::string::npos)
        << problem;
    EXPECT_TRUE(ReliefsFit({PartOf("top", {notched})}, 0.2827, &problem)) << problem;
}

TEST(CheckReliefs, FindsEachFault) {
    const double d = 0.5;
    const Part good = RelievedPart({Square(5), Slot(1, 2)}, d);
    std::string problem;
    ASSERT_TRUE(CheckReliefs(good, d, 1e-9, &problem)) << problem;
    ASSERT_TRUE(CheckReliefs(RelievedPart({Gapped(1)}, d), d, 1e-9, &problem)) << problem;
    struct Case {
        const char* what;
        Part part;
        double diameter;
        const char* named;
    } cases[] = {
        {"a relief left out", RelievedPart({Square(5), Slot(1, 2)}, d), d, "no relief"},
        {"an arc the far way round", RelievedPart({Gapped(1)}, d), d, "no relief on the rim"},
        {"a smaller tool's reliefs", RelievedPart({Gapped(1)}, 0.4), d, "into its relief's disc"},
        {"a corner the tool reaches cut away", RelievedPart({Gapped(1)}, d), d,
         "cut away, though the tool reaches it"},
        {"a side moved", RelievedPart({Gapped(1)}, d), d, "not cut along its line"},
        {"no relieved contours", PartOf("front", {Gapped(1)}), d, "0 relieved contours for its 1"},
    };
    // Spoil each copy as its case says.
    ArcPath& hole = cases[0].part.relieved[1];
    hole.bulges[0] = 0;
    cases[1].part.relieved[0].bulges[4] = 1;
    ArcPath& cut_away = cases[3].part.relieved[0];
    cut_away.corners[2] = {4, 2 - 0.1};
    cut_away.corners.insert(cut_away.corners.begin() + 3, {4 - 0.1, 2});
    cut_away.bulges.insert(cut_away.bulges.begin() + 2, 0.4);
    cases[4].part.relieved[0].corners[1] = {4.1, 0};
    for (const Case& c : cases) {
        EXPECT_FALSE(CheckReliefs(c.part, c.diameter, 1e-9, &problem)) << c.what;
        EXPECT_NE(problem.find(c.named), std::string::npos) << c.what << ": " << problem;
    }
}

// A part is checked as the file holds it: one laid off the file's decimals
// passes, and a relief the file would hold moved fails, naming the part.
TEST(CheckWrittenReliefs, ChecksThePartAsTheFileHoldsIt) {
    const double d = 0.5;
    Outline gapped = Gapped(1);
    for (Point& p : gapped) p = {p.x + 1.0 / 3, p.y + 2.0 / 3};
    const Part part = RelievedPart({gapped}, d);
    std::string problem;
    EXPECT_TRUE(CheckWrittenReliefs(part, d, &problem)) << problem;
    Part spoilt = part;
    spoilt.relieved[0].corners[1].x += 1e-4;
    EXPECT_FALSE(CheckWrittenReliefs(spoilt, d, &problem));
    EXPECT_EQ(problem.rfind("the front's outline as relieved: ", 0), 0u) << problem;
}

TEST(CutLength, FollowsTheArcs) {
    const double d = 0.5;
    const Part plain = PartOf("front", {Gapped(1)});
    EXPECT_NEAR(CutLength(plain), 4 + 2 + 1.5 + 1 + 1 + 1 + 1.5 + 2, 1e-12);
    const Part relieved = RelievedPart({Gapped(1)}, d);
    // Each relief swaps two chords of d / sqrt(2) for a half circle of diameter d.
    EXPECT_NEAR(CutLength(relieved), CutLength(plain) + 2 * (kPi * d / 2 - std::sqrt(2.0) * d),
                1e-12);
    EXPECT_EQ(ReliefCount(relieved), 2);
    EXPECT_EQ(ReliefCount(plain), 0);
}

}  // namespace
