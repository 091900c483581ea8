/*
 * Checks how the edges of a box are divided into fingers and how the faces are then cut to match.
 * Edges from DivideBoxEdges are tested first: their order, odd counts, break positions and
 * refusals. The finished outlines follow, from FingerJointedParts or, where clearance matters,
 * from BoxParts passed with the divided edges to FingerJointParts. Small helpers build the box,
 * run a step that is expected to succeed and look up an edge or part by name. The dimensions are
 * chosen so that the expected counts and corners can be worked out by hand.
 */
#include "layout/finger_joints.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "layout/clean_path.h"

namespace {

// Members after open_top, the dividers among them, keep their defaults.
BoxDesign Box(double w, double h, double d, double t, double finger, bool open_top = false) {
    return BoxDesign{w, h, d, t, finger, open_top};
}

// EXPECT_TRUE rather than ASSERT_TRUE, because gtest's fatal assertions need a function returning
// void. A refusal is therefore reported with its message and the caller still runs on.
std::vector<BoxEdge> Edges(const BoxDesign& box) {
    std::vector<BoxEdge> edges;
    std::string message;
    EXPECT_TRUE(DivideBoxEdges(box, &edges, &message)) << message;
    return edges;
}

// The two names match in either order, so a caller need not know which face ranks first. The
// result refers into the caller's vector; a caller passing a temporary must copy the edge, as the
// break test below does.
const BoxEdge& EdgeOf(const std::vector<BoxEdge>& edges, const std::string& p,
                      const std::string& q) {
    for (const BoxEdge& e : edges)
        if ((e.first == p && e.second == q) || (e.first == q && e.second == p)) return e;
    ADD_FAILURE() << "no edge of " << p << " and " << q;
    return edges[0];
}

// Front and back rank first, top and bottom last; the reports list the
// edges in this order.
TEST(DivideBoxEdges, GivesTwelveEdgesEachJoiningTwoNeighbouringFaces) {
    const std::vector<BoxEdge> edges = Edges(Box(5, 10, 4, 0.25, 0.5));
    const struct {
        const char *first, *second;
        // 0 is along x, 1 along y and 2 along z: front and side 1 meet in an upright edge, side 1
        // and top in one along the depth.
        int axis;
    } want[] = {
        {"front", "side 1", 1},  {"front", "side 2", 1}, {"front", "top", 0},
        {"front", "bottom", 0},  {"back", "side 1", 1},  {"back", "side 2", 1},
        {"back", "top", 0},      {"back", "bottom", 0},  {"side 1", "top", 2},
        {"side 1", "bottom", 2}, {"side 2", "top", 2},   {"side 2", "bottom", 2},
    };
    // Fatal on a wrong count, since the loop below indexes the edges up to kBoxEdgeCount.
    ASSERT_EQ(edges.size(), static_cast<size_t>(kBoxEdgeCount));
    for (int i = 0; i < kBoxEdgeCount; ++i) {
        EXPECT_EQ(edges[i].first, want[i].first) << i;
        EXPECT_EQ(edges[i].second, want[i].second) << i;
        EXPECT_EQ(edges[i].axis, want[i].axis) << i;
    }
}

// The length divided is the box's size less a thickness at both ends. For 100 in stock of 3 that
// is 94, which holds 30.3 fingers of 3.1; 30 is even, so 29 remain, each widened to 94 / 29, about
// 3.24. An odd count gives both ends of an edge to the same face.
TEST(DivideBoxEdges, CountsOddDivisionsOfAtLeastTheNominalWidth) {
    struct Case {
        double w, h, d, t, finger;
        int along_x, along_y, along_z;
    } cases[] = {
        {5, 10, 4, 0.25, 0.5, 9, 19, 7},     // whole multiples
        {5.3, 10, 4, 0.25, 0.5, 9, 19, 7},   // 9.6 fingers fit along x
        {5.75, 10, 4, 0.25, 0.5, 9, 19, 7},  // 10.5 fit: the even 10 rounds down
        {2, 2, 2, 0.25, 0.5, 3, 3, 3},       // exactly three
        {100, 60, 41, 3, 3.1, 29, 17, 11},   // finger close to the thickness
    };
    for (const Case& c : cases) {
        const std::vector<BoxEdge> edges = Edges(Box(c.w, c.h, c.d, c.t, c.finger));
        for (const BoxEdge& e : edges) {
            const int want[3] = {c.along_x, c.along_y, c.along_z};
            EXPECT_EQ(e.divisions, want[e.axis]) << c.w << " axis " << e.axis;
            EXPECT_GE(e.width, c.finger);
            // Divisions begin one thickness in, as the corner square before them is no part of the
            // divided length.
            EXPECT_DOUBLE_EQ(e.start, c.t);
            EXPECT_DOUBLE_EQ(e.divisions * e.width, e.end - e.start);
        }
    }
}

TEST(DivideBoxEdges, PlacesEachBreakByAbsolutePositionAndEndsExactly) {
    const BoxEdge e = EdgeOf(Edges(Box(7.1, 10, 4, 0.3, 0.55)), "front", "bottom");
    // Compared exactly: each break is computed from the start, so rounding does not build up from
    // one division to the next.
    for (int i = 0; i < e.divisions; ++i) EXPECT_EQ(DivisionPoint(e, i), e.start + i * e.width);
    // The last break must equal the inner face to the last bit, which start + divisions * width
    // could miss by rounding.
    EXPECT_EQ(DivisionPoint(e, e.divisions), 7.1 - 0.3);
}

TEST(DivideBoxEdges, RefusesAnEdgeTooShortForThreeFingersAndNamesIt) {
    std::vector<BoxEdge> edges;
    std::string message;
    // A depth of 1.9 leaves 1.4 between the walls, while three fingers of 0.5 need 1.5. Width and
    // height leave 4.5 and 9.5, so the first edge in order to fail is the one of side 1 and top.
    EXPECT_FALSE(DivideBoxEdges(Box(5, 10, 1.9, 0.25, 0.5), &edges, &message));
    EXPECT_NE(message.find("side 1 and top"), std::string::npos) << message;
    EXPECT_NE(message.find("1.4 long"), std::string::npos) << message;
    EXPECT_TRUE(edges.empty());
}

TEST(DivideBoxEdges, LeavesTheOpenTopsEdgesWhole) {
    const std::vector<BoxEdge> edges = Edges(Box(5, 10, 4, 0.25, 0.5, true));
    ASSERT_EQ(edges.size(), static_cast<size_t>(kBoxEdgeCount));
    // Checks both ways: an edge of the top has no divisions and every other edge has some. The top
    // is the second face of each of its edges, so testing second is enough.
    for (const BoxEdge& e : edges) EXPECT_EQ(e.divisions == 0, e.second == "top") << e.first;
}

std::vector<Part> Parts(const BoxDesign& box) {
    std::vector<Part> parts;
    std::string message;
    EXPECT_TRUE(FingerJointedParts(box, &parts, &message)) << message;
    return parts;
}

const Part& Named(const std::vector<Part>& parts, const std::string& name) {
    for (const Part& p : parts)
        if (p.name == name) return p;
    ADD_FAILURE() << "no " << name;
    return parts[0];
}

TEST(FingerJointedParts, AreCleanAndSpanTheirOuterFaces) {
    const struct {
        const char* name;
        double a, b;
    } faces[] = {{"front", 5, 10},  {"back", 5, 10}, {"side 1", 4, 10},
                 {"side 2", 4, 10}, {"top", 5, 4},   {"bottom", 5, 4}};
    for (const bool open : {false, true}) {
        const std::vector<Part> parts = Parts(Box(5, 10, 4, 0.25, 0.5, open));
        std::vector<std::string> names;
        for (const Part& p : parts) names.push_back(p.name);
        const std::vector<std::string> closed_names = {"front",  "back", "side 1",
                                                       "side 2", "top",  "bottom"};
        const std::vector<std::string> open_names = {"front", "back", "side 1", "side 2", "bottom"};
        EXPECT_EQ(names, open ? open_names : closed_names);
        for (const auto& face : faces) {
            // An open box has no top part to look up, and Named would report a failure.
            if (open && face.name == std::string("top")) continue;
            const Part& p = Named(parts, face.name);
            ASSERT_EQ(p.contours.size(), 1u) << face.name;
            const Outline& outline = p.contours[0];
            const Extent e = OutlineExtent(outline);
            EXPECT_EQ(e.x0, 0);
            EXPECT_EQ(e.y0, 0);
            EXPECT_EQ(e.x1, face.a) << face.name;
            EXPECT_EQ(e.y1, face.b) << face.name;
            std::string problem;
            EXPECT_TRUE(IsCleanPath(outline, 1e-9, &problem)) << face.name << problem;
            // Breaks between fingers are accepted as well. Spans of 4.5, 9.5 and 3.5 all divide
            // into widths of exactly 0.5, so a break lies a multiple of 0.5 beyond 0.25. Rounding
            // can leave fmod just under 0.5 instead of near 0, hence the two bounds.
            for (const Point& c : outline) {
                // Every corner is on the face's edge or one thickness in.
                for (double v : {c.x, c.y})
                    EXPECT_TRUE(v == 0 || v == 0.25 || v == face.a - 0.25 || v == face.b - 0.25 ||
                                v == face.a || v == face.b || std::fmod(v - 0.25, 0.5) < 1e-12 ||
                                std::fmod(v - 0.25, 0.5) > 0.5 - 1e-12)
                        << face.name << " " << v;
            }
        }
    }
}

TEST(FingerJointedParts, FrontOwnsItsCornersAndAlternatesWithTheSide) {
    const std::vector<Part> parts = Parts(Box(2, 2, 2, 0.25, 0.5));
    // Three divisions of 0.5 from 0.25 to 1.75 on every edge. The front has
    // fingers at both ends of each edge and the corner squares; the bottom
    // has the one finger in the middle of each of its edges.
    const Outline front = {{0, 0}, {0.75, 0}, {0.75, 0.25}, {1.25, 0.25}, {1.25, 0},
                           {2, 0}, {2, 0.75}, {1.75, 0.75}, {1.75, 1.25}, {2, 1.25},
                           {2, 2}, {1.25, 2}, {1.25, 1.75}, {0.75, 1.75}, {0.75, 2},
                           {0, 2}, {0, 1.25}, {0.25, 1.25}, {0.25, 0.75}, {0, 0.75}};
    // Complement of the front along their shared edge: the bottom stays back at 0.25 where the
    // front has its end fingers, and reaches 0 between 0.75 and 1.25.
    const Outline bottom = {{0.25, 0.25}, {0.75, 0.25}, {0.75, 0}, {1.25, 0}, {1.25, 0.25},
                            {1.75, 0.25}, {1.75, 0.75}, {2, 0.75}, {2, 1.25}, {1.75, 1.25},
                            {1.75, 1.75}, {1.25, 1.75}, {1.25, 2}, {0.75, 2}, {0.75, 1.75},
                            {0.25, 1.75}, {0.25, 1.25}, {0, 1.25}, {0, 0.75}, {0.25, 0.75}};
    // Tries each corner of got as the start, so the outline may begin anywhere, but it must turn
    // the same way as want.
    const auto same = [](const Outline& got, const Outline& want) {
        if (got.size() != want.size()) return false;
        for (size_t start = 0; start < got.size(); ++start) {
            bool all = true;
            for (size_t i = 0; i < got.size() && all; ++i) {
                const Point& g = got[(start + i) % got.size()];
                all = std::fabs(g.x - want[i].x) < 1e-12 && std::fabs(g.y - want[i].y) < 1e-12;
            }
            if (all) return true;
        }
        return false;
    };
    EXPECT_TRUE(same(OuterOutline(Named(parts, "front")), front));
    EXPECT_TRUE(same(OuterOutline(Named(parts, "bottom")), bottom));

    // With clearance 0.1 each break between two pieces moves a quarter of
    // it into the finger on either side: the front's end fingers end at
    // 0.725 and begin at 1.275, the bottom's middle one spans 0.775 to
    // 1.225. The corners and the depth stay.
    std::vector<BoxEdge> edges;
    std::string message;
    ASSERT_TRUE(DivideBoxEdges(Box(2, 2, 2, 0.25, 0.5), &edges, &message)) << message;
    const std::vector<Part> played =
        FingerJointParts(BoxParts(Box(2, 2, 2, 0.25, 0.5)), edges, 0.25, 0.1);
    // Takes the outline by value, leaving the nominal one intact. Both coordinates change alike
    // because the front holds the end fingers on all four of its edges.
    const auto moved = [](Outline o) {
        for (Point& p : o)
            for (double* v : {&p.x, &p.y}) {
                if (std::fabs(*v - 0.75) < 1e-12) *v = 0.725;
                if (std::fabs(*v - 1.25) < 1e-12) *v = 1.275;
            }
        return o;
    };
    // Opposite shift for the piece with the middle fingers. At the break at 0.75 the front now
    // ends at 0.725 and the bottom begins at 0.775, a gap of 0.05, half the clearance.
    const auto moved_in = [](Outline o) {
        for (Point& p : o)
            for (double* v : {&p.x, &p.y}) {
                if (std::fabs(*v - 0.75) < 1e-12) *v = 0.775;
                if (std::fabs(*v - 1.25) < 1e-12) *v = 1.225;
            }
        return o;
    };
    EXPECT_TRUE(same(OuterOutline(Named(played, "front")), moved(front)));
    EXPECT_TRUE(same(OuterOutline(Named(played, "bottom")), moved_in(bottom)));
}

}  // namespace
