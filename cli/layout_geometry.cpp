/*
 * Finds the axis-aligned box around one or more outlines by widening it corner by corner.
 */
#include "cli/layout_geometry.h"

#include <algorithm>

static void Include(Extent* e, const LayoutCorner& c) {
    e->x0 = std::min(e->x0, c.x);
    e->y0 = std::min(e->y0, c.y);
    e->x1 = std::max(e->x1, c.x);
    e->y1 = std::max(e->y1, c.y);
}

Extent OutlineExtent(const LayoutOutline& outline) {
    return ExtentOfOutlines(&outline, 0, 1);
}

Extent ExtentOfOutlines(const LayoutOutline outlines[], int first, int count) {
    // Starting from a real corner, not zeros, keeps the origin from stretching the box.
    const LayoutCorner& start = outlines[first].corner[0];
    Extent e = {start.x, start.y, start.x, start.y};
    for (int i = first; i < first + count; ++i)
        for (const LayoutCorner& c : outlines[i].corner) Include(&e, c);
    return e;
}
