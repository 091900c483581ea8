#include "layout/clean_path.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string At(const char* what, const Point& p) {
    char text[160];
    snprintf(text, sizeof text, "%s at (%g, %g)", what, p.x, p.y);
    return text;
}

// The corner after i of a path of n, without the division of a remainder:
// this runs for every pair of segments compared.
size_t Next(size_t i, size_t n) {
    return i + 1 == n ? 0 : i + 1;
}

double Cross(const Point& o, const Point& a, const Point& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

double Distance2(const Point& a, const Point& b) {
    return (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
}

// How far p lies from the segment a-b.
double DistanceToSegment(const Point& p, const Point& a, const Point& b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double s = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
    s = std::clamp(s, 0.0, 1.0);
    return std::sqrt(Distance2(p, {a.x + s * dx, a.y + s * dy}));
}

// Segments that cross, or come closer than tolerance.
bool SegmentsMeet(const Point& a, const Point& b, const Point& c, const Point& d,
                  double tolerance) {
    // Most pairs on a grid cell are apart by their boxes alone.
    if (std::max(a.x, b.x) + tolerance < std::min(c.x, d.x) ||
        std::max(c.x, d.x) + tolerance < std::min(a.x, b.x) ||
        std::max(a.y, b.y) + tolerance < std::min(c.y, d.y) ||
        std::max(c.y, d.y) + tolerance < std::min(a.y, b.y))
        return false;
    const double d1 = Cross(c, d, a), d2 = Cross(c, d, b);
    const double d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    return DistanceToSegment(a, c, d) < tolerance || DistanceToSegment(b, c, d) < tolerance ||
           DistanceToSegment(c, a, b) < tolerance || DistanceToSegment(d, a, b) < tolerance;
}

// Segments bucketed on a grid of about four cells per segment, so only
// neighbours are compared: finger outlines have thousands of corners, and
// they lie along the outline's edges, a few cells of the grid across. The
// buckets are one array, counted first, as this runs on every export.
bool FindCrossing(const Outline& o, double tolerance, std::string* problem) {
    const size_t n = o.size();
    const Extent e = OutlineExtent(o);
    const double span = std::max({e.x1 - e.x0, e.y1 - e.y0, tolerance});
    const double cell = std::max(span / std::sqrt(4.0 * n), 4 * tolerance);
    const long columns = static_cast<long>((e.x1 - e.x0 + 2 * tolerance) / cell) + 1;
    const long rows = static_cast<long>((e.y1 - e.y0 + 2 * tolerance) / cell) + 1;
    struct Cells {
        long i0, i1, j0, j1;
    };
    std::vector<Cells> covers(n);
    // Each segment's box, so that most pairs are told apart without
    // reading their corners.
    struct Box {
        double x0, x1, y0, y1;
    };
    std::vector<Box> boxes(n);
    std::vector<size_t> start(columns * rows + 1, 0);
    for (size_t i = 0; i < n; ++i) {
        const Point& a = o[i];
        const Point& b = o[Next(i, n)];
        const Box& box = boxes[i] = {std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y),
                                     std::max(a.y, b.y)};
        const auto at = [&](double v, double origin, long count) {
            return std::clamp(static_cast<long>((v - origin + tolerance) / cell), 0L, count - 1);
        };
        Cells& c = covers[i];
        c = {at(box.x0 - tolerance, e.x0, columns), at(box.x1 + tolerance, e.x0, columns),
             at(box.y0 - tolerance, e.y0, rows), at(box.y1 + tolerance, e.y0, rows)};
        for (long gj = c.j0; gj <= c.j1; ++gj)
            for (long gi = c.i0; gi <= c.i1; ++gi) ++start[gj * columns + gi + 1];
    }
    for (size_t k = 1; k < start.size(); ++k) start[k] += start[k - 1];
    std::vector<size_t> fill(start.begin(), start.end() - 1);
    std::vector<size_t> bucket(start.back());
    for (size_t i = 0; i < n; ++i) {
        const Cells& c = covers[i];
        const Box& box = boxes[i];
        const size_t next = Next(i, n);
        for (long gj = c.j0; gj <= c.j1; ++gj)
            for (long gi = c.i0; gi <= c.i1; ++gi) {
                const long g = gj * columns + gi;
                // Earlier segments of the cell first: each pair is met once per shared cell.
                for (size_t k = start[g]; k < fill[g]; ++k) {
                    const size_t other = bucket[k];
                    const Box& near = boxes[other];
                    if (near.x1 + tolerance < box.x0 || box.x1 + tolerance < near.x0 ||
                        near.y1 + tolerance < box.y0 || box.y1 + tolerance < near.y0)
                        continue;
                    // Neighbouring segments share a corner by design.
                    if (other + 1 == i || next == other) continue;
                    if (SegmentsMeet(o[other], o[Next(other, n)], o[i], o[next], tolerance)) {
                        *problem = At("the path crosses or touches itself", o[i]);
                        return true;
                    }
                }
                bucket[fill[g]++] = i;
            }
    }
    return false;
}

// Clean, and running the way turning says: 1 counter-clockwise, -1 clockwise.
bool IsCleanContour(const Outline& o, double tolerance, int turning, std::string* problem) {
    const size_t n = o.size();
    if (n < 3) {
        *problem = "the path has fewer than 3 corners";
        return false;
    }
    const double tolerance2 = tolerance * tolerance;
    for (size_t i = 0; i < n; ++i) {
        const Point& prev = o[i == 0 ? n - 1 : i - 1];
        const Point& here = o[i];
        const Point& next = o[Next(i, n)];
        if (Distance2(here, next) < tolerance2) {
            *problem = At("a segment of zero length", here);
            return false;
        }
        // A corner within tolerance of the line through its neighbours, on
        // it or doubled back along it, turns nothing.
        const double cross = Cross(prev, here, next);
        const double base2 = Distance2(prev, next);
        if (base2 < tolerance2 || cross * cross < tolerance2 * base2) {
            *problem = At("a corner on a straight line, or a doubled-back segment,", here);
            return false;
        }
    }
    if (TwiceSignedArea(o) * turning <= 0) {
        *problem = turning > 0 ? "the path runs clockwise" : "the path runs counter-clockwise";
        return false;
    }
    return !FindCrossing(o, tolerance, problem);
}

}  // namespace

bool IsCleanPath(const Outline& o, double tolerance, std::string* problem) {
    return IsCleanContour(o, tolerance, 1, problem);
}

bool IsCleanPart(const Part& part, double tolerance, std::string* problem) {
    if (part.contours.empty()) {
        *problem = "the part has no outline";
        return false;
    }
    for (size_t i = 0; i < part.contours.size(); ++i) {
        if (IsCleanContour(part.contours[i], tolerance, i == 0 ? 1 : -1, problem)) continue;
        if (i > 0) *problem = "hole " + std::to_string(i) + ": " + *problem;
        return false;
    }
    return true;
}
