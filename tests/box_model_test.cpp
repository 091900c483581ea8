/*
 * Checks how the four box measures and the dimension mode become the six panel sizes. Each row of
 * a shared table runs twice: through the program's variables with ComputePanelSizes, and through
 * DerivePanelSizes on plain values, and the two must agree to the bit. The remaining tests cover
 * rounding, unknown modes, the trace line and the way options reach the inputs. The inputs, sizes
 * and DebugTrace are program-wide, so a test that depends on them restores the start state before
 * it sets its own values.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "design/option_table.h"
#include "state/state.h"
#include "tests/test_support.h"

namespace {

// The inputs of one case, then the expected sizes. Four are enough for six panels' worth, since
// the top shares the front's width and the sides share its height.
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

// GoogleTest finds this by argument-dependent lookup, so it has to stay in SizingCase's namespace;
// failures then show the name rather than raw bytes.
void PrintTo(const SizingCase& c, std::ostream* os) {
    *os << c.name;
}

// Gives the program the case's inputs and lets it derive the sizes.
void ComputeCase(const SizingCase& c) {
    DimensionMode = c.mode;
    BoxWidth = c.width;
    BoxHeight = c.height;
    BoxDepth = c.depth;
    Thickness = c.thickness;
    ComputePanelSizes();
}

class PanelSizing : public ::testing::TestWithParam<SizingCase> {};

TEST_P(PanelSizing, DerivesTheSixSizes) {
    const SizingCase& c = GetParam();
    RestoreStartState();
    ComputeCase(c);
    EXPECT_FLOAT_EQ(FrontWidth, c.front_w);
    EXPECT_FLOAT_EQ(TopWidth, c.front_w);
    EXPECT_FLOAT_EQ(FrontHeight, c.front_h);
    EXPECT_FLOAT_EQ(SideHeight, c.front_h);
    EXPECT_FLOAT_EQ(SideWidth, c.side_w);
    EXPECT_FLOAT_EQ(TopDepth, c.top_d);
    // The construction: outside depth and height in terms of the panels.
    EXPECT_FLOAT_EQ(TopDepth, SideWidth + 2 * Thickness);
}

// The pure derivation gives the frame's sizes to the bit, from plain values,
// with no trace line and no variable touched.
TEST_P(PanelSizing, TheDerivationAloneGivesTheSameSizesSilently) {
    const SizingCase& c = GetParam();
    RestoreStartState();
    const PanelSizeSet start = CurrentPanelSizes();
    const PanelSizeSet previous = {1, 2, 3, 4, 5, 6};
    DebugTrace = 1;
    testing::internal::CaptureStderr();
    const PanelSizeSet derived =
        DerivePanelSizes({c.width, c.height, c.depth, c.thickness, c.mode}, previous);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    DebugTrace = 0;
    const PanelSizeSet untouched = CurrentPanelSizes();
    // Comparing bytes is stricter than EXPECT_FLOAT_EQ, which lets neighbouring floats pass.
    EXPECT_EQ(memcmp(&untouched, &start, sizeof start), 0);

    // Has to come after the check above, because this is the step that does change the program's
    // variables.
    ComputeCase(c);
    const PanelSizeSet computed = CurrentPanelSizes();
    EXPECT_EQ(memcmp(&derived, &computed, sizeof derived), 0);
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PanelSizing, ::testing::ValuesIn(kSizingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PanelSizingSums, AreFormedInDoubleAndStoredAsFloat) {
    RestoreStartState();
    BoxHeight = 1.0f;
    Thickness = 0.1f;  // not exact in float; the difference is rounded once
    ComputePanelSizes();
    EXPECT_EQ(FrontHeight, static_cast<float>(1.0 - 2.0 * static_cast<double>(0.1f)));
}

TEST(PanelSizingModes, AnUnknownModeDerivesThePreviousSizes) {
    const PanelSizeSet previous = {1, 2, 3, 4, 5, 6};
    // Mode 2 is neither kOutside nor kInside.
    const PanelSizeSet derived = DerivePanelSizes({30, 10, 4, 0.25f, 2}, previous);
    EXPECT_EQ(memcmp(&derived, &previous, sizeof previous), 0);
}

TEST(PanelSizingModes, UnknownModeKeepsEarlierSizes) {
    RestoreStartState();
    DimensionMode = 2;
    BoxWidth = 30.0f;
    ComputePanelSizes();
    // These are the sizes of the start box, 5 and 4 - 0.5, not those of the width of 30 just set.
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

TEST(BoxInputs, ApplyingOptionsSetsThemAndTheStartOptionsFollow) {
    RestoreStartState();
    // Each value set below differs from its start value, so an input that was not applied would
    // show.
    ExportOptions o = DefaultOptions(nullptr);
    o.dimension_mode = kInside;
    o.width = 7;
    o.height = 3;
    o.depth = 2;
    o.thickness = 0.5f;
    o.sheet_width = 20;
    o.sheet_length = 30;
    ApplyBoxInputs(o);
    EXPECT_EQ(BoxWidth, 7);
    EXPECT_EQ(BoxHeight, 3);
    EXPECT_EQ(BoxDepth, 2);
    EXPECT_EQ(Thickness, 0.5f);
    EXPECT_EQ(DimensionMode, kInside);
    EXPECT_EQ(MaterialWidth, 20);
    EXPECT_EQ(MaterialLength, 30);
    // The start options follow the program's inputs rather than a copy of them.
    EXPECT_EQ(StartExportOptions().width, 7);
    RestoreStartState();
}

}  // namespace
