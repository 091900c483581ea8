// The maker's view, rendered by Mesa: every cut contour as a thin line in a
// lighter shade of the material, and the box fitted to the window whatever
// its size.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "design/option_table.h"
#include "preview/solid_panels_gl.h"
#include "preview/solid_view.h"
#include "state/state.h"
#include "tests/gl/frame_capture.h"
#include "tests/gl/screen_geometry.h"
#include "tests/test_support.h"

namespace {

class MakerViewFrame : public ::testing::Test {
  protected:
    void SetUp() override {
        OpenPreviewWindow();
        RestoreStartState();
        SolidView = DefaultOptions(nullptr);
        SolidView.joints.joints = kJointsFinger;
        MakerView = true;
    }
    void TearDown() override {
        SolidView = DefaultOptions(nullptr);
        MakerView = false;
        RefreshSolidPanels();
        ResizePreviewWindow(400, 400);
    }
};

// The brightest pixel within one of q.
const unsigned char* Brightest(const Frame& f, ScreenPoint q) {
    const unsigned char* best = f.At(static_cast<int>(q.x), static_cast<int>(q.y));
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const unsigned char* p = f.At(static_cast<int>(q.x) + dx, static_cast<int>(q.y) + dy);
            if (p[0] + p[1] + p[2] > best[0] + best[1] + best[2]) best = p;
        }
    return best;
}

// A line's shade: the material's purple, blue above red above green,
// lightened well above the faces it is drawn on.
bool LineShade(const unsigned char* p) {
    return p[2] > p[0] && p[0] > p[1] && p[0] >= 90;
}

// Along the start box's front right edge the fingers of the front and of
// the right side take turns, 19 of them 0.5 long above a corner of 0.25:
// each boundary between two is a line across the edge, on the front and on
// the side, and between the lines lies the face.
TEST_F(MakerViewFrame, DrawsTheContoursAlongAFingerEdge) {
    const Frame f = RenderFrame();
    SaveFrame(f, "maker_view_default");
    const double s = FittedScale(CurrentSolidsKey());
    auto at = [&](double x, double y, double z) { return Project(s * x, s * y, s * z); };
    const double t = 0.25, half[3] = {2.5, 5, 2};
    int lines = 0, faces = 0;
    for (int i = 1; i < 19; ++i) {
        const double y = t + 0.5 * i - half[1];
        const ScreenPoint on_front = at(half[0] - t / 2, y, half[2]);
        const ScreenPoint on_side = at(half[0], y, half[2] - t / 2);
        lines += LineShade(Brightest(f, on_front)) + LineShade(Brightest(f, on_side));
        const ScreenPoint between = at(half[0] - t / 2, y + 0.25, half[2]);
        faces += LineShade(f.At(static_cast<int>(between.x), static_cast<int>(between.y)));
    }
    EXPECT_EQ(lines, 36) << "a line across the edge at every boundary, on both faces";
    EXPECT_LE(faces, 2) << "the face between them";
}

struct LitBox {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
};

LitBox LitExtent(const Frame& f) {
    LitBox b;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
            if (f.Lit(x, y)) {
                b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x);
                b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
            }
    return b;
}

// Boxes of 300 and of 30 mm, 3 mm thick with 3 mm fingers, fill most of the
// window alike and leave none of themselves outside it, turned any way, in
// a square window and in a wide one.
TEST_F(MakerViewFrame, FitsABoxOf300mmAndOneOf30mmToTheWindow) {
    const struct {
        const char* name;
        float width, height, depth;
    } boxes[] = {{"300mm", 300, 200, 200}, {"30mm", 30, 20, 20}};
    const struct { int width, height; } windows[] = {{400, 400}, {600, 400}, {300, 450}};
    for (const auto& w : windows) {
        ResizePreviewWindow(w.width, w.height);
        RenderFrame();  // the back buffer takes the window's new size at the first frame
        const int side = std::min(w.width, w.height);
        std::vector<LitBox> extents;
        for (const auto& b : boxes) {
            BoxWidth = b.width, BoxHeight = b.height, BoxDepth = b.depth;
            Thickness = 3.0f;
            SolidView.joints.finger = 3.0;
            for (float turn : {0.0f, 45.0f, 90.0f}) {
                ViewAngleY = -30.0f + turn;
                const Frame f = RenderFrame();
                if (turn == 0)
                    SaveFrame(f, std::string("maker_view_") + b.name + "_" +
                                     std::to_string(w.width) + "x" + std::to_string(w.height));
                const LitBox e = LitExtent(f);
                const std::string what = std::string(b.name) + " turned " + std::to_string(turn) +
                                         " in " + std::to_string(w.width) + " x " +
                                         std::to_string(w.height);
                EXPECT_GE(std::max(e.x1 - e.x0, e.y1 - e.y0), 0.7 * side) << what << ": fills";
                EXPECT_GE(e.x0, 2) << what;
                EXPECT_GE(e.y0, 2) << what;
                EXPECT_LE(e.x1, w.width - 3) << what;
                EXPECT_LE(e.y1, w.height - 3) << what;
                if (turn == 0) extents.push_back(e);
            }
        }
        // The two boxes have the same proportions: the same picture's size.
        EXPECT_NEAR(extents[0].x1 - extents[0].x0, extents[1].x1 - extents[1].x0, 6);
        EXPECT_NEAR(extents[0].y1 - extents[0].y0, extents[1].y1 - extents[1].y0, 6);
    }
}

}  // namespace
