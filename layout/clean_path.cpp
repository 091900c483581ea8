#include "layout/clean_path.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <vector>

namespace {

std::string At(const char* what, const Point& p) {
    char text[160];
    snprintf(text, sizeof text, "%s at (%g, %g)", what, p.x, p.y);
    return text;
}

double Cross(const Point& o, const Point& a, const Point& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

double Distance(const Point& a, const Point& b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// How far p lies from the segment a-b.
double DistanceToSegment(const Point& p, const Point& a, const Point& b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double s = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
    s = std::clamp(s, 0.0, 1.0);
    return Distance(p, {a.x + s * dx, a.y + s * dy});
}

// Segments that cross, or come closer than tolerance.
bool SegmentsMeet(const Point& a, const Point& b, const Point& c, const Point& d,
                  double tolerance) {
    const double d1 = Cross(c, d, a), d2 = Cross(c, d, b);
    const double d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    return DistanceToSegment(a, c, d) < tolerance || DistanceToSegment(b, c, d) < tolerance ||
           DistanceToSegment(c, a, b) < tolerance || DistanceToSegment(d, a, b) < tolerance;
}

// Segments bucketed on a grid of about one cell per segment, so only
// neighbours are compared: finger outlines have thousands of corners.
bool FindCrossing(const Outline& o, double tolerance, std::string* problem) {
    const size_t n = o.size();
    const Extent e = OutlineExtent(o);
    const double span = std::max({e.x1 - e.x0, e.y1 - e.y0, tolerance});
    const double cell = std::max(span / std::sqrt(static_cast<double>(n)), 4 * tolerance);
    // Cells left of or below the extent have negative numbers: shift them as
    // unsigned, where a negative value's left shift is defined.
    const auto key = [](long i, long j) {
        return (static_cast<unsigned long>(i) << 32) ^
               (static_cast<unsigned long>(j) & 0xffffffffUL);
    };
    std::unordered_map<unsigned long, std::vector<size_t>> grid;
    for (size_t i = 0; i < n; ++i) {
        const Point& a = o[i];
        const Point& b = o[(i + 1) % n];
        const long i0 = std::floor((std::min(a.x, b.x) - tolerance - e.x0) / cell);
        const long i1 = std::floor((std::max(a.x, b.x) + tolerance - e.x0) / cell);
        const long j0 = std::floor((std::min(a.y, b.y) - tolerance - e.y0) / cell);
        const long j1 = std::floor((std::max(a.y, b.y) + tolerance - e.y0) / cell);
        for (long gi = i0; gi <= i1; ++gi)
            for (long gj = j0; gj <= j1; ++gj) {
                std::vector<size_t>& bucket = grid[key(gi, gj)];
                for (size_t k : bucket) {
                    // Neighbouring segments share a corner by design.
                    if (k + 1 == i || (i + 1) % n == k) continue;
                    if (SegmentsMeet(o[k], o[(k + 1) % n], a, b, tolerance)) {
                        *problem = At("the path crosses or touches itself", a);
                        return true;
                    }
                }
                bucket.push_back(i);
            }
    }
    return false;
}

}  // namespace

double TwiceSignedArea(const Outline& outline) {
    double area = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Point& a = outline[i];
        const Point& b = outline[(i + 1) % outline.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

bool IsCleanPath(const Outline& o, double tolerance, std::string* problem) {
    const size_t n = o.size();
    if (n < 3) {
        *problem = "the path has fewer than 3 corners";
        return false;
    }
    for (size_t i = 0; i < n; ++i) {
        const Point& prev = o[(i + n - 1) % n];
        const Point& here = o[i];
        const Point& next = o[(i + 1) % n];
        if (Distance(here, next) < tolerance) {
            *problem = At("a segment of zero length", here);
            return false;
        }
        if (Distance(prev, next) < tolerance || DistanceToSegment(here, prev, next) < tolerance ||
            std::fabs(Cross(prev, here, next)) < tolerance * Distance(prev, next)) {
            *problem = At("a corner on a straight line, or a doubled-back segment,", here);
            return false;
        }
    }
    if (TwiceSignedArea(o) <= 0) {
        *problem = "the path runs clockwise";
        return false;
    }
    return !FindCrossing(o, tolerance, problem);
}
