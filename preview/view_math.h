// Window-free arithmetic of the preview: viewport, scales, the panels'
// transforms and the lines of the axes. Display feeds these to GL.
#pragma once

#include <vector>

struct Viewport {
    int x;
    int y;
    int side;
};

// The largest square centred in a window of the given size; an odd spare
// pixel goes to the right-hand column or the top row.
Viewport SquareViewport(int window_width, int window_height);

// The preview's second uniform scale, 1 + ScaleOffset, never below
// kMinimumScale.
float SecondScale(float scale_offset);

// How far "Trans XY" and "Trans Z" have been dragged from their reset
// values, as an eye-space offset: x right, y up, z towards the viewer.
void TranslationOffset(float offset[3]);

// One panel: a unit cube translated, then rotated and scaled, in the order
// given by rotate_after_scale.
struct PanelTransform {
    float translate[3];
    float angle;  // degrees about axis
    float axis[3];
    float scale[3];
    bool rotate_after_scale;
};

constexpr int kPanelCount = 6;

// The six panels of the current PanelSizes and Thickness, in drawing order:
// front, back, right, left, top, bottom.
void ComputePanelTransforms(PanelTransform panels[kPanelCount]);

struct AxesPoint {
    float x, y, z;
};
using AxesStrip = std::vector<AxesPoint>;

// The line strips of the axes of the given length and their letters X, Y, Z.
std::vector<AxesStrip> AxesStrips(float length);
