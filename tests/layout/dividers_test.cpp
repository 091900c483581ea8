#include "layout/dividers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "layout/assembly_check.h"
#include "layout/finger_joints.h"
#include "layout/intended_solid.h"
#include "layout/kerf.h"
#include "layout/rows_layout.h"

namespace {

// 8 x 4 x 6 in 0.2 stock with fingers of 0.4: dividers across the width at
// x = 2.6 and 5.2 (compartments of 2.4), across the depth at z = 1.45, 2.9
// and 4.35 (compartments of 1.25), up to the top's inner face at y = 3.8.
BoxDesign Divided(bool open_top = false, double top = 3.8) {
    BoxDesign box = {8, 4, 6, 0.2, 0.4, open_top};
    box.dividers = {{2.6, 5.2}, {1.45, 2.9, 4.35}, top};
    return box;
}

const DividerEdge* EdgeOf(const std::vector<DividerEdge>& edges, const std::string& divider,
                          DividerSide side) {
    for (const DividerEdge& e : edges)
        if (e.divider == divider && e.side == side) return &e;
    return nullptr;
}

// Each stretch as (start, end, divisions).
std::vector<std::vector<double>> Stretches(const DividerEdge* edge) {
    std::vector<std::vector<double>> out;
    if (!edge) return out;
    for (const DividerStretch& s : edge->stretches)
        out.push_back({s.start, s.end, static_cast<double>(s.divisions)});
    return out;
}

void ExpectStretches(const DividerEdge* edge, const std::vector<std::vector<double>>& want,
                     const char* what) {
    const std::vector<std::vector<double>> got = Stretches(edge);
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i)
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[i][k], want[i][k], 1e-9) << what << " " << i;
}

// The bottom and top edges are divided per compartment across them, the
// ends once from the bottom to the dividers' top; a top edge only where the
// dividers reach a closed top.
TEST(DivideDividerEdges, EachStretchBetweenTheWallsAndTheCrossingsOnItsOwn) {
    std::vector<DividerEdge> edges;
    std::string message;
    ASSERT_TRUE(DivideDividerEdges(Divided(), &edges, &message)) << message;
    EXPECT_EQ(edges.size(), 5u * 3);
    const std::vector<std::vector<double>> across_depth = {
        {0.2, 1.45, 3}, {1.65, 2.9, 3}, {3.1, 4.35, 3}, {4.55, 5.8, 3}};
    const std::vector<std::vector<double>> across_width = {
        {0.2, 2.6, 5}, {2.8, 5.2, 5}, {5.4, 7.8, 5}};
    for (const char* x : {"divider x 1", "divider x 2"}) {
        ExpectStretches(EdgeOf(edges, x, kDividerBottom), across_depth, x);
        ExpectStretches(EdgeOf(edges, x, kDividerTop), across_depth, x);
        ExpectStretches(EdgeOf(edges, x, kDividerEnds), {{0.2, 3.8, 9}}, x);
    }
    for (const char* z : {"divider z 1", "divider z 3"}) {
        ExpectStretches(EdgeOf(edges, z, kDividerBottom), across_width, z);
        ExpectStretches(EdgeOf(edges, z, kDividerTop), across_width, z);
    }

    // An open tray and lower dividers have no top edge to key.
    for (const BoxDesign& box : {Divided(true, 4), Divided(false, 2.2)}) {
        ASSERT_TRUE(DivideDividerEdges(box, &edges, &message)) << message;
        EXPECT_EQ(edges.size(), 5u * 2);
        EXPECT_EQ(EdgeOf(edges, "divider z 2", kDividerTop), nullptr);
        ExpectStretches(EdgeOf(edges, "divider z 2", kDividerEnds),
                        {{0.2, box.dividers.top, box.open_top ? 9.0 : 5.0}}, "ends");
    }

    // Nothing crosses them: the whole inside length, as the box's edges.
    BoxDesign lone = Divided();
    lone.dividers.z.clear();
    ASSERT_TRUE(DivideDividerEdges(lone, &edges, &message)) << message;
    ExpectStretches(EdgeOf(edges, "divider x 2", kDividerBottom), {{0.2, 5.8, 13}}, "lone");
}

// The generator's parts, each spoiled first where change says, cut with
// the kerf, laid in rows and rounded as the file holds them.
std::vector<Part> WrittenParts(const BoxDesign& box, double kerf,
                               const std::function<void(std::vector<Part>*)>& change = nullptr) {
    std::vector<Part> parts;
    std::string message;
    EXPECT_TRUE(FingerJointedParts(box, &parts, &message)) << message;
    EXPECT_TRUE(AddDividers(box, &parts, &message)) << message;
    if (change) change(&parts);
    return AsWritten(LaidOutParts(RowsOfParts(KerfCutParts(parts, kerf), 100, 100)));
}

std::string FillProblem(const BoxDesign& box, double kerf, const std::vector<Part>& parts) {
    std::string problem;
    const bool ok = CheckPartsFillSolid(parts, box.thickness, kerf, IntendedSolid(box),
                                        kWrittenTolerance, &problem);
    EXPECT_EQ(ok, problem.empty()) << problem;
    return problem;
}

TEST(AddDividers, TheirPartsFillTheShellAndTheSlabsOnce) {
    BoxDesign lone_x = Divided();
    lone_x.dividers.z.clear();
    BoxDesign lone_z = Divided(true, 4);
    lone_z.dividers.x.clear();
    const struct {
        const char* name;
        BoxDesign box;
    } boxes[] = {
        {"crossing", Divided()},
        {"a tray", Divided(true, 4)},
        {"lower", Divided(false, 2.2)},
        {"across the width only", lone_x},
        {"across the depth only, open", lone_z},
    };
    for (const auto& b : boxes) {
        for (double kerf : {0.0, 0.01, 0.15}) {
            EXPECT_EQ(FillProblem(b.box, kerf, WrittenParts(b.box, kerf)), "")
                << b.name << ", kerf " << kerf;
        }
    }
}

// Moves every corner of the contour at coord (0: x, 1: y) = from by by.
void MoveCorners(Outline* contour, int coord, double from, double by) {
    for (Point& p : *contour) {
        double& c = coord == 0 ? p.x : p.y;
        if (std::fabs(c - from) < 1e-9) c += by;
    }
}

Part* Named(std::vector<Part>* parts, const std::string& name) {
    for (Part& p : *parts)
        if (p.name == name) return &p;
    ADD_FAILURE() << "no part " << name;
    return &parts->front();
}

TEST(AddDividers, ASpoiledSlotTabOrHalfLapFailsTheCheck) {
    const BoxDesign box = Divided();
    using Parts = std::vector<Part>;
    const struct {
        const char* fault;
        std::function<void(Parts*)> change;
        const char* named;
    } cases[] = {
        // The bottom's slot under divider x 1 across z 0.2 to 1.45, its 2nd
        // division from z 0.61667 to 1.03333, moved along the divider.
        {"a slot moved",
         [](Parts* p) {
             for (Outline& hole : Named(p, "bottom")->contours)
                 if (hole.size() == 4 && std::fabs(hole[0].x - 2.6) < 1e-9 &&
                     std::fabs(hole[0].y - 0.2 - 1.25 / 3) < 1e-9)
                     for (Point& c : hole) c.y += 0.05;
         },
         "along the edge of bottom and divider x 1, both hold the material from z 0.61667 to "
         "0.66667 (at x 2.6 to 2.8, y 0 to 0.2)"},
        {"a slot left out", [](Parts* p) { Named(p, "front")->contours.pop_back(); },
         "along the edge of front and divider x 2, both hold the material from y 3 to 3.4"},
        // The tabs of divider z 1's ends reach through the sides: one made
        // shorter, at x = 0.
        {"a tab too short",
         [](Parts* p) { MoveCorners(&Named(p, "divider z 1")->contours[0], 0, 0, 0.05); },
         "along the edge of side 1 and divider z 1, neither holds the material from y 0.6 to 1 "
         "(at x 0 to 0.05"},
        // Divider x 2's half-laps, slotted down to y = 2, cut deeper.
        {"a half-lap too deep",
         [](Parts* p) { MoveCorners(&Named(p, "divider x 2")->contours[0], 1, 2, -0.1); },
         "along the edge of divider x 2 and divider z 1, neither holds the material from y 1.9 "
         "to 2"},
        {"a divider left out", [](Parts* p) { p->pop_back(); },
         "no part holds the material within x 0 to 8, y 0 to 4, z 4.35 to 4.55"},
    };
    for (const auto& c : cases) {
        const std::string problem = FillProblem(box, 0.01, WrittenParts(box, 0.01, c.change));
        EXPECT_NE(problem.find(c.named), std::string::npos) << c.fault << ": " << problem;
    }
}

TEST(CutSlots, MakesAClockwiseHoleWhereATabFillsAPartsThickness) {
    BoxDesign box = Divided();
    std::vector<Part> shell = BoxParts(box);
    // Through the bottom, through the front, and one that does not fill
    // the front's thickness.
    const std::vector<Block> tabs = {{{2.6, 0, 1}, {2.8, 0.2, 1.4}},
                                     {{2.6, 1, 5.8}, {2.8, 1.5, 6}},
                                     {{2.6, 1, 5.7}, {2.8, 1.5, 6}}};
    CutSlots(tabs, box.thickness, &shell);
    for (const Part& p : shell) {
        const size_t holes = p.name == "bottom" || p.name == "front" ? 1 : 0;
        ASSERT_EQ(p.contours.size(), 1 + holes) << p.name;
        if (!holes) continue;
        EXPECT_LT(TwiceSignedArea(p.contours[1]), 0) << p.name;
        const Extent e = OutlineExtent(p.contours[1]);
        if (p.name == "bottom") {
            EXPECT_NEAR(e.x0, 2.6, 1e-12);
            EXPECT_NEAR(e.y0, 1, 1e-12);
            EXPECT_NEAR(e.y1, 1.4, 1e-12);
        } else {
            EXPECT_NEAR(e.y0, 1, 1e-12);  // the front is drawn u along x, v up
            EXPECT_NEAR(e.y1, 1.5, 1e-12);
        }
    }
}

TEST(DivideDividerEdges, RefusesCompartmentsAndEndsTooShortForThreeDivisions) {
    const struct {
        const char* what;
        DividerSet dividers;
        const char* named;
    } cases[] = {
        {"a compartment",
         {{1.2, 5.2}, {}, 3.8},
         "compartment 1 of 3 along x is 1 wide inside, too short for 3 divisions of at least "
         "0.4"},
        {"no room",
         {{4, 4.1}, {}, 3.8},
         "the 2 dividers along x, each 0.2 thick, leave no room for compartment 2"},
        {"a compartment along z", {{}, {1.3}, 3.8}, "compartment 1 of 2 along z is 1.1 deep"},
        {"low ends",
         {{2.6}, {}, 1.3},
         "the dividers stand 1.1 high above the bottom, too short at their ends"},
    };
    for (const auto& c : cases) {
        BoxDesign box = Divided();
        box.dividers = c.dividers;
        std::vector<DividerEdge> edges;
        std::string message;
        EXPECT_FALSE(DivideDividerEdges(box, &edges, &message)) << c.what;
        EXPECT_NE(message.find(c.named), std::string::npos) << c.what << ": " << message;
    }
}

}  // namespace
