/*
 * Checks the preview's geometry as plain numbers, with no GL calls. The box inputs and view
 * settings are globals, so tests that depend on them begin with RestoreStartState and then change
 * what they need. For the panels, PanelExtent replays a transform on the corners of a unit cube
 * and ExpectExtent compares the bounds, which shows the space a panel fills however its angle and
 * scale produce it.
 */
#include "preview/view_math.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "state/state.h"
#include "tests/test_support.h"

namespace {

TEST(SquareViewport, CentresTheLargestSquare) {
    struct {
        int w, h;
        Viewport want;
    } cases[] = {
        {400, 400, {0, 0, 400}},   {600, 400, {100, 0, 400}},
        {400, 600, {0, 100, 400}}, {401, 400, {0, 0, 400}},  // spare column on the right
        {400, 403, {0, 1, 400}},                             // spare row at the top
        {0, 400, {0, 200, 0}},     {400, 0, {200, 0, 0}},
    };
    for (const auto& c : cases) {
        const Viewport v = SquareViewport(c.w, c.h);
        EXPECT_EQ(v.x, c.want.x) << c.w << "x" << c.h;
        EXPECT_EQ(v.y, c.want.y) << c.w << "x" << c.h;
        EXPECT_EQ(v.side, c.want.side) << c.w << "x" << c.h;
    }
}

TEST(SecondScale, IsOnePlusTheOffsetBoundedBelow) {
    // -0.95 gives 1 - 0.95 = 0.05, exactly the floor; -0.96 would give 0.04 and -2 a mirrored -1,
    // so both stop at 0.05.
    struct {
        float offset, scale;
    } cases[] = {{0, 1}, {-0.5f, 0.5f}, {-0.95f, 0.05f}, {-0.96f, 0.05f}, {-2, 0.05f}, {9, 10}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(SecondScale(c.offset), c.scale) << c.offset;
}

TEST(TranslationOffset, IsZeroAtResetAndFollowsTheDrags) {
    RestoreStartState();
    float offset[3];
    TranslationOffset(offset);
    EXPECT_EQ(offset[0], 0.0f);
    EXPECT_EQ(offset[1], 0.0f);
    EXPECT_EQ(offset[2], 0.0f);

    BoxWidth = 30.0f;  // a later box change alone moves nothing
    TranslateXY[0] += 1.5f;
    TranslateXY[1] -= 0.5f;
    // The offset is the change since the reset, not the global itself: adding 2 here reads back as
    // -2 whatever TranslateZ started from.
    TranslateZ += 2.0f;
    TranslationOffset(offset);
    EXPECT_FLOAT_EQ(offset[0], 1.5f);
    EXPECT_FLOAT_EQ(offset[1], -0.5f);
    EXPECT_FLOAT_EQ(offset[2], -2.0f);  // up on "Trans Z" is away from the viewer
}

struct Extent {
    float lo[3], hi[3];
};

// Corners of the unit cube through one panel's transform, as GL applies it.
Extent PanelExtent(const PanelTransform& p) {
    const double rad = p.angle * M_PI / 180.0;
    Extent e = {{1e9f, 1e9f, 1e9f}, {-1e9f, -1e9f, -1e9f}};
    // Bits 0, 1 and 2 of the corner number pick the side in x, y and z: corner 5 is (0.5, -0.5,
    // 0.5).
    for (int corner = 0; corner < 8; ++corner) {
        double v[3] = {(corner & 1) ? 0.5 : -0.5, (corner & 2) ? 0.5 : -0.5,
                       (corner & 4) ? 0.5 : -0.5};
        // Turns the point in place, so both new coordinates are computed before either is stored.
        // The axis is taken as +x or +y: only a nonzero component is looked for, y first.
        auto rotate = [&](double* q) {
            const double c = std::cos(rad), s = std::sin(rad);
            if (p.axis[1] != 0) {  // about y
                const double x = c * q[0] + s * q[2], z = -s * q[0] + c * q[2];
                q[0] = x;
                q[2] = z;
            } else if (p.axis[0] != 0) {  // about x
                const double y = c * q[1] - s * q[2], z = s * q[1] + c * q[2];
                q[1] = y;
                q[2] = z;
            }
        };
        // GL applies the last matrix call to the vertex first, so rotate_after_scale means turning
        // before scaling here. With 90 degrees about y and a scale of (5, 9, 0.25), that order
        // leaves x 5 wide; the other leaves it 0.25 wide.
        if (p.rotate_after_scale) rotate(v);
        for (int i = 0; i < 3; ++i) v[i] *= p.scale[i];
        if (!p.rotate_after_scale) rotate(v);
        for (int i = 0; i < 3; ++i) {
            const float w = static_cast<float>(v[i] + p.translate[i]);
            e.lo[i] = std::min(e.lo[i], w);
            e.hi[i] = std::max(e.hi[i], w);
        }
    }
    return e;
}

void ExpectExtent(const Extent& e, Extent want, const char* what) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(e.lo[i], want.lo[i], 1e-5) << what << " axis " << i;
        EXPECT_NEAR(e.hi[i], want.hi[i], 1e-5) << what << " axis " << i;
    }
}

TEST(PanelTransforms, AssembleTheDefaultBox) {
    RestoreStartState();
    PanelTransform panels[kPanelCount];
    ComputePanelTransforms(panels);
    Extent all = {{1e9f, 1e9f, 1e9f}, {-1e9f, -1e9f, -1e9f}};
    for (const PanelTransform& p : panels) {
        const Extent e = PanelExtent(p);
        for (int i = 0; i < 3; ++i) {
            all.lo[i] = std::min(all.lo[i], e.lo[i]);
            all.hi[i] = std::max(all.hi[i], e.hi[i]);
        }
    }
    ExpectExtent(all, {{-2.625f, -5, -2}, {2.625f, 5, 2}}, "box");
    // The overall bounds would still match if panels overlapped inside them, so each is checked
    // too. The sides fit between front and back at z = -1.75 and 1.75, and top and bottom cap all
    // four.
    ExpectExtent(PanelExtent(panels[0]), {{-2.625f, -4.75f, 1.75f}, {2.625f, 4.75f, 2}}, "front");
    ExpectExtent(PanelExtent(panels[1]), {{-2.625f, -4.75f, -2}, {2.625f, 4.75f, -1.75f}}, "back");
    ExpectExtent(PanelExtent(panels[2]), {{2.375f, -4.75f, -1.75f}, {2.625f, 4.75f, 1.75f}},
                 "right");
    ExpectExtent(PanelExtent(panels[3]), {{-2.625f, -4.75f, -1.75f}, {-2.375f, 4.75f, 1.75f}},
                 "left");
    ExpectExtent(PanelExtent(panels[4]), {{-2.625f, 4.75f, -2}, {2.625f, 5, 2}}, "top");
    ExpectExtent(PanelExtent(panels[5]), {{-2.625f, -5, -2}, {2.625f, -4.75f, 2}}, "bottom");
}

TEST(PanelTransforms, NegativeSizesMirrorTheCubeUnclamped) {
    RestoreStartState();
    BoxHeight = 0.25f;
    Thickness = 2.0f;
    // The panel sizes are derived from the inputs, so they are recomputed before the transforms
    // are taken. The front's height becomes 0.25 - 2 * 2 = -3.75.
    ComputePanelSizes();
    PanelTransform panels[kPanelCount];
    ComputePanelTransforms(panels);
    EXPECT_FLOAT_EQ(panels[0].scale[1], -3.75f);
    // Offsets come from the negative height: (-3.75 + 2) / 2.
    EXPECT_FLOAT_EQ(panels[4].translate[1], -0.875f);
    // Taking the minimum and maximum hides the mirroring: a height of +3.75 would give the same
    // extent, so only the scale check above sees the sign.
    ExpectExtent(PanelExtent(panels[0]), {{-3.5f, -1.875f, 0}, {3.5f, 1.875f, 2}}, "front");
}

TEST(AxesStrips, DrawTheAxesAndTheirLetters) {
    const std::vector<AxesStrip> strips = AxesStrips(1.5f);
    // Two axis strips, then X in two strokes, Y in two, Z in two.
    ASSERT_EQ(strips.size(), 8u);
    // One entry per strip; the loop indexes this by strips.size(), which is why the count above is
    // an ASSERT that ends the test.
    const size_t lengths[] = {3, 2, 2, 2, 3, 2, 4, 2};
    for (size_t i = 0; i < strips.size(); ++i) EXPECT_EQ(strips[i].size(), lengths[i]) << i;

    EXPECT_FLOAT_EQ(strips[0][0].x, 1.5f);
    EXPECT_FLOAT_EQ(strips[0][2].y, 1.5f);
    EXPECT_FLOAT_EQ(strips[1][1].z, 1.5f);
    // X: its first stroke runs from (1.65, -0.075) to (1.8, 0.075) in z = 0.
    EXPECT_FLOAT_EQ(strips[2][0].x, 1.65f);
    EXPECT_FLOAT_EQ(strips[2][0].y, -0.075f);
    EXPECT_FLOAT_EQ(strips[2][1].x, 1.8f);
    EXPECT_FLOAT_EQ(strips[2][1].y, 0.075f);
    // Y: the second stroke starts again at vertex 2, the fork at 0.6 up.
    EXPECT_FLOAT_EQ(strips[5][0].y, 1.65f + 0.15f * 0.6f);
    EXPECT_FLOAT_EQ(strips[5][1].x, 0.075f);
    // Z lies in x = 0, its bar across the middle.
    for (const AxesPoint& p : strips[6]) EXPECT_EQ(p.x, 0.0f);
    EXPECT_FLOAT_EQ(strips[7][0].z, 1.65f + 0.15f * 0.25f);
    EXPECT_FLOAT_EQ(strips[7][1].z, 1.65f + 0.15f * 0.75f);
    EXPECT_FLOAT_EQ(strips[7][1].y, 0.0f);
}

}  // namespace
