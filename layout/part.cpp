#include "layout/part.h"

#include <algorithm>

Extent OutlineExtent(const Outline& outline) {
    if (outline.empty()) return Extent{0, 0, 0, 0};
    Extent e = {outline[0].x, outline[0].y, outline[0].x, outline[0].y};
    for (const Point& p : outline) {
        e.x0 = std::min(e.x0, p.x);
        e.y0 = std::min(e.y0, p.y);
        e.x1 = std::max(e.x1, p.x);
        e.y1 = std::max(e.y1, p.y);
    }
    return e;
}

int PartWithFace(int normal_axis, bool far_side) {
    for (int p = 0; p < kPartCount; ++p)
        if (kParts[p].normal_axis == normal_axis && kParts[p].on_far_side == far_side) return p;
    return -1;
}

double TwiceSignedArea(const Outline& outline) {
    double area = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Point& a = outline[i];
        const Point& b = outline[(i + 1) % outline.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}
