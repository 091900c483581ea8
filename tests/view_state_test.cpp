/*
 * Checks what a view reset restores and how auto-rotation moves the view angles. Everything under
 * test is global state, so each test that uses it calls RestoreStartState first.
 * AdvanceAutoRotation adds to the angles in place, and they have to stay within one turn for its
 * small steps to keep counting.
 */
#include <gtest/gtest.h>

#include "state/state.h"
#include "tests/test_support.h"

namespace {

TEST(ResetViewState, RestoresTheViewAndKeepsTheBox) {
    RestoreStartState();
    BoxWidth = 8.0f;
    Alpha = 0.3f;
    AutoRotate = 0;
    DebugTrace = 1;
    AxesOn = 0;
    ProjectionMode = kPerspective;
    FogDepthCue = 1;
    DimensionMode = kInside;
    PressedButtons = kLeftMask | kRightMask;
    LastMouseX = 17;
    RotationMatrix[1] = 0.5f;
    ScaleOffset = 2.0f;

    ResetViewState();

    EXPECT_EQ(DebugTrace, 0);
    EXPECT_EQ(AxesOn, 1);
    EXPECT_EQ(FogDepthCue, 0);
    EXPECT_EQ(ProjectionMode, kOrthographic);
    EXPECT_EQ(DimensionMode, kOutside);
    EXPECT_EQ(PressedButtons, 0);
    EXPECT_FLOAT_EQ(ViewScale, 1.0f);
    EXPECT_FLOAT_EQ(ViewAngleX, 15.0f);
    EXPECT_FLOAT_EQ(ViewAngleY, -30.0f);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(RotationMatrix[i], (i % 5 == 0) ? 1.0f : 0.0f) << i;
    EXPECT_EQ(ScaleOffset, 0.0f);
    // -4 is minus half the BoxWidth of 8 set above, while -5 and 2 are half the start box's
    // extents of 10 and 4.
    EXPECT_FLOAT_EQ(TranslateXY[0], -4.0f);
    EXPECT_FLOAT_EQ(TranslateXY[1], -5.0f);
    EXPECT_FLOAT_EQ(TranslateZ, 2.0f);
    // Left alone by a reset.
    EXPECT_FLOAT_EQ(BoxWidth, 8.0f);
    EXPECT_FLOAT_EQ(Alpha, 0.3f);
    EXPECT_EQ(AutoRotate, 0);
    EXPECT_EQ(LastMouseX, 17);
}

TEST(AutoRotation, StepsTheAnglesOnlyWhenOn) {
    RestoreStartState();
    AdvanceAutoRotation();
    EXPECT_FLOAT_EQ(ViewAngleY, -29.9f);
    EXPECT_FLOAT_EQ(ViewAngleX, 15.01f);
    AutoRotate = 0;
    AdvanceAutoRotation();
    EXPECT_FLOAT_EQ(ViewAngleY, -29.9f);
    EXPECT_FLOAT_EQ(ViewAngleX, 15.01f);
}

// Unwrapped, 0.1 degree steps vanish once the angle nears 2^21 degrees.
TEST(AutoRotation, KeepsTurningFromALargeAngle) {
    RestoreStartState();
    // Floats near 4.0e6 are 0.25 apart, so adding 0.1 would round straight back. Taking off 11111
    // whole turns leaves about 40, where the step registers.
    ViewAngleY = 4.0e6f;
    ViewAngleX = 4.0e6f;
    AdvanceAutoRotation();
    EXPECT_GT(ViewAngleY, -360.0f);
    EXPECT_LT(ViewAngleY, 360.0f);
    // Sampled after the first step, which has already made the large jump down; from about 40, the
    // next 100 steps add 10 and 1 degrees without wrapping again.
    const float before_y = ViewAngleY;
    const float before_x = ViewAngleX;
    for (int i = 0; i < 100; ++i) AdvanceAutoRotation();
    EXPECT_NEAR(ViewAngleY - before_y, 10.0f, 1e-3f);
    EXPECT_NEAR(ViewAngleX - before_x, 1.0f, 1e-3f);
}

// The sign is kept, so results lie between -360 and 360, both excluded: -370 becomes -10, not 350.
TEST(WrapAngle, KeepsTheAngleWithinOneTurn) {
    struct {
        float in, out;
    } cases[] = {{0, 0}, {359.5f, 359.5f}, {360, 0}, {725, 5}, {-30, -30}, {-370, -10}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(WrapAngle(c.in), c.out) << c.in;
}

}  // namespace
