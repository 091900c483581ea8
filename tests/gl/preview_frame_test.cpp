// What a person sees in the preview window, rendered by Mesa and compared
// with geometry worked out here independently of the drawing code.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/frame_pacer.h"
#include "app/lifecycle.h"
#include "preview/preview.h"
#include "state/state.h"
#include "tests/gl/frame_capture.h"
#include "tests/gl/screen_geometry.h"
#include "tests/test_support.h"

namespace {

using Point = ScreenPoint;

int CountLit(const Frame& f) {
    int n = 0;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) n += f.Lit(x, y);
    return n;
}

long Brightness(const Frame& f) {
    long sum = 0;
    for (unsigned char c : f.rgb) sum += c;
    return sum;
}

Point LitCentroid(const Frame& f) {
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
            if (f.Lit(x, y)) sx += x, sy += y, ++n;
    return {sx / n, sy / n};
}

// The farthest lit pixel from the window's centre.
double LitReach(const Frame& f) {
    double reach = 0;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
            if (f.Lit(x, y)) reach = std::max(reach, std::hypot(x + 0.5 - 200, y + 0.5 - 200));
    return reach;
}

// Axes of 1.5 with letters up to 1.8 (and 0.075 across), drawn 3 pixels wide.
const double kAxesReach = 1.9 * kPixelsPerUnit + 3;

class PreviewFrame : public ::testing::Test {
  protected:
    void SetUp() override {
        OpenPreviewWindow();
        RestoreStartState();
    }
};

TEST_F(PreviewFrame, DefaultBoxFillsItsProjectedOutlineAndNothingElse) {
    std::vector<Point> corners;
    for (int i = 0; i < 8; ++i)
        corners.push_back(Project(i & 1 ? 2.625 : -2.625, i & 2 ? 5 : -5, i & 4 ? 2 : -2));
    const std::vector<Point> hull = ConvexHull(corners);

    const Frame f = RenderFrame();
    SaveFrame(f, "preview_default");
    ASSERT_EQ(f.width, 400);
    ASSERT_EQ(f.height, 400);
    const OutlineFit fit = FitToOutline(f, hull, 2);
    EXPECT_EQ(fit.lit_outside, 0);
    EXPECT_EQ(fit.dark_inside, 0);
    // Translucent purple: blue above red above green, and not saturated.
    const unsigned char* centre = f.At(200, 200);
    EXPECT_GT(centre[2], centre[0]);
    EXPECT_GT(centre[0], centre[1]);
    EXPECT_LT(centre[2], 200);
}

TEST_F(PreviewFrame, AxesAreLitByThePanelMaterialNotOrange) {
    Alpha = 0.0f;  // invisible panels leave only the axes
    const Frame f = RenderFrame();
    SaveFrame(f, "preview_axes_only");
    EXPECT_GT(CountLit(f), 100);
    EXPECT_LE(LitReach(f), kAxesReach);
    for (int y = 0; y < f.height; ++y) {
        for (int x = 0; x < f.width; ++x) {
            const unsigned char* p = f.At(x, y);
            const bool orange = p[0] > 200 && p[1] > 90 && p[1] < 170 && p[2] < 60;
            ASSERT_FALSE(orange) << x << "," << y;
        }
    }
}

TEST_F(PreviewFrame, AxesSwitchOffAloneAndPanelsCanBeInvisible) {
    const Frame with_axes = RenderFrame();
    AxesOn = 0;
    const Frame without = RenderFrame();
    int changed = 0;
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 400; ++x) {
            if (!std::equal(with_axes.At(x, y), with_axes.At(x, y) + 3, without.At(x, y))) {
                ++changed;
                EXPECT_LE(std::hypot(x + 0.5 - 200, y + 0.5 - 200), kAxesReach) << x << "," << y;
            }
        }
    }
    EXPECT_GT(changed, 50);
    Alpha = 0.0f;
    EXPECT_EQ(CountLit(RenderFrame()), 0);
}

// Over black, fainter panels leave a darker picture.
TEST_F(PreviewFrame, AlphaIsThePanelsOpacity) {
    const long default_alpha = Brightness(RenderFrame());
    Alpha = 0.2f;
    EXPECT_LT(Brightness(RenderFrame()), default_alpha);
}

TEST_F(PreviewFrame, PerspectiveShowsTheBoxSmallerThanOrthographic) {
    const Frame ortho = RenderFrame();
    for (int mode : {kPerspective, 5}) {
        ProjectionMode = mode;
        const Frame persp = RenderFrame();
        EXPECT_NE(persp.rgb, ortho.rgb) << mode;
        EXPECT_LT(CountLit(persp), CountLit(ortho)) << mode;
    }
}

TEST_F(PreviewFrame, FogDimsThePanelsButNeverTheAxes) {
    const Frame clear = RenderFrame();
    FogDepthCue = 1;
    const Frame fogged = RenderFrame();
    EXPECT_LT(Brightness(fogged), Brightness(clear));
    EXPECT_FALSE(glIsEnabled(GL_FOG)) << "fog must end with the frame";
    FogDepthCue = 2;  // only exactly 1 means fog
    EXPECT_EQ(RenderFrame().rgb, clear.rgb);

    Alpha = 0.0f;
    FogDepthCue = 0;
    const Frame axes_clear = RenderFrame();
    FogDepthCue = 1;
    EXPECT_EQ(RenderFrame().rgb, axes_clear.rgb);
}

TEST_F(PreviewFrame, SecondScaleStopsAtItsFloor) {
    ScaleOffset = -0.95f;
    const Frame floor = RenderFrame();
    EXPECT_GT(CountLit(floor), 0);
    for (float offset : {-0.96f, -2.0f}) {
        ScaleOffset = offset;
        EXPECT_EQ(RenderFrame().rgb, floor.rgb) << offset;
    }
    ScaleOffset = -0.5f;
    EXPECT_GT(CountLit(RenderFrame()), CountLit(floor));
}

TEST_F(PreviewFrame, TransControlsMoveTheModelOnScreen) {
    const Point start = LitCentroid(RenderFrame());
    TranslateXY[0] += 2.0f;  // right
    TranslateXY[1] += 1.0f;  // up
    const Point moved = LitCentroid(RenderFrame());
    EXPECT_NEAR(moved.x - start.x, 2.0 * kPixelsPerUnit, 1.0);
    EXPECT_NEAR(moved.y - start.y, -1.0 * kPixelsPerUnit, 1.0);

    RestoreStartState();
    ProjectionMode = kPerspective;
    const int near_area = CountLit(RenderFrame());
    TranslateZ += 5.0f;  // dragged up: away from the viewer
    EXPECT_LT(CountLit(RenderFrame()), near_area);
}

TEST_F(PreviewFrame, NegativePanelSizesDrawWithoutError) {
    BoxHeight = 0.25f;
    Thickness = 2.0f;
    while (glGetError() != GL_NO_ERROR) {
    }
    const Frame f = RenderFrame();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_GT(CountLit(f), 1000);
    EXPECT_FLOAT_EQ(FrontHeight, -3.75f);
}

TEST_F(PreviewFrame, ViewportIsTheCentredSquareOfTheWindow) {
    struct {
        int w, h, x, y, side;
    } cases[] = {{600, 400, 100, 0, 400},
                 {400, 600, 0, 100, 400},
                 {401, 400, 0, 0, 400},
                 {400, 403, 0, 1, 400},
                 {400, 400, 0, 0, 400}};
    for (const auto& c : cases) {
        ResizePreviewWindow(c.w, c.h);
        ASSERT_EQ(glutGet(GLUT_WINDOW_WIDTH), c.w);
        RenderFrame();
        GLint v[4];
        glGetIntegerv(GL_VIEWPORT, v);
        EXPECT_EQ(v[0], c.x) << c.w << "x" << c.h;
        EXPECT_EQ(v[1], c.y) << c.w << "x" << c.h;
        EXPECT_EQ(v[2], c.side) << c.w << "x" << c.h;
        EXPECT_EQ(v[3], c.side) << c.w << "x" << c.h;
    }
}

TEST_F(PreviewFrame, TraceOfOneFrameWithDebugOn) {
    DebugTrace = 1;
    testing::internal::CaptureStderr();
    RenderFrame();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Display\n"
              "Case 0, dimensioned from outside the box\n"
              "width = 5.000000 height = 10.000000 thicknes = 0.250000 depth = 4.000000");
    DebugTrace = 0;
    testing::internal::CaptureStderr();
    RenderFrame();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

int FramesAskedFor = 0;
void CountFrame() {
    ++FramesAskedFor;
}

// Runs one pass of the event loop with a counting display callback; the idle
// step is made due first.
int FramesAfter(void (*step)()) {
    NextFrameDue = 0.0;
    glutSetWindow(MainWindowId);
    glutDisplayFunc(CountFrame);
    FramesAskedFor = 0;
    for (int i = 0; i < 5; ++i) glutMainLoopEvent();  // settle anything pending
    FramesAskedFor = 0;
    step();
    glutMainLoopEvent();
    glutDisplayFunc(Display);
    return FramesAskedFor;
}

TEST_F(PreviewFrame, IdleAndResetAlwaysAskForAFrame) {
    EXPECT_EQ(FramesAfter([] {}), 0);
    EXPECT_EQ(FramesAfter(IdleStep), 1);
    EXPECT_FLOAT_EQ(ViewAngleY, -29.9f);
    AutoRotate = 0;
    EXPECT_EQ(FramesAfter(IdleStep), 1);
    EXPECT_FLOAT_EQ(ViewAngleY, -29.9f);
    EXPECT_EQ(FramesAfter(ResetState), 1);
    EXPECT_FLOAT_EQ(ViewAngleY, -30.0f);
}

// Between two due steps an idle pass only waits: no turn and no frame.
TEST_F(PreviewFrame, AnIdlePassBeforeTheStepIsDueDrawsNothing) {
    EXPECT_EQ(FramesAfter(IdleStep), 1);
    const float turned = ViewAngleY;
    glutDisplayFunc(CountFrame);
    FramesAskedFor = 0;
    // Put the next step well ahead, so a test process held up for a frame
    // period under load does not find it due; the period itself is the
    // pacer's unit tests' to check.
    NextFrameDue = MonotonicSeconds() + 0.1;
    IdleStep();  // not due: waits for input or the step, then returns
    glutMainLoopEvent();
    glutDisplayFunc(Display);
    EXPECT_EQ(FramesAskedFor, 0);
    EXPECT_EQ(ViewAngleY, turned);
    // How long the wait takes is measured by bench/frame_bench.
}

}  // namespace
