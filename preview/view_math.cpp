/*
 * Works out plain numbers for drawing from the window size, the view state and the panel sizes.
 * ComputePanelTransforms reads the derived sizes, not the box inputs, so ComputePanelSizes has to
 * run first after an input changes. AxesStrips depends on its argument alone, so its result can be
 * kept while the length stays the same.
 */
#include "preview/view_math.h"

#include "state/state.h"

Viewport SquareViewport(int window_width, int window_height) {
    const int side = window_width < window_height ? window_width : window_height;
    // Halving drops the odd pixel: 801 by 600 gives side 600 and x 100, leaving 101 on the right.
    return Viewport{(window_width - side) / 2, (window_height - side) / 2, side};
}

float SecondScale(float scale_offset) {
    const float s = scale_offset + 1.0f;
    return s < kMinimumScale ? kMinimumScale : s;
}

void TranslationOffset(float offset[3]) {
    offset[0] = TranslateXY[0] - TranslateOrigin[0];
    offset[1] = TranslateXY[1] - TranslateOrigin[1];
    // "Trans Z" dragged up moves the model away from the viewer.
    offset[2] = -(TranslateZ - TranslateOrigin[2]);
}

void ComputePanelTransforms(PanelTransform panels[kPanelCount]) {
    const float t = Thickness;
    // Centre of the front panel: with t 0.25 and SideWidth 3.5 it is 1.875, so the inner face lies
    // at 1.75, where the sides end.
    const float half_depth = (t + SideWidth) / 2;
    // The sides are centred on FrontWidth / 2, so their outer faces stand half a thickness further
    // out at each end.
    const float wide = FrontWidth + t;
    const float deep = 2 * t + SideWidth;
    panels[0] = {{0, 0, half_depth}, 0, {0, 0, 0}, {wide, FrontHeight, t}, false};
    panels[1] = {{0, 0, -half_depth}, 180, {0, 1, 0}, {wide, FrontHeight, t}, true};
    panels[2] = {{FrontWidth / 2, 0, 0}, 90, {0, 1, 0}, {SideWidth, SideHeight, t}, false};
    panels[3] = {{-FrontWidth / 2, 0, 0}, -90, {0, 1, 0}, {SideWidth, SideHeight, t}, false};
    panels[4] = {{0, (FrontHeight + t) / 2, 0}, -90, {1, 0, 0}, {wide, deep, t}, false};
    panels[5] = {{0, -FrontHeight / 2 - t / 2, 0}, 90, {1, 0, 0}, {wide, deep, t}, false};
}

namespace {

// A letter as strokes over numbered vertices: along its axis and across it.
// An entry -n in the order ends the current strip and starts one at n.
struct Letter {
    std::vector<float> along;
    std::vector<float> across;
    std::vector<int> order;
};

const Letter kLetterX = {{0.0f, 1.0f, 0.0f, 1.0f}, {-0.5f, 0.5f, 0.5f, -0.5f}, {1, 2, -3, 4}};
// Y runs 1, 2, 3 for the stem and one arm, then restarts at the fork, vertex 2, for the other.
const Letter kLetterY = {{0.0f, 0.6f, 1.0f, 1.0f}, {0.0f, 0.0f, -0.5f, 0.5f}, {1, 2, 3, -2, 4}};
const Letter kLetterZ = {{1.0f, 0.0f, 1.0f, 0.0f, 0.25f, 0.75f},
                         {0.5f, 0.5f, -0.5f, -0.5f, 0.0f, 0.0f},
                         {1, 2, 3, 4, -5, 6}};

}  // namespace

std::vector<AxesStrip> AxesStrips(float length) {
    const float l = length;
    std::vector<AxesStrip> strips = {{{l, 0, 0}, {0, 0, 0}, {0, l, 0}}, {{0, 0, 0}, {0, 0, l}}};

    const float s = static_cast<float>(0.1 * l);  // letter size
    const float d = static_cast<float>(1.1 * l);  // letter distance from the origin
    const Letter* letters[] = {&kLetterX, &kLetterY, &kLetterZ};
    for (int axis = 0; axis < 3; ++axis) {
        const Letter& letter = *letters[axis];
        strips.emplace_back();
        for (int entry : letter.order) {
            if (entry < 0) {
                strips.emplace_back();
                entry = -entry;
            }
            // Entries count from 1, as 0 could not carry a minus sign. For length 2, d is 2.2 and
            // s 0.2, so along 1 gives 2.4.
            const float a = d + s * letter.along[entry - 1];
            const float c = s * letter.across[entry - 1];
            if (axis == 0) strips.back().push_back({a, c, 0});
            if (axis == 1) strips.back().push_back({c, a, 0});
            if (axis == 2) strips.back().push_back({0, c, a});
        }
    }
    return strips;
}
