#include "layout/kerf.h"

#include <cmath>

namespace {

// The unit normal on the right of the edge from p to q: away from the
// material, for an outline or a hole.
Point OutwardNormal(const Point& p, const Point& q) {
    const double dx = q.x - p.x;
    const double dy = q.y - p.y;
    const double length = std::hypot(dx, dy);
    return {dy / length, -dx / length};
}

// The contour moved as OffsetOutline says, in place: each corner from where
// it and its neighbours were, and each edge's normal found once.
void OffsetInPlace(Outline* contour, double distance) {
    Outline& o = *contour;
    const size_t n = o.size();
    if (n == 0) return;
    const Point first = o[0];
    Point n1 = OutwardNormal(o[n - 1], first);
    for (size_t i = 0; i < n; ++i) {
        const Point here = o[i];
        const Point n2 = OutwardNormal(here, i + 1 < n ? o[i + 1] : first);
        // Both offset edges pass through here + distance * m, where m is
        // the bisector scaled to reach each line at right angles.
        const double scale = distance / (1.0 + n1.x * n2.x + n1.y * n2.y);
        o[i] = {here.x + scale * (n1.x + n2.x), here.y + scale * (n1.y + n2.y)};
        n1 = n2;
    }
}

}  // namespace

Outline OffsetOutline(const Outline& outline, double distance) {
    Outline moved = outline;
    OffsetInPlace(&moved, distance);
    return moved;
}

Outline KerfCutOutline(const Outline& nominal, double kerf) {
    return OffsetOutline(nominal, kerf / 2);
}

std::vector<Part> KerfCutParts(std::vector<Part> parts, double kerf) {
    for (Part& part : parts)
        for (Outline& contour : part.contours) OffsetInPlace(&contour, kerf / 2);
    return parts;
}
