#include <gtest/gtest.h>

#include "app/state.h"
#include "tests/test_support.h"

namespace {

struct SizingCase {
    const char* name;
    int mode;
    float width, height, depth, thickness;
    float front_w, front_h, side_w, top_d;
};

const SizingCase kSizingCases[] = {
    {"defaults_outside", kOutside, 5, 10, 4, 0.25f, 5, 9.5f, 3.5f, 4},
    {"defaults_inside", kInside, 5, 10, 4, 0.25f, 5.5f, 10, 4, 4.5f},
    // Thicker than half the height: negative panels, not clamped.
    {"thin_box_outside", kOutside, 5, 0.25f, 4, 2.0f, 5, -3.75f, 0, 4},
    {"tall_deep_outside", kOutside, 5, 20, 10, 0.25f, 5, 19.5f, 9.5f, 10},
};

void PrintTo(const SizingCase& c, std::ostream* os) {
    *os << c.name;
}

class PanelSizing : public ::testing::TestWithParam<SizingCase> {};

TEST_P(PanelSizing, DerivesTheSixSizes) {
    const SizingCase& c = GetParam();
    RestoreStartState();
    DimensionMode = c.mode;
    BoxWidth = c.width;
    BoxHeight = c.height;
    BoxDepth = c.depth;
    Thickness = c.thickness;
    ComputePanelSizes();
    EXPECT_FLOAT_EQ(FrontWidth, c.front_w);
    EXPECT_FLOAT_EQ(TopWidth, c.front_w);
    EXPECT_FLOAT_EQ(FrontHeight, c.front_h);
    EXPECT_FLOAT_EQ(SideHeight, c.front_h);
    EXPECT_FLOAT_EQ(SideWidth, c.side_w);
    EXPECT_FLOAT_EQ(TopDepth, c.top_d);
    // The construction: outside depth and height in terms of the panels.
    EXPECT_FLOAT_EQ(TopDepth, SideWidth + 2 * Thickness);
}

INSTANTIATE_TEST_SUITE_P(Cases, PanelSizing, ::testing::ValuesIn(kSizingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PanelSizingSums, AreFormedInDoubleAndStoredAsFloat) {
    RestoreStartState();
    BoxHeight = 1.0f;
    Thickness = 0.1f;  // not exact in float; the difference is rounded once
    ComputePanelSizes();
    EXPECT_EQ(FrontHeight, static_cast<float>(1.0 - 2.0 * static_cast<double>(0.1f)));
}

TEST(PanelSizingModes, UnknownModeKeepsEarlierSizes) {
    RestoreStartState();
    DimensionMode = 2;
    BoxWidth = 30.0f;
    ComputePanelSizes();
    EXPECT_FLOAT_EQ(FrontWidth, 5.0f);
    EXPECT_FLOAT_EQ(SideWidth, 3.5f);
}

TEST(PanelSizingTrace, WritesTheCaseLineOnlyWhenTracing) {
    RestoreStartState();
    struct {
        int mode, trace;
        const char* expected;
    } cases[] = {
        {kOutside, 1, "Case 0, dimensioned from outside the box\n"},
        {kInside, 1, "Case 1: dimensioned from inside the box\n"},
        {kOutside, 0, ""},
        {7, 1, ""},
    };
    for (const auto& c : cases) {
        DimensionMode = c.mode;
        DebugTrace = c.trace;
        testing::internal::CaptureStderr();
        ComputePanelSizes();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expected) << "mode " << c.mode;
    }
    DebugTrace = 0;
}

}  // namespace
