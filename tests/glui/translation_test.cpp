// How the translation controls move their floats.
#include "glui/translation.h"

#include <gtest/gtest.h>

namespace {

TEST(ApplyTranslationDrag, FollowsThePointerAtItsSpeed) {
    // Pointer y grows downward, so moving up raises a value: dy -10 at speed 0.1 takes the second
    // from 2 to 3. With a count of 1 the vertical movement drives the first value and dx is
    // ignored, so a sideways drag reports no change.
    const struct {
        const char* what;
        int count;
        float speed, dx, dy;
        float first, second;  // after starting from 1, 2
        bool changed;
    } cases[] = {
        {"xy right", 2, 0.1f, 10, 0, 2.0f, 2.0f, true},
        {"xy up", 2, 0.1f, 0, -10, 1.0f, 3.0f, true},
        {"xy left and down", 2, 0.5f, -2, 4, 0.0f, 0.0f, true},
        {"xy still", 2, 0.1f, 0, 0, 1.0f, 2.0f, false},
        {"single up", 1, 0.01f, 0, -10, 1.1f, 2.0f, true},
        {"single down", 1, 0.01f, 0, 10, 0.9f, 2.0f, true},
        {"single sideways", 1, 0.01f, 25, 0, 1.0f, 2.0f, false},
    };
    for (const auto& c : cases) {
        float values[2] = {1.0f, 2.0f};
        EXPECT_EQ(ApplyTranslationDrag(c.count, c.speed, c.dx, c.dy, values), c.changed) << c.what;
        EXPECT_FLOAT_EQ(values[0], c.first) << c.what;
        EXPECT_FLOAT_EQ(values[1], c.second) << c.what;  // a single value leaves its neighbour
    }
}

TEST(ApplyTranslationDrag, TenPixelsUpInSingleStepsAddUp) {
    float scale = 0.0f;
    // Each call adds 0.01 to what the last one left. The float sum gathers rounding, hence the
    // tolerance below.
    for (int i = 0; i < 10; ++i) ApplyTranslationDrag(1, 0.01f, 0, -1, &scale);
    EXPECT_NEAR(scale, 0.1f, 1e-6);
}

}  // namespace
