/*
 * Feeds the pacer made-up clock times in seconds, so nothing sleeps; the due time is a global that
 * outlives a test, so each test zeroes it before its first call.
 */
#include "app/frame_pacer.h"

#include <gtest/gtest.h>

namespace {

TEST(FramePacer, StepsAtMostOncePerPeriod) {
    NextFrameDue = 0.0;
    const double t0 = 1000.0;
    EXPECT_TRUE(TakeFrameIfDue(t0));
    EXPECT_FALSE(TakeFrameIfDue(t0 + 0.5 * kFramePeriod));
    EXPECT_NEAR(SecondsUntilFrameDue(t0 + 0.5 * kFramePeriod), 0.5 * kFramePeriod, 1e-9);
    EXPECT_TRUE(TakeFrameIfDue(t0 + kFramePeriod));
    EXPECT_EQ(SecondsUntilFrameDue(t0 + 5.0), 0.0);
}

// Sixty steps a second when the loop calls often, whatever its own rate.
TEST(FramePacer, KeepsAFixedRateUnderAFastLoop) {
    NextFrameDue = 0.0;
    int steps = 0;
    for (double t = 0.0; t < 10.0; t += 0.0001) steps += TakeFrameIfDue(500.0 + t);
    EXPECT_NEAR(steps, 600, 2);
}

TEST(FramePacer, RestartsAfterAStallInsteadOfBursting) {
    NextFrameDue = 0.0;
    EXPECT_TRUE(TakeFrameIfDue(10.0));
    EXPECT_TRUE(TakeFrameIfDue(12.0));  // two seconds late
    // Had the missed periods stayed due, this call would return true; the late frame must start a
    // new period at 12.0.
    EXPECT_FALSE(TakeFrameIfDue(12.0 + 0.5 * kFramePeriod));
    EXPECT_TRUE(TakeFrameIfDue(12.0 + kFramePeriod));
}

}  // namespace
