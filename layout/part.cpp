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
