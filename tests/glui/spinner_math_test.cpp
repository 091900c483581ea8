// The spinners' limits, the text a person types, and the arrows' step.
#include "glui/spinner_math.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

const SpinnerLimits kWidthLimits{true, 0.25f, 48.0f};

struct ClampCase {
    float in;
    float out;
};

TEST(ClampToLimits, ReplacesValuesBeyondALimitByThatLimit) {
    const ClampCase cases[] = {
        {100.0f, 48.0f}, {48.0f, 48.0f}, {48.001f, 48.0f}, {0.0f, 0.25f},
        {-3.0f, 0.25f},  {0.25f, 0.25f}, {7.5f, 7.5f},
    };
    for (const ClampCase& c : cases) {
        EXPECT_EQ(ClampToLimits(c.in, kWidthLimits), c.out) << c.in;
    }
}

TEST(ClampToLimits, LetsEverythingThroughWithoutLimits) {
    EXPECT_EQ(ClampToLimits(1e6f, SpinnerLimits{}), 1e6f);
    EXPECT_EQ(ClampToLimits(-1e6f, SpinnerLimits{}), -1e6f);
}

TEST(FormatSpinnerValue, ShowsThreeDecimals) {
    char text[kSpinnerTextSize];
    FormatSpinnerValue(0.25f, text, sizeof text);
    EXPECT_STREQ(text, "0.250");
    FormatSpinnerValue(48.0f, text, sizeof text);
    EXPECT_STREQ(text, "48.000");
    float back = 0;
    ASSERT_TRUE(ParseSpinnerText(text, &back));
    EXPECT_EQ(back, 48.0f);
}

TEST(SpinnerStep, IsAHundredthOfTheRangeRoundedToOneTwoOrFive) {
    const struct {
        SpinnerLimits limits;
        float step;
    } cases[] = {
        {{true, 0.0f, 1.0f}, 0.01f},   // "Alpha:"
        {{true, 0.25f, 48.0f}, 0.5f},  // box sizes
        {{true, 0.05f, 2.0f}, 0.02f},  // "Thickness:"
        {{true, 0.1f, 24.0f}, 0.2f},   // material width
        {{true, 0.1f, 48.0f}, 0.5f},   // material length
        {{true, 0.0f, 1000.0f}, 10.0f}, {{false, 0.0f, 0.0f}, 0.1f},
        {{true, 1.0f, 1.0f}, 0.1f},  // no range to divide
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(SpinnerStep(c.limits), c.step) << c.limits.low << ".." << c.limits.high;
    }
}

}  // namespace
