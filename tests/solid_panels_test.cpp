#include "preview/solid_panels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "app/state.h"
#include "design/option_table.h"
#include "preview/outline_triangles.h"
#include "preview/solid_view.h"
#include "tests/handmade_fingers.h"
#include "tests/test_support.h"

namespace {

const SolidBox kDefaultBox = {{5, 10, 4}, 0.25, 0};

double Area(const Outline& o) {
    return TwiceSignedArea(o) / 2;
}
// A comb: a bar along the bottom with teeth standing up from it, like the
// fingers along one edge.
Outline Comb(int teeth, double width, double bar, double tooth) {
    Outline o = {{0, 0}, {2 * teeth * width, 0}, {2 * teeth * width, bar}};
    for (int i = teeth - 1; i >= 0; --i) {
        const double x0 = 2 * i * width + width / 2, x1 = x0 + width;
        o.push_back({x1, bar});
        o.push_back({x1, bar + tooth});
        o.push_back({x0, bar + tooth});
        o.push_back({x0, bar});
    }
    o.push_back({0, bar});
    return o;
}

double TriangleArea(const std::vector<Point>& t, size_t i) {
    return ((t[i + 1].x - t[i].x) * (t[i + 2].y - t[i].y) -
            (t[i + 1].y - t[i].y) * (t[i + 2].x - t[i].x)) /
           2;
}

TEST(TriangulateOutline, CoversConcaveOutlinesExactlyCounterClockwise) {
    const Outline clockwise = [] {
        Outline o = Comb(3, 1, 1, 2);
        std::reverse(o.begin(), o.end());
        return o;
    }();
    for (const Outline& o : {Comb(1, 1, 1, 1), Comb(300, 0.1, 0.25, 0.25), clockwise}) {
        const std::vector<Point> t = TriangulateOutline(o);
        ASSERT_EQ(t.size() % 3, 0u);
        EXPECT_EQ(t.size() / 3, o.size() - 2) << "no corners added, none left out";
        double area = 0;
        for (size_t i = 0; i < t.size(); i += 3) {
            EXPECT_GE(TriangleArea(t, i), 0) << i;  // corners in a line may give slivers
            area += TriangleArea(t, i);
        }
        EXPECT_NEAR(area, std::fabs(Area(o)), 1e-9);
    }
}

TEST(TriangulateOutline, LeavesOutTooFewCorners) {
    EXPECT_TRUE(TriangulateOutline({}).empty());
    EXPECT_TRUE(TriangulateOutline({{0, 0}, {1, 1}}).empty());
}

TEST(SolidPoint, StandsEachFaceWhereItsPartSitsCentredOnTheOrigin) {
    const SolidBox exploded = {{5, 10, 4}, 0.25, 2};
    struct {
        int part;
        double u, v, depth;
        double want[3], exploded_want[3];
    } cases[] = {
        {kFront, 0, 0, 0, {-2.5, -5, 2}, {-2.5, -5, 2.5}},
        {kFront, 5, 10, 0.25, {2.5, 5, 1.75}, {2.5, 5, 2.25}},
        {kBack, 1, 2, 0, {-1.5, -3, -2}, {-1.5, -3, -2.5}},
        {kSide1, 1, 2, 0.25, {-2.25, -3, -1}, {-2.75, -3, -1}},
        {kSide2, 1, 2, 0, {2.5, -3, -1}, {3, -3, -1}},
        {kTop, 1, 3, 0, {-1.5, 5, 1}, {-1.5, 5.5, 1}},
        {kBottom, 1, 3, 0.25, {-1.5, -4.75, 1}, {-1.5, -5.25, 1}},
    };
    for (const auto& c : cases) {
        double p[3], q[3];
        SolidPoint(c.part, c.u, c.v, c.depth, kDefaultBox, p);
        SolidPoint(c.part, c.u, c.v, c.depth, exploded, q);
        for (int i = 0; i < 3; ++i) {
            EXPECT_DOUBLE_EQ(p[i], c.want[i]) << kParts[c.part].name << " axis " << i;
            EXPECT_DOUBLE_EQ(q[i], c.exploded_want[i]) << kParts[c.part].name << " axis " << i;
        }
    }
}

using Corner = std::tuple<float, float, float>;

Corner CornerOf(const SolidVertex& v) {
    return {v.position[0], v.position[1], v.position[2]};
}

// Sum over the triangles of the signed volumes they make with the origin:
// the enclosed volume when the surface is closed and faces outward.
double EnclosedVolume(const PanelSolid& s) {
    double six = 0;
    for (size_t i = 0; i < s.triangles.size(); i += 3) {
        const float* a = s.triangles[i].position;
        const float* b = s.triangles[i + 1].position;
        const float* c = s.triangles[i + 2].position;
        six += a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
               a[2] * (b[0] * c[1] - b[1] * c[0]);
    }
    return six / 6;
}

TEST(ExtrudePanel, MakesAClosedOutwardSolidOfTheOutlinesAreaTimesTheThickness) {
    for (int part = 0; part < kPartCount; ++part) {
        const PanelShape shape = {part, 3.5, 1.5, Comb(4, 0.25, 1, 0.5)};
        const PanelSolid s = ExtrudePanel(shape, kDefaultBox);
        ASSERT_EQ(s.part, part);
        ASSERT_EQ(s.triangles.size() % 3, 0u);
        EXPECT_NEAR(EnclosedVolume(s), Area(shape.outline) * 0.25, 1e-5) << kParts[part].name;

        // Closed and consistently wound: every edge runs once each way.
        std::map<std::pair<Corner, Corner>, int> edges;
        for (size_t i = 0; i < s.triangles.size(); i += 3)
            for (int k = 0; k < 3; ++k)
                ++edges[{CornerOf(s.triangles[i + k]), CornerOf(s.triangles[i + (k + 1) % 3])}];
        for (const auto& [edge, count] : edges) {
            EXPECT_EQ(count, 1);
            EXPECT_EQ(edges.count({edge.second, edge.first}), 1u);
        }

        // Each normal is a unit vector on the side the winding faces.
        for (size_t i = 0; i < s.triangles.size(); i += 3) {
            const float* a = s.triangles[i].position;
            const float* b = s.triangles[i + 1].position;
            const float* c = s.triangles[i + 2].position;
            const float* n = s.triangles[i].normal;
            const double cross[3] = {(b[1] - a[1]) * (c[2] - a[2]) - (b[2] - a[2]) * (c[1] - a[1]),
                                     (b[2] - a[2]) * (c[0] - a[0]) - (b[0] - a[0]) * (c[2] - a[2]),
                                     (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])};
            EXPECT_GT(cross[0] * n[0] + cross[1] * n[1] + cross[2] * n[2], 0);
            EXPECT_NEAR(std::hypot(n[0], n[1], n[2]), 1.0, 1e-6);
        }
    }
}

TEST(ExtrudePanel, AClockwiseOutlineMakesTheSameSolid) {
    PanelShape shape = {kSide2, 3.5, 1.5, Comb(4, 0.25, 1, 0.5)};
    const double volume = EnclosedVolume(ExtrudePanel(shape, kDefaultBox));
    std::reverse(shape.outline.begin(), shape.outline.end());
    EXPECT_NEAR(EnclosedVolume(ExtrudePanel(shape, kDefaultBox)), volume, 1e-6);
}

TEST(ExtrudePanel, ExplodingMovesThePanelOutwardAlongItsNormal) {
    const double outward[kPartCount][3] = {{0, 0, 1}, {0, 0, -1}, {-1, 0, 0},
                                           {1, 0, 0}, {0, 1, 0},  {0, -1, 0}};
    for (double f : {0.5, 3.0}) {
        const SolidBox exploded = {{5, 10, 4}, 0.25, f};
        for (int part = 0; part < kPartCount; ++part) {
            const PanelShape shape = {part, 3.5, 1.5, Comb(2, 0.25, 1, 0.5)};
            const PanelSolid a = ExtrudePanel(shape, kDefaultBox);
            const PanelSolid b = ExtrudePanel(shape, exploded);
            ASSERT_EQ(a.triangles.size(), b.triangles.size());
            for (size_t i = 0; i < a.triangles.size(); ++i)
                for (int k = 0; k < 3; ++k)
                    ASSERT_NEAR(b.triangles[i].position[k] - a.triangles[i].position[k],
                                outward[part][k] * f * 0.25, 1e-6)
                        << kParts[part].name;
        }
    }
}

TEST(ExtrudePanels, FollowThePreviewsOrderAndLeaveOutMissingParts) {
    const double size[3] = {5, 10, 4};
    std::vector<PanelShape> shapes = HandmadeFingerPanels(size, 0.25, 5);
    std::vector<PanelSolid> solids = ExtrudePanels(shapes, kDefaultBox);
    ASSERT_EQ(solids.size(), 6u);
    for (int i = 0; i < kPartCount; ++i) EXPECT_EQ(solids[i].part, kSolidDrawingOrder[i]);
    EXPECT_EQ(solids[2].part, kSide2) << "the right side comes third, as in the plain preview";

    shapes.erase(shapes.begin() + kTop);
    solids = ExtrudePanels(shapes, kDefaultBox);
    ASSERT_EQ(solids.size(), 5u);
    for (const PanelSolid& s : solids) EXPECT_NE(s.part, kTop);
}

// A finger-jointed face is cut into its core, corner squares and fingers:
// one large rectangle and small pieces, covering the outline exactly.
TEST(ExtrudePanel, CutsAJointedFaceIntoItsCoreAndSmallPieces) {
    const double size[3] = {5, 10, 4};
    for (const PanelShape& shape : HandmadeFingerPanels(size, 0.25, 7)) {
        const PanelSolid s = ExtrudePanel(shape, kDefaultBox);
        const float* outward = nullptr;
        double area = 0;
        int large = 0;
        for (size_t i = 0; i < s.triangles.size(); i += 3) {
            const SolidVertex* v = &s.triangles[i];
            if (!outward) outward = v->normal;  // the outer face comes first
            if (!std::equal(v->normal, v->normal + 3, outward)) continue;
            double low[3], high[3];
            for (int k = 0; k < 3; ++k) {
                low[k] = std::min({v[0].position[k], v[1].position[k], v[2].position[k]});
                high[k] = std::max({v[0].position[k], v[1].position[k], v[2].position[k]});
            }
            const int u = kParts[shape.part].u_axis, w = kParts[shape.part].v_axis;
            area += (high[u] - low[u]) * (high[w] - low[w]) / 2;  // right triangles
            if (std::min(high[u] - low[u], high[w] - low[w]) > 1.5) ++large;
        }
        EXPECT_NEAR(area, Area(shape.outline), 1e-4) << kParts[shape.part].name;
        EXPECT_EQ(large, 2) << kParts[shape.part].name << ": the core alone";
    }
}

// The handmade panels fill the box's walls exactly: their volumes add up to
// the shell's, and together they span the whole box.
TEST(ExtrudePanels, HandmadeFingersFillTheWallsOfTheBox) {
    const double size[3] = {5, 10, 4};
    const double t = 0.25;
    double volume = 0, low[3] = {1e9, 1e9, 1e9}, high[3] = {-1e9, -1e9, -1e9};
    for (const PanelSolid& s : ExtrudePanels(HandmadeFingerPanels(size, t, 7), kDefaultBox)) {
        volume += EnclosedVolume(s);
        for (const SolidVertex& v : s.triangles)
            for (int k = 0; k < 3; ++k) {
                low[k] = std::min(low[k], double(v.position[k]));
                high[k] = std::max(high[k], double(v.position[k]));
            }
    }
    EXPECT_NEAR(volume, 5 * 10 * 4 - (5 - 2 * t) * (10 - 2 * t) * (4 - 2 * t), 1e-4);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(low[k], -size[k] / 2, 1e-6);
        EXPECT_NEAR(high[k], size[k] / 2, 1e-6);
    }
}

class SolidsKeyTest : public ::testing::Test {
  protected:
    void SetUp() override { RestoreStartState(); }
    void TearDown() override { SolidView = DefaultOptions(nullptr); }
    // The preview of the start design, jointed or exploded.
    static void Show(int joints, float explode, bool open_top = false) {
        SolidView = DefaultOptions(nullptr);
        SolidView.joints.joints = joints;
        SolidView.joints.open_top = open_top;
        SolidView.explode = explode;
    }
};

TEST_F(SolidsKeyTest, PlainSlabsWantNoSolidsWhateverTheInputs) {
    EXPECT_FALSE(CurrentSolidsKey().wanted);
    BoxWidth = 9.0f;
    DimensionMode = kInside;
    EXPECT_FALSE(CurrentSolidsKey().wanted);
    EXPECT_TRUE(CurrentSolidsKey() == SolidsKey{});
}

TEST_F(SolidsKeyTest, ChangesWithEveryInputTheSolidsAreMadeOf) {
    Show(kJointsFinger, 0);
    const SolidsKey start = CurrentSolidsKey();
    EXPECT_TRUE(start.wanted);
    EXPECT_DOUBLE_EQ(SolidsDesign(start).finger, 0.5) << "twice the thickness";
    EXPECT_TRUE(CurrentSolidsKey() == start) << "the same inputs, the same solids";
    Alpha = 0.3f;
    MaterialWidth = 20.0f;
    ViewAngleY = 80.0f;
    EXPECT_TRUE(CurrentSolidsKey() == start) << "nothing the solids are made of";

    float* inputs[] = {&BoxWidth, &BoxHeight, &BoxDepth, &Thickness};
    for (float* input : inputs) {
        const float was = *input;
        *input = was + 0.5f;
        EXPECT_FALSE(CurrentSolidsKey() == start);
        *input = was;
    }
    Thickness = 0.3f;
    EXPECT_DOUBLE_EQ(SolidsDesign(CurrentSolidsKey()).finger, 2.0 * 0.3f)
        << "the default finger follows";
    Thickness = 0.25f;

    DimensionMode = kInside;
    const BoxDesign inside = SolidsDesign(CurrentSolidsKey());
    EXPECT_DOUBLE_EQ(inside.width, 5.5);
    EXPECT_DOUBLE_EQ(inside.height, 10.5);
    EXPECT_DOUBLE_EQ(inside.depth, 4.5);
    EXPECT_FALSE(CurrentSolidsKey() == start);
    SolidView.joints.open_top = true;
    EXPECT_DOUBLE_EQ(SolidsDesign(CurrentSolidsKey()).height, 10.25) << "an open box adds no top";
    SolidView.joints.open_top = false;
    DimensionMode = kOutside;

    SolidView.joints.finger = 0.8;
    EXPECT_DOUBLE_EQ(SolidsDesign(CurrentSolidsKey()).finger, 0.8);
    EXPECT_FALSE(CurrentSolidsKey() == start);
    Show(kJointsFinger, 0, true);
    EXPECT_FALSE(CurrentSolidsKey() == start);
    Show(kJointsFinger, 1);
    EXPECT_FALSE(CurrentSolidsKey() == start);
    // What the preview does not show is no reason to build it again.
    Show(kJointsFinger, 0);
    SolidView.joints.kerf = 0.01;
    SolidView.layout = kLayoutPack;
    SolidView.units = &kInches;
    EXPECT_TRUE(CurrentSolidsKey() == start);
}

TEST_F(SolidsKeyTest, ShapesAreTheJointedPanelsOrThePlainOnes) {
    Show(kJointsFinger, 0, true);
    std::vector<PanelShape> shapes;
    SolidBox box;
    std::string message;
    ASSERT_TRUE(SolidShapes(CurrentSolidsKey(), &shapes, &box, &message)) << message;
    EXPECT_EQ(shapes.size(), 5u) << "an open top";
    EXPECT_GT(shapes[0].outline.size(), 4u) << "fingers";

    Show(kJointsNone, 1);
    ASSERT_TRUE(SolidShapes(CurrentSolidsKey(), &shapes, &box, &message));
    ASSERT_EQ(shapes.size(), 6u);
    double volume = 0;
    for (const PanelSolid& s : ExtrudePanels(shapes, {{5, 10, 4}, 0.25, 0}))
        volume += EnclosedVolume(s);
    EXPECT_NEAR(volume, 5 * 10 * 4 - 4.5 * 9.5 * 3.5, 1e-4) << "plain panels fill the walls";
    EXPECT_DOUBLE_EQ(box.explode, 1.0);

    Thickness = 2.0f;  // a 4-unit box has no room inside two of them
    EXPECT_FALSE(SolidShapes(CurrentSolidsKey(), &shapes, &box, &message));
    EXPECT_FALSE(message.empty());
}

}  // namespace
