#include "layout/lid_parts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "layout/assembly_check.h"
#include "layout/clean_path.h"
#include "layout/intended_solid.h"
#include "layout/jointed_layout.h"

namespace {

constexpr double kT = 0.25;
// The open box under the lid: 5 x 4 x 4, its walls 3.75 high, the lid's top at 4.
const BoxDesign kBox = {5, 3.75, 4, kT, 0.5, true};

LidDesign Lid(LidStyle style, double height, double play) {
    return LidDesign{style, height, play, 0.05};
}

struct Span3 {
    double lo[3], hi[3];
};

// Where the part's face rectangle reaches in the box, its thickness deep.
Span3 Stood(const Part& part) {
    const Extent e = OutlineExtent(OuterOutline(part));
    const Placement& p = part.placement;
    Span3 s;
    for (int k = 0; k < 3; ++k) {
        s.lo[k] = INFINITY;
        s.hi[k] = -INFINITY;
    }
    for (double u : {e.x0, e.x1})
        for (double v : {e.y0, e.y1})
            for (double w : {0.0, kT})
                for (int k = 0; k < 3; ++k) {
                    const double c = p.origin[k] + u * p.x[k] + v * p.y[k] + w * p.z[k];
                    s.lo[k] = std::min(s.lo[k], c);
                    s.hi[k] = std::max(s.hi[k], c);
                }
    return s;
}

std::vector<Part> Parts(const LidDesign& lid, std::vector<BoxEdge>* edges = nullptr) {
    std::vector<Part> parts;
    std::vector<BoxEdge> own;
    std::string message;
    EXPECT_TRUE(LidParts(kBox, lid, 0, &parts, edges ? edges : &own, &message)) << message;
    return parts;
}

// Each part where the numbers put it: a flat lid's plate on the
// walls over the footprint and its rim play / 2 inside the walls' inner
// faces; a cap's inside the box's outside and play / 2 all round.
TEST(LidParts, StandWhereTheLidSitsOnTheBox) {
    const double w = 5, h = 4, d = 4, t = kT, r = 0.75;
    for (double play : {0.0, 0.2}) {
        const double in = t + play / 2, out = t + play / 2;
        const struct {
            LidStyle style;
            const char* name;
            Span3 at;
        } want[] = {
            {LidStyle::kFlat, "lid", {{0, h - t, 0}, {w, h, d}}},
            {LidStyle::kFlat, "rim front", {{in, h - t - r, d - in - t}, {w - in, h - t, d - in}}},
            {LidStyle::kFlat, "rim back", {{in, h - t - r, in}, {w - in, h - t, in + t}}},
            {LidStyle::kFlat, "rim side 1", {{in, h - t - r, in}, {in + t, h - t, d - in}}},
            {LidStyle::kFlat, "rim side 2", {{w - in - t, h - t - r, in}, {w - in, h - t, d - in}}},
            {LidStyle::kCap, "cap front", {{-out, h - r, d + out - t}, {w + out, h, d + out}}},
            {LidStyle::kCap, "cap back", {{-out, h - r, -out}, {w + out, h, -out + t}}},
            {LidStyle::kCap, "cap side 1", {{-out, h - r, -out}, {-out + t, h, d + out}}},
            {LidStyle::kCap, "cap side 2", {{w + out - t, h - r, -out}, {w + out, h, d + out}}},
            {LidStyle::kCap, "cap top", {{-out, h - t, -out}, {w + out, h, d + out}}},
        };
        for (LidStyle style : {LidStyle::kFlat, LidStyle::kCap}) {
            const std::vector<Part> parts = Parts(Lid(style, r, play));
            std::vector<std::string> names;
            for (const Part& p : parts) names.push_back(p.name);
            std::vector<std::string> want_names;
            for (const auto& x : want)
                if (x.style == style) want_names.push_back(x.name);
            EXPECT_EQ(names, want_names);
            for (size_t i = 0; i < parts.size() && i < want_names.size(); ++i) {
                const auto& x = *std::find_if(std::begin(want), std::end(want), [&](const auto& y) {
                    return y.name == want_names[i];
                });
                const Span3 got = Stood(parts[i]);
                for (int k = 0; k < 3; ++k) {
                    EXPECT_NEAR(got.lo[k], x.at.lo[k], 1e-12) << x.name << " play " << play;
                    EXPECT_NEAR(got.hi[k], x.at.hi[k], 1e-12) << x.name << " play " << play;
                }
                std::string why;
                EXPECT_TRUE(IsCleanPath(OuterOutline(parts[i]), 1e-9, &why)) << x.name << why;
            }
        }
    }
}

double Volume(const Solid& solid) {
    double v = 0;
    for (const Block& b : solid)
        v += (b.hi[0] - b.lo[0]) * (b.hi[1] - b.lo[1]) * (b.hi[2] - b.lo[2]);
    return v;
}

TEST(LidSolid, IsThePlateAndRimOrTheCapFromTheNumbers) {
    const double w = 5, d = 4, t = kT, r = 0.75, play = 0.2;
    const double rw = w - 2 * t - play, rd = d - 2 * t - play;  // the rim's outside
    EXPECT_NEAR(Volume(LidSolid(kBox, Lid(LidStyle::kFlat, r, play))),
                w * d * t + r * (rw * rd - (rw - 2 * t) * (rd - 2 * t)), 1e-12);
    const double cw = w + play + 2 * t, cd = d + play + 2 * t;  // the cap's outside
    EXPECT_NEAR(Volume(LidSolid(kBox, Lid(LidStyle::kCap, r, play))),
                cw * cd * r - (cw - 2 * t) * (cd - 2 * t) * (r - t), 1e-12);
    EXPECT_TRUE(LidSolid(kBox, Lid(LidStyle::kNone, r, play)).empty());
    // The box's walls and the lid's do not overlap: the design's solid holds both.
    for (LidStyle style : {LidStyle::kFlat, LidStyle::kCap})
        EXPECT_NEAR(Volume(DesignSolid(kBox, Lid(style, r, play))),
                    Volume(BoxShellSolid(kBox)) + Volume(LidSolid(kBox, Lid(style, r, play))),
                    1e-12);
}

// The box and its lid, jointed and cut, fill the design's solid exactly
// once; with clearance they hold it at most once and leave empty just the
// joints' play.
TEST(LidParts, FillTheDesignsSolidOnceAndWithClearanceAtMostOnce) {
    for (LidStyle style : {LidStyle::kFlat, LidStyle::kCap})
        for (double kerf : {0.0, 0.01})
            for (double clearance : {0.0, 0.02}) {
                const LidDesign lid = Lid(style, 0.75, 0.2);
                std::vector<Part> cut;
                std::vector<BoxEdge> edges;
                std::string problem;
                ASSERT_TRUE(CutJointedParts(kBox, lid, kerf, clearance, &cut, &edges, &problem))
                    << problem;
                const Solid solid = DesignSolid(kBox, lid);
                const bool exact =
                    CheckPartsFillSolid(cut, kT, kerf, solid, kAssemblyTolerance, &problem);
                EXPECT_EQ(exact, clearance == 0) << problem;
                if (clearance > 0) {
                    EXPECT_NE(problem.find("neither holds the material"), std::string::npos)
                        << problem;
                }
                double empty = -1;
                EXPECT_TRUE(CheckPartsFillSolid(cut, kT, kerf, solid, kAssemblyTolerance, &problem,
                                                FillRule::kAtMostOnce, &empty))
                    << problem;
                // Each break between two pieces a gap of half the clearance
                // across the edge's square: the open box's 4 upright edges of 5
                // divisions, 2 of 9 and 2 of 7 along its bottom, and the rim's
                // 4 corners of 3, or the cap's 4 corners of 3 and 2 top edges of
                // 9 and 2 of 7.
                const int breaks = 4 * 4 + 2 * 8 + 2 * 6 + (style == LidStyle::kFlat ? 4 * 2 : 36);
                EXPECT_NEAR(empty, breaks * clearance / 2 * kT * kT, 1e-9);
                EXPECT_NEAR(empty, JointPlayVolume(edges, kT, clearance), 1e-9);
                EXPECT_TRUE(CheckJointedParts(AsWritten(cut), kBox, lid, kerf, clearance, edges,
                                              &problem, &empty))
                    << problem;
            }
}

// The clearance reaches the dividers too: each tab C/2 shorter than its
// division, its slot C/2 longer and C wider than the divider, each
// half-lap C wider than the divider it takes; the check then measures the
// play about them as well.
TEST(Clearance, TabsSlotsAndHalfLapsOfDividersHavePlayToo) {
    BoxDesign box = kBox;  // open, 5 x 3.75 x 4 in 0.25
    box.dividers.x = {2.375};
    box.dividers.z = {1.875};
    box.dividers.top = 3.75;
    const double c = 0.02;
    std::vector<Part> cut;
    std::vector<BoxEdge> edges;
    std::string problem;
    ASSERT_TRUE(CutJointedParts(box, Lid(LidStyle::kNone, 0, 0), 0, c, &cut, &edges, &problem))
        << problem;
    const auto named = [&](const std::string& name) -> const Part& {
        return *std::find_if(cut.begin(), cut.end(), [&](const Part& p) { return p.name == name; });
    };
    // The bottom's slots under divider x 1 (x from 2.375 to 2.625), each C
    // wider across it and C/2 longer than its division of 0.54167 along z.
    int slots = 0;
    for (size_t k = 1; k < named("bottom").contours.size(); ++k) {
        const Extent e = OutlineExtent(named("bottom").contours[k]);
        if (e.x0 > 2.3 && e.x1 < 2.7) {
            EXPECT_NEAR(e.x1 - e.x0, kT + c, 1e-12);
            EXPECT_NEAR(e.y1 - e.y0, 1.625 / 3 + c / 2, 1e-12);
            ++slots;
        }
    }
    EXPECT_EQ(slots, 2);  // a tab in each compartment along z
    // The divider's own tabs under its body (it stands on the bottom's inner
    // face at v = 0.25), C/2 shorter; and its half-lap from its top edge down
    // to v = 2, C wider than divider z 1.
    const Outline& divider = OuterOutline(named("divider x 1"));
    std::vector<double> tabs, lap;
    for (size_t i = 0; i < divider.size(); ++i) {
        const Point& p = divider[i];
        const Point& q = divider[(i + 1) % divider.size()];
        if (p.y == 0 && q.y == 0) tabs.push_back(std::fabs(q.x - p.x));
        if (std::fabs(p.y - 2) < 1e-12 && std::fabs(q.y - 2) < 1e-12)
            lap.push_back(std::fabs(q.x - p.x));
    }
    ASSERT_EQ(tabs.size(), 2u);
    for (double w : tabs) EXPECT_NEAR(w, 1.625 / 3 - c / 2, 1e-12);
    ASSERT_EQ(lap.size(), 1u);
    EXPECT_NEAR(lap[0], kT + c, 1e-12);
    // The play: the box's 44 breaks between fingers; each slot's room about
    // its tab, through the shell: under divider x 1 two tabs of 1.625 / 3,
    // under divider z 1 two of 2.125 / 3, and at the four ends three of 0.5
    // each; and the two half-laps, C across the dividers' height above the
    // bottom.
    double empty = -1;
    EXPECT_TRUE(CheckPartsFillSolid(cut, kT, 0, IntendedSolid(box), kAssemblyTolerance, &problem,
                                    FillRule::kAtMostOnce, &empty))
        << problem;
    const auto slot = [&](double w) { return ((w + c / 2) * (kT + c) - (w - c / 2) * kT) * kT; };
    EXPECT_NEAR(empty,
                44 * c / 2 * kT * kT + 2 * slot(1.625 / 3) + 2 * slot(2.125 / 3) + 12 * slot(0.5) +
                    c * kT * (3.75 - kT),
                1e-9);
    EXPECT_TRUE(CheckJointedParts(AsWritten(cut), box, Lid(LidStyle::kNone, 0, 0), 0, c, edges,
                                  &problem, &empty))
        << problem;
}

// A lid's corner edges are short: one that holds fewer than three
// divisions of the finger width takes three narrower ones, down to the
// narrowest the design allows; a flat lid's rim runs the whole of its
// height, a cap's walls from their open foot to the top's corners.
TEST(LidParts, ShortCornerEdgesTakeThreeDivisions) {
    const struct {
        LidStyle style;
        double height;
        int divisions;
        double width;
        const char* refused;
    } cases[] = {
        {LidStyle::kFlat, 0.75, 3, 0.25, nullptr},  // 1.5 fingers of 0.5 would fit
        {LidStyle::kFlat, 3, 5, 0.6, nullptr},      // six would: the odd five
        {LidStyle::kFlat, 0.15, 3, 0.05, nullptr},  // the narrowest
        {LidStyle::kCap, 0.75, 3, 0.5 / 3, nullptr},
        {LidStyle::kFlat, 0.1, 0, 0,
         "the edge of rim front and rim side 1 is 0.1 long, too short for 3 divisions of at least "
         "0.05"},
        {LidStyle::kCap, 0.35, 0, 0,
         "the edge of cap front and cap side 1 is 0.1 long, too short for 3 divisions"},
    };
    for (const auto& c : cases) {
        std::vector<Part> parts;
        std::vector<BoxEdge> edges;
        std::string message;
        const bool made = LidParts(kBox, Lid(c.style, c.height, 0.2), 0, &parts, &edges, &message);
        EXPECT_EQ(made, c.refused == nullptr) << c.height << message;
        if (!made) {
            EXPECT_NE(message.find(c.refused), std::string::npos) << message;
            continue;
        }
        int upright = 0;
        for (const BoxEdge& e : edges) {
            if (e.axis != 1) continue;
            ++upright;
            EXPECT_EQ(e.divisions, c.divisions) << c.height;
            EXPECT_NEAR(e.width, c.width, 1e-12) << c.height;
        }
        EXPECT_EQ(upright, 4);
        EXPECT_EQ(edges.size(), c.style == LidStyle::kFlat ? 4u : 8u);
    }
}

// The rim's strips, open above and below: the front has both ends of each
// corner edge, and a side the middle, its corners cut at the open ends.
TEST(LidParts, TheRimsCornersRunToItsOpenEnds) {
    const std::vector<Part> parts = Parts(Lid(LidStyle::kFlat, 0.75, 0.2));
    // 4.3 x 0.75 and 3.3 x 0.75, three divisions of 0.25 up each corner.
    const Outline front = {{0, 0},      {4.3, 0},    {4.3, 0.25},  {4.05, 0.25},
                           {4.05, 0.5}, {4.3, 0.5},  {4.3, 0.75},  {0, 0.75},
                           {0, 0.5},    {0.25, 0.5}, {0.25, 0.25}, {0, 0.25}};
    const Outline side = {{0.25, 0},   {3.05, 0},   {3.05, 0.25}, {3.3, 0.25},
                          {3.3, 0.5},  {3.05, 0.5}, {3.05, 0.75}, {0.25, 0.75},
                          {0.25, 0.5}, {0, 0.5},    {0, 0.25},    {0.25, 0.25}};
    const auto same = [](const Outline& got, const Outline& want) {
        if (got.size() != want.size()) return false;
        for (size_t i = 0; i < got.size(); ++i)
            if (std::fabs(got[i].x - want[i].x) > 1e-12 || std::fabs(got[i].y - want[i].y) > 1e-12)
                return false;
        return true;
    };
    EXPECT_TRUE(same(OuterOutline(parts[1]), front)) << parts[1].name;
    EXPECT_TRUE(same(OuterOutline(parts[3]), side)) << parts[3].name;
}

TEST(LidFits, RefusesALidThatCannotBeMade) {
    const BoxDesign narrow = {1.5, 3.75, 4, kT, 0.5, true};
    const struct {
        const BoxDesign& box;
        LidStyle style;
        double height, play;
        int fits;
        const char* said;
    } cases[] = {
        {kBox, LidStyle::kFlat, 3.5, 0.2, kLidFits, ""},  // down to the bottom's inner face
        {kBox, LidStyle::kFlat, 3.51, 0.2, kLidTooHigh,
         "the rim, 3.51 high, would reach below the bottom's inner face: the box is 3.5 high "
         "inside"},
        {kBox, LidStyle::kCap, 4, 0.2, kLidFits, ""},  // down to the foot of the box
        {kBox, LidStyle::kCap, 4.01, 0.2, kLidTooHigh,
         "the cap, 4.01 high, would reach below the box, which is 4 high with its lid"},
        {narrow, LidStyle::kFlat, 0.75, 0.49, kLidFits, ""},
        {narrow, LidStyle::kFlat, 0.75, 0.5, kLidNoRim,
         "the rim would be 0.5 across its width inside the walls, with no room inside its strips "
         "of 0.25"},
        {narrow, LidStyle::kCap, 0.75, 0.5, kLidFits, ""},
    };
    for (const auto& c : cases) {
        std::string message;
        EXPECT_EQ(LidFits(c.box, Lid(c.style, c.height, c.play), &message), c.fits) << c.said;
        if (c.fits != kLidFits) {
            EXPECT_EQ(message, c.said);
        }
    }
}

}  // namespace
