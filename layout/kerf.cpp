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

}  // namespace

Outline OffsetOutline(const Outline& outline, double distance) {
    const size_t n = outline.size();
    Outline moved(n);
    for (size_t i = 0; i < n; ++i) {
        const Point& prev = outline[(i + n - 1) % n];
        const Point& here = outline[i];
        const Point& next = outline[(i + 1) % n];
        const Point n1 = OutwardNormal(prev, here);
        const Point n2 = OutwardNormal(here, next);
        // Both offset edges pass through here + distance * m, where m is
        // the bisector scaled to reach each line at right angles.
        const double scale = distance / (1.0 + n1.x * n2.x + n1.y * n2.y);
        moved[i] = {here.x + scale * (n1.x + n2.x), here.y + scale * (n1.y + n2.y)};
    }
    return moved;
}

Outline KerfCutOutline(const Outline& nominal, double kerf) {
    return OffsetOutline(nominal, kerf / 2);
}

std::vector<Part> KerfCutParts(const std::vector<Part>& parts, double kerf) {
    std::vector<Part> cut = parts;
    for (Part& part : cut)
        for (Outline& contour : part.contours) contour = KerfCutOutline(contour, kerf);
    return cut;
}
