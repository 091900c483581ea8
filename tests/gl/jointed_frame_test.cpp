// The preview with finger-jointed panels, rendered by Mesa: the same box
// seen from outside, the fingers along its edges, and the panels apart when
// exploded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "design/option_table.h"
#include "preview/solid_panels_gl.h"
#include "preview/solid_view.h"
#include "state/state.h"
#include "tests/gl/frame_capture.h"
#include "tests/gl/screen_geometry.h"
#include "tests/test_support.h"

namespace {

constexpr double kThickness = 0.25;  // of the default box

using Pixel = ScreenPoint;

std::vector<Pixel> BoxCorners() {
    std::vector<Pixel> corners;
    for (int i = 0; i < 8; ++i)
        corners.push_back(Project(i & 1 ? 2.5 : -2.5, i & 2 ? 5 : -5, i & 4 ? 2 : -2));
    return corners;
}

double DistanceToSegment(Pixel q, Pixel a, Pixel b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    double s = ((q.x - a.x) * dx + (q.y - a.y) * dy) / (dx * dx + dy * dy);
    s = std::max(0.0, std::min(1.0, s));
    return std::hypot(q.x - a.x - s * dx, q.y - a.y - s * dy);
}

// Distance on screen from the nearest of the box's twelve edges.
double DistanceToAnEdge(Pixel q) {
    const std::vector<Pixel> c = BoxCorners();
    double d = 1e9;
    for (int i = 0; i < 8; ++i)
        for (int bit : {1, 2, 4})
            if (!(i & bit)) d = std::min(d, DistanceToSegment(q, c[i], c[i | bit]));
    return d;
}

int ColourDifference(const Frame& a, const Frame& b, int x, int y) {
    int d = 0;
    for (int k = 0; k < 3; ++k) d += std::abs(a.At(x, y)[k] - b.At(x, y)[k]);
    return d;
}

void ShowFingers(float explode) {
    SolidView = DefaultOptions(nullptr);
    SolidView.joints.joints = kJointsFinger;
    SolidView.explode = explode;
}

class JointedFrame : public ::testing::Test {
  protected:
    void SetUp() override {
        OpenPreviewWindow();
        RestoreStartState();
    }
    void TearDown() override {
        SolidView = DefaultOptions(nullptr);
        RefreshSolidPanels();
    }
};

TEST_F(JointedFrame, FillsTheBoxsOutlineAndNothingElse) {
    ShowFingers(0);
    const Frame f = RenderFrame();
    SaveFrame(f, "jointed_default");
    const std::vector<Pixel> hull = ConvexHull(BoxCorners());
    const OutlineFit fit = FitToOutline(f, hull, 2);
    EXPECT_EQ(fit.lit_outside, 0);
    EXPECT_EQ(fit.dark_inside, 0);
    const unsigned char* centre = f.At(200, 200);  // the same translucent purple
    EXPECT_GT(centre[2], centre[0]);
    EXPECT_GT(centre[0], centre[1]);
    EXPECT_LT(centre[2], 200);
}

// The faces look as the plain slabs do; only along the box's edges, where
// the fingers and gaps are, does the picture change.
TEST_F(JointedFrame, DiffersFromThePlainSlabsOnlyAlongTheEdges) {
    const Frame plain = RenderFrame();
    ShowFingers(0);
    const Frame jointed = RenderFrame();
    const double band = 1.5 * kThickness * kPixelsPerUnit + 3;  // fingers, plain overhang, pixels
    int along_edges = 0, elsewhere = 0;
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 400; ++x) {
            const int d = ColourDifference(plain, jointed, x, y);
            const double from_edge = DistanceToAnEdge({x + 0.5, y + 0.5});
            if (from_edge <= band && d > 24) ++along_edges;
            if (from_edge > band && d > 6) ++elsewhere;
        }
    }
    EXPECT_GT(along_edges, 500);
    EXPECT_EQ(elsewhere, 0);
}

// Dark pixels inside the outline of all that is lit.
int GapsInside(const Frame& f) {
    std::vector<Pixel> lit;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
            if (f.Lit(x, y)) lit.push_back({x + 0.5, y + 0.5});
    return FitToOutline(f, ConvexHull(lit), 2).dark_inside;
}

TEST_F(JointedFrame, ExplodedPanelsShowTheBackgroundBetweenThem) {
    for (float explode : {0.0f, 2.0f}) {
        ShowFingers(explode);
        const Frame f = RenderFrame();
        SaveFrame(f, explode ? "jointed_exploded" : "jointed_assembled");
        const int dark_inside = GapsInside(f);
        if (explode == 0)
            EXPECT_EQ(dark_inside, 0);
        else
            EXPECT_GT(dark_inside, 100);
    }
}

// Without its top the box is the same from outside, and fainter where the
// top was: one panel fewer over the pixels it covered.
TEST_F(JointedFrame, AnOpenTopLeavesOutTheTopPanel) {
    ShowFingers(0);
    const Frame closed = RenderFrame();
    SolidView.joints.open_top = true;
    const Frame open = RenderFrame();
    SaveFrame(open, "jointed_open_top");
    EXPECT_EQ(FitToOutline(open, ConvexHull(BoxCorners()), 2).lit_outside, 0);
    const Pixel top = Project(0, 5, 0);  // the middle of the top face
    const int x = static_cast<int>(top.x), y = static_cast<int>(top.y);
    const unsigned char* a = closed.At(x, y);
    const unsigned char* b = open.At(x, y);
    EXPECT_LT(b[0] + b[1] + b[2], a[0] + a[1] + a[2]) << x << "," << y;
}

// The highest row with anything lit, from the top of the frame.
int TopLitRow(const Frame& f) {
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
            if (f.Lit(x, y)) return y;
    return f.height;
}

// A flat lid closes the box as its top did; a cap reaches round the walls'
// top, its play and thickness beyond them; exploded, a lid comes up off the
// box by its height for each thickness the parts move apart.
TEST_F(JointedFrame, ALidClosesTheBoxAndLiftsOffWhenExploded) {
    ShowFingers(0);
    SolidView.joints.lid = kLidFlat;
    const Frame flat = RenderFrame();
    SaveFrame(flat, "jointed_flat_lid");
    const OutlineFit fit = FitToOutline(flat, ConvexHull(BoxCorners()), 2);
    EXPECT_EQ(fit.lit_outside, 0);
    EXPECT_EQ(fit.dark_inside, 0);

    SolidView.joints.lid = kLidCap;
    const Frame cap = RenderFrame();
    SaveFrame(cap, "jointed_cap");
    const double out = kThickness + 0.008 / 2, r = 3 * kThickness;
    std::vector<Pixel> with_cap = BoxCorners();
    for (int i = 0; i < 8; ++i)
        with_cap.push_back(
            Project(i & 1 ? 2.5 + out : -2.5 - out, i & 2 ? 5 : 5 - r, i & 4 ? 2 + out : -2 - out));
    EXPECT_EQ(FitToOutline(cap, ConvexHull(with_cap), 2).lit_outside, 0);
    EXPECT_GT(FitToOutline(cap, ConvexHull(BoxCorners()), 0).lit_outside, 100);

    for (int lid : {kLidFlat, kLidCap}) {
        ShowFingers(2);
        SolidView.joints.open_top = true;
        const int open = TopLitRow(RenderFrame());
        SolidView.joints.lid = lid;
        const Frame lifted = RenderFrame();
        SaveFrame(lifted, lid == kLidFlat ? "jointed_flat_lid_exploded" : "jointed_cap_exploded");
        // Up by at least its height twice over, the view's tilt aside.
        EXPECT_LT(TopLitRow(lifted), open - 2 * r * 0.9 * kPixelsPerUnit) << lid;
        EXPECT_GT(GapsInside(lifted), 100);
    }
}

TEST_F(JointedFrame, PlainPanelsComeApartTooWhenExploded) {
    EXPECT_EQ(GapsInside(RenderFrame()), 0);
    SolidView = DefaultOptions(nullptr);
    SolidView.explode = 2.0f;
    EXPECT_GT(GapsInside(RenderFrame()), 100);
}

// The spinners write the inputs; the next frame follows them.
TEST_F(JointedFrame, FollowsTheInputsAtTheNextFrame) {
    ShowFingers(0);
    RenderFrame();  // the axes take the normal the last frame left
    const Frame before = RenderFrame();
    BoxWidth = 8.0f;
    const Frame wider = RenderFrame();
    SaveFrame(wider, "jointed_wider");
    std::vector<Pixel> corners;
    for (int i = 0; i < 8; ++i)
        corners.push_back(Project(i & 1 ? 4 : -4, i & 2 ? 5 : -5, i & 4 ? 2 : -2));
    const OutlineFit fit = FitToOutline(wider, ConvexHull(corners), 2);
    EXPECT_EQ(fit.lit_outside, 0);
    EXPECT_EQ(fit.dark_inside, 0);
    BoxWidth = 5.0f;
    EXPECT_EQ(RenderFrame().rgb, before.rgb);
}

// A divider across the width of an open tray is drawn where it stands,
// with its tabs in the slots of the bottom, the front and the back, and
// nothing else of the picture changes: but for a few pixels on the seams of
// the faces cut anew around the slots, where a translucent surface is
// blended once more or once less.
TEST_F(JointedFrame, DrawsADividerWhereItStands) {
    ShowFingers(0);
    SolidView.joints.open_top = true;
    const Frame tray = RenderFrame();
    SolidView.dividers.count_x = 1;
    const Frame divided = RenderFrame();
    SaveFrame(divided, "jointed_tray_divided");
    // The divider's slab, from the bottom's outer face to the walls' top
    // edge and from the back's outer face to the front's.
    std::vector<Pixel> slab;
    for (int i = 0; i < 8; ++i)
        slab.push_back(
            Project(i & 1 ? kThickness / 2 : -kThickness / 2, i & 2 ? 5 : -5, i & 4 ? 2 : -2));
    const std::vector<Pixel> hull = ConvexHull(slab);
    int inside = 0, outside = 0;
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 400; ++x) {
            if (ColourDifference(tray, divided, x, y) <= 6) continue;
            if (InsideBy(hull, {x + 0.5, y + 0.5}) >= -2)
                ++inside;
            else
                ++outside;
        }
    }
    EXPECT_GT(inside, 500);
    EXPECT_LT(outside, inside / 100);
}

// A box whose edges cannot take fingers is shown as plain slabs, and said
// once, not on every frame.
TEST_F(JointedFrame, FallsBackToThePlainSlabsWhenFingersCannotBeCut) {
    BoxHeight = 0.25f;
    Thickness = 2.0f;
    const Frame plain = RenderFrame();
    ShowFingers(0);
    testing::internal::CaptureStderr();
    const Frame first = RenderFrame();
    const Frame second = RenderFrame();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(first.rgb, plain.rgb);
    EXPECT_EQ(second.rgb, plain.rgb);
    EXPECT_NE(said.find("the preview shows plain panels\n"), std::string::npos) << said;
    EXPECT_EQ(said.find("plain panels"), said.rfind("plain panels")) << said;
}

}  // namespace
