// The spinners' limits, the text a person types, and the arrows' step.
#include "glui/spinner_math.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>

namespace {

// Both limits, and every value the clamping cases expect, are exact in binary, so those tests can
// compare with EXPECT_EQ instead of a tolerance.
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
    // The buffer still holds "48.000" from the second call. Three decimals lose nothing of 48, so
    // the value read back must match exactly.
    float back = 0;
    ASSERT_TRUE(ParseSpinnerText(text, &back));
    EXPECT_EQ(back, 48.0f);
}

// Without limits the largest float is the only limit there is.
TEST(ParseSpinnerText, ANumberBeyondAFloatIsTheLargestFloatOfItsSign) {
    // 1e39 is too large for a float but fits a double, while 1e309 overflows a double too; both
    // must end at FLT_MAX. 1e-50 is too small for a float and still parses, as zero.
    const struct {
        const char* text;
        float value;
    } cases[] = {
        {"1e39", FLT_MAX},    {"1e309", FLT_MAX}, {"-1e39", -FLT_MAX},
        {"-1e309", -FLT_MAX}, {"3e38", 3e38f},    {"1e-50", 0.0f},
    };
    for (const auto& c : cases) {
        float value = 7.0f;
        ASSERT_TRUE(ParseSpinnerText(c.text, &value)) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    // Refused text must leave the caller's value alone, which the 7 put there beforehand shows.
    for (const char* text : {"inf", "-inf", "infinity", "nan", "NAN", "1e"}) {
        float value = 7.0f;
        EXPECT_FALSE(ParseSpinnerText(text, &value)) << text;
        EXPECT_EQ(value, 7.0f) << text;
    }
}

TEST(SpinnerStep, IsAHundredthOfTheRangeRoundedToOneTwoOrFive) {
    // For 0.25 to 48 a hundredth of the range is 0.4775, which becomes 0.5; for 0.1 to 24 it is
    // 0.239, which becomes 0.2. Without limits, or with both limits equal, the step is 0.1.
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
