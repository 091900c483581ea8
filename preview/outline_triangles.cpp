#include "preview/outline_triangles.h"

#include <GL/glu.h>

#include <cstddef>
#include <deque>
#include <utility>

namespace {

// What the tessellator's callbacks write into. Corners it makes itself (where
// edges meet) are kept in a deque, so their addresses stay put.
struct Collector {
    std::vector<Point> triangles;
    std::deque<Point> made;
};

void GLAPIENTRY OnVertex(void* vertex, void* data) {
    static_cast<Collector*>(data)->triangles.push_back(*static_cast<const Point*>(vertex));
}

void GLAPIENTRY OnCombine(GLdouble coords[3], void* [4], GLfloat[4], void** out, void* data) {
    Collector* c = static_cast<Collector*>(data);
    c->made.push_back(Point{coords[0], coords[1]});
    *out = &c->made.back();
}

// An edge flag callback makes the tessellator give separate triangles
// rather than fans and strips.
void GLAPIENTRY OnEdgeFlag(GLboolean, void*) {}

double Cross(Point o, Point a, Point b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

using Callback = void(GLAPIENTRY*)();

std::vector<Point> Triangulate(const std::vector<Outline>& contours) {
    Collector collector;
    GLUtesselator* tess = gluNewTess();
    if (!tess) return collector.triangles;
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<Callback>(OnVertex));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<Callback>(OnCombine));
    gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<Callback>(OnEdgeFlag));
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
    gluTessNormal(tess, 0.0, 0.0, 1.0);

    std::vector<std::vector<GLdouble>> coords;
    gluTessBeginPolygon(tess, &collector);
    for (const Outline& outline : contours) {
        if (outline.size() < 3) continue;
        coords.emplace_back(3 * outline.size());
        std::vector<GLdouble>& c = coords.back();
        gluTessBeginContour(tess);
        for (size_t i = 0; i < outline.size(); ++i) {
            c[3 * i] = outline[i].x;
            c[3 * i + 1] = outline[i].y;
            c[3 * i + 2] = 0.0;
            gluTessVertex(tess, &c[3 * i], const_cast<Point*>(&outline[i]));
        }
        gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
    gluDeleteTess(tess);

    // The tessellator's triangles face the normal given; a clockwise
    // outline may still come out turned, so each is checked.
    std::vector<Point>& t = collector.triangles;
    t.resize(t.size() - t.size() % 3);
    for (size_t i = 0; i < t.size(); i += 3)
        if (Cross(t[i], t[i + 1], t[i + 2]) < 0) std::swap(t[i + 1], t[i + 2]);
    return t;
}

}  // namespace

std::vector<Point> TriangulateContours(const std::vector<Outline>& contours) {
    return Triangulate(contours);
}
