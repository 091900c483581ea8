/*
 * Projects model points to window pixels, wraps them in a convex outline and counts the pixels
 * that disagree with it; the distance test relies on the corner order the hull builder produces.
 */
#include "tests/gl/screen_geometry.h"

#include <algorithm>
#include <cmath>

namespace {

double Cross(ScreenPoint o, ScreenPoint a, ScreenPoint b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

}  // namespace

ScreenPoint Project(double x, double y, double z) {
    const double a = 15.0 * M_PI / 180.0, b = -30.0 * M_PI / 180.0;
    const double y1 = y * std::cos(a) - z * std::sin(a);
    const double z1 = y * std::sin(a) + z * std::cos(a);
    const double x2 = x * std::cos(b) + z1 * std::sin(b);
    // Window y grows downwards, so y1 is subtracted; depth is dropped, as the projection is
    // orthographic.
    return {200.0 + x2 * kPixelsPerUnit, 200.0 - y1 * kPixelsPerUnit};
}

std::vector<ScreenPoint> ConvexHull(std::vector<ScreenPoint> p) {
    std::sort(p.begin(), p.end(),
              [](ScreenPoint a, ScreenPoint b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<ScreenPoint> hull(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
        hull[k++] = p[i];
    }
    // The way back starts at t so that it cannot pop the finished first chain; popping on zero as
    // well drops repeated and collinear points.
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(hull[k - 2], hull[k - 1], p[i - 1]) <= 0) --k;
        hull[k++] = p[i - 1];
    }
    // The second chain ends on the starting point again, so the last entry goes.
    hull.resize(k - 1);
    return hull;
}

double InsideBy(const std::vector<ScreenPoint>& hull, ScreenPoint q) {
    double d = 1e9;
    for (size_t i = 0; i < hull.size(); ++i) {
        const ScreenPoint a = hull[i], b = hull[(i + 1) % hull.size()];
        // Distance is to the edge's whole line, so past a corner it falls short: for a square 0 to
        // 10, (13, 14) gives -4, not -5.
        d = std::min(d, Cross(a, b, q) / std::hypot(b.x - a.x, b.y - a.y));
    }
    return d;
}

OutlineFit FitToOutline(const Frame& frame, const std::vector<ScreenPoint>& hull, double margin) {
    OutlineFit fit = {0, 0};
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const double d = InsideBy(hull, {x + 0.5, y + 0.5});
            // Pixels within margin of the outline count neither way.
            if (d < -margin && frame.Lit(x, y)) ++fit.lit_outside;
            if (d > margin && !frame.Lit(x, y)) ++fit.dark_inside;
        }
    }
    return fit;
}
