// Where the default view puts the model on screen, worked out here
// independently of the drawing code, and the plane geometry to compare
// frames with it.
#pragma once

#include <vector>

#include "tests/gl/frame_capture.h"

constexpr double kPixelsPerUnit = 400.0 / 24.0;  // orthographic -12..12 on 400 pixels

struct ScreenPoint {
    double x, y;
};

// A model point turned 15 degrees about x, then -30 about y, on screen.
ScreenPoint Project(double x, double y, double z);

std::vector<ScreenPoint> ConvexHull(std::vector<ScreenPoint> points);

// Signed distance from a convex polygon's boundary: positive inside.
double InsideBy(const std::vector<ScreenPoint>& hull, ScreenPoint q);

// How well a frame's lit pixels fill a convex outline: those lit more than
// margin pixels outside it, and those dark more than margin inside.
struct OutlineFit {
    int lit_outside;
    int dark_inside;
};
OutlineFit FitToOutline(const Frame& frame, const std::vector<ScreenPoint>& hull, double margin);
