/*
 * Checks how a mouse drag turns and scales the view. Each test resets the shared view state,
 * presses a button mask at one point and drags to another. The press records the position that the
 * drag measures its movement from, so it has to come first.
 */
#include "preview/drag.h"

#include <gtest/gtest.h>

#include "state/state.h"
#include "tests/test_support.h"

namespace {

struct DragCase {
    const char* name;
    int held;  // masks pressed at (100, 100)
    float start_scale;
    int to_x, to_y;
    // The angles are changes from the start view; scale is the final value.
    float d_angle_x, d_angle_y, scale;
};

void PrintTo(const DragCase& c, std::ostream* os) {
    *os << c.name;
}

// Moving 10 right and 5 up adds -5 to angle x and 10 to angle y, or (10 + 5) * 0.005 = 0.075 to
// the scale. In middle_floor, 0.06 - 0.05 would leave 0.01, so 0.05 holds.
const DragCase kDrags[] = {
    {"left_turns", kLeftMask, 1.0f, 110, 95, -5, 10, 1.0f},
    {"middle_scales", kMiddleMask, 1.0f, 110, 95, 0, 0, 1.075f},
    {"middle_floor", kMiddleMask, 0.06f, 100, 110, 0, 0, 0.05f},
    {"right_and_down_cancel", kMiddleMask, 1.0f, 110, 110, 0, 0, 1.0f},
    {"left_and_middle_both", kLeftMask | kMiddleMask, 1.0f, 110, 95, -5, 10, 1.075f},
    {"right_alone_nothing", kRightMask, 1.0f, 110, 95, 0, 0, 1.0f},
    {"unknown_button_nothing", 0, 1.0f, 110, 95, 0, 0, 1.0f},
};

class Drag : public ::testing::TestWithParam<DragCase> {};

TEST_P(Drag, ChangesTheViewAndRecordsThePosition) {
    const DragCase& c = GetParam();
    RestoreStartState();
    ViewScale = c.start_scale;
    PressButton(c.held, 100, 100);
    EXPECT_EQ(PressedButtons, c.held);
    DragTo(c.to_x, c.to_y);
    EXPECT_FLOAT_EQ(ViewAngleX, 15.0f + c.d_angle_x);
    EXPECT_FLOAT_EQ(ViewAngleY, -30.0f + c.d_angle_y);
    EXPECT_FLOAT_EQ(ViewScale, c.scale);
    EXPECT_EQ(LastMouseX, c.to_x);
    EXPECT_EQ(LastMouseY, c.to_y);
}

INSTANTIATE_TEST_SUITE_P(Cases, Drag, ::testing::ValuesIn(kDrags),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DragButtons, ReleasingOneOfTwoKeepsTheOtherAndThePosition) {
    RestoreStartState();
    PressButton(kLeftMask, 10, 20);
    PressButton(kMiddleMask, 30, 40);
    DragTo(35, 45);
    ReleaseButton(kLeftMask);
    EXPECT_EQ(PressedButtons, kMiddleMask);
    EXPECT_EQ(LastMouseX, 35);
    EXPECT_EQ(LastMouseY, 45);
    // A new press starts afresh: no movement between drags is applied.
    PressButton(kLeftMask, 300, 300);
    // Measured from the old x of 35, this drag would turn the view by 265.
    const float before = ViewAngleY;
    DragTo(300, 300);
    EXPECT_FLOAT_EQ(ViewAngleY, before);
}

TEST(DragAngles, StayWithinOneTurn) {
    RestoreStartState();
    ViewAngleY = 350.0f;
    PressButton(kLeftMask, 0, 0);
    DragTo(25, -400);
    // 350 + 25 = 375 wraps to 15, and 15 - 400 = -385 to -25, keeping its sign.
    EXPECT_FLOAT_EQ(ViewAngleY, 15.0f);
    EXPECT_FLOAT_EQ(ViewAngleX, -25.0f);
}

}  // namespace
