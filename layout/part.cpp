/*
 * Copies parts out of a layout, carries a placement along when a part's contours move, and
 * measures outlines. Nothing here keeps state, and MovedPlacement leaves moving the contours to
 * its caller.
 */
#include "layout/part.h"

#include <algorithm>
#include <cmath>

// Needs at least one contour; the reference is good only while the part lives.
const Outline& OuterOutline(const Part& part) {
    return part.contours.front();
}

std::vector<Part> LaidOutParts(const Layout& layout) {
    std::vector<Part> parts;
    parts.reserve(layout.parts.size());
    for (const PlacedPart& placed : layout.parts) parts.push_back(placed.part);
    return parts;
}

Part ContoursOf(const Part& part) {
    return {part.name, part.role, part.contours, part.placement};
}

Placement MovedPlacement(const Placement& p, bool turned, Point shift) {
    // The own point is q = turn^-1(s - shift): unturned q = s - shift;
    // turned, q = (s.y - shift.y, shift.x - s.x).
    Placement moved = p;
    // Reads come from p, since the turned case overwrites moved.x before y and the origin are
    // worked out. z stays, as the turn is about it.
    for (int i = 0; i < 3; ++i) {
        if (turned) {
            moved.x[i] = -p.y[i];
            moved.y[i] = p.x[i];
            moved.origin[i] = p.origin[i] - shift.y * p.x[i] + shift.x * p.y[i];
        } else {
            moved.origin[i] = p.origin[i] - shift.x * p.x[i] - shift.y * p.y[i];
        }
        // No -0 in the numbers a reader gets.
        moved.origin[i] += 0.0;
        moved.x[i] += 0.0;
        moved.y[i] += 0.0;
    }
    return moved;
}

// The sign is ignored: (0, 0, -1) gives 2.
int AxisOf(const double direction[3]) {
    int axis = 0;
    for (int i = 1; i < 3; ++i)
        if (std::fabs(direction[i]) > std::fabs(direction[axis])) axis = i;
    return axis;
}

Extent OutlineExtent(const Outline& outline) {
    if (outline.empty()) return Extent{0, 0, 0, 0};
    // Starting from a corner, not from 0, keeps the origin out of the extent.
    Extent e = {outline[0].x, outline[0].y, outline[0].x, outline[0].y};
    for (const Point& p : outline) {
        e.x0 = std::min(e.x0, p.x);
        e.y0 = std::min(e.y0, p.y);
        e.x1 = std::max(e.x1, p.x);
        e.y1 = std::max(e.y1, p.y);
    }
    return e;
}

double TwiceSignedArea(const Outline& outline) {
    double area = 0;
    // The modulo closes the polygon: a 2 by 3 rectangle from the origin, counter-clockwise, sums 0
    // + 6 + 6 + 0 = 12.
    for (size_t i = 0; i < outline.size(); ++i) {
        const Point& a = outline[i];
        const Point& b = outline[(i + 1) % outline.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}
