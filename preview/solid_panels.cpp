#include "preview/solid_panels.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "preview/outline_triangles.h"

namespace {

struct Vec {
    double x[3];
};

Vec Minus(const Vec& a, const Vec& b) {
    return Vec{{a.x[0] - b.x[0], a.x[1] - b.x[1], a.x[2] - b.x[2]}};
}

double Dot(const Vec& a, const Vec& b) {
    return a.x[0] * b.x[0] + a.x[1] * b.x[1] + a.x[2] * b.x[2];
}

Vec CrossProduct(const Vec& a, const Vec& b) {
    return Vec{{a.x[1] * b.x[2] - a.x[2] * b.x[1], a.x[2] * b.x[0] - a.x[0] * b.x[2],
                a.x[0] * b.x[1] - a.x[1] * b.x[0]}};
}

// The sign of the outward direction along the part's normal axis.
double Outward(int part) {
    return kParts[part].on_far_side ? 1.0 : -1.0;
}

// A direction (du, dv, dn) in the part's own axes, dn outward, in the box's.
Vec PartDirection(int part, double du, double dv, double dn) {
    const PartInfo& info = kParts[part];
    Vec d = {{0, 0, 0}};
    d.x[info.u_axis] = du;
    d.x[info.v_axis] = dv;
    d.x[info.normal_axis] = dn * Outward(part);
    return d;
}

struct Builder {
    int part;
    const SolidBox& box;
    std::vector<SolidVertex>* out;

    Vec At(Point p, double depth) const {
        Vec v;
        SolidPoint(part, p.x, p.y, depth, box, v.x);
        return v;
    }

    // Turned if need be, so that the triangle is counter-clockwise seen from
    // where its normal points: two-sided lighting takes the winding for the
    // side it sees.
    void Triangle(Vec a, Vec b, Vec c, const Vec& normal) {
        if (Dot(CrossProduct(Minus(b, a), Minus(c, a)), normal) < 0) std::swap(b, c);
        for (const Vec* v : {&a, &b, &c}) {
            SolidVertex s;
            for (int i = 0; i < 3; ++i) {
                s.normal[i] = static_cast<float>(normal.x[i]);
                s.position[i] = static_cast<float>(v->x[i]);
            }
            out->push_back(s);
        }
    }
};

double SignedArea(const Outline& o) {
    double twice = 0;
    for (size_t i = 0; i < o.size(); ++i) {
        const Point p = o[i], q = o[(i + 1) % o.size()];
        twice += p.x * q.y - q.x * p.y;
    }
    return twice / 2;
}

// Whether the segment p-q meets the closed rectangle (Liang-Barsky).
bool SegmentMeets(Point p, Point q, const Extent& r) {
    double t0 = 0, t1 = 1;
    const double d[2] = {q.x - p.x, q.y - p.y};
    const double from[2] = {p.x, p.y};
    const double low[2] = {r.x0, r.y0}, high[2] = {r.x1, r.y1};
    for (int k = 0; k < 2; ++k) {
        if (d[k] == 0) {
            if (from[k] < low[k] || from[k] > high[k]) return false;
            continue;
        }
        double a = (low[k] - from[k]) / d[k], b = (high[k] - from[k]) / d[k];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    return true;
}

bool Inside(const Outline& o, Point q) {
    bool in = false;
    for (size_t i = 0, j = o.size() - 1; i < o.size(); j = i++)
        if ((o[i].y > q.y) != (o[j].y > q.y) &&
            q.x < o[j].x + (q.y - o[j].y) * (o[i].x - o[j].x) / (o[i].y - o[j].y))
            in = !in;
    return in;
}

// The face as triangles. A jointed panel's outline holds the core of its
// face, all but the strips along its edges; that core goes in as one
// rectangle, and only the strips with their fingers are tessellated. Long
// slivers across the whole face would cost the renderer far more.
std::vector<Point> FaceTriangles(const PanelShape& shape, double t) {
    const Outline& o = shape.outline;
    const Extent core = {t, t, shape.a - t, shape.b - t};
    const double margin = 1e-9 * (shape.a + shape.b);
    const Extent inner = {core.x0 + margin, core.y0 + margin, core.x1 - margin, core.y1 - margin};
    bool holds = o.size() >= 3 && inner.x0 < inner.x1 && inner.y0 < inner.y1 &&
                 Inside(o, {(core.x0 + core.x1) / 2, (core.y0 + core.y1) / 2});
    for (size_t i = 0; holds && i < o.size(); ++i)
        holds = !SegmentMeets(o[i], o[(i + 1) % o.size()], inner);
    if (!holds) return TriangulateOutline(o);

    const Point a = {core.x0, core.y0}, b = {core.x1, core.y0}, c = {core.x1, core.y1},
                d = {core.x0, core.y1};
    std::vector<Point> triangles = TriangulateRing(o, {a, b, c, d});
    triangles.insert(triangles.end(), {a, b, c, a, c, d});
    return triangles;
}

}  // namespace

void SolidPoint(int part, double u, double v, double depth, const SolidBox& box, double out[3]) {
    const PartInfo& info = kParts[part];
    const double size = box.size[info.normal_axis];
    double p[3] = {0, 0, 0};
    p[info.u_axis] = u;
    p[info.v_axis] = v;
    p[info.normal_axis] =
        (info.on_far_side ? size - depth : depth) + Outward(part) * box.explode * box.thickness;
    for (int i = 0; i < 3; ++i) out[i] = p[i] - box.size[i] / 2;
}

PanelSolid ExtrudePanel(const PanelShape& shape, const SolidBox& box) {
    PanelSolid solid{shape.part, {}};
    Builder b{shape.part, box, &solid.triangles};
    const double t = box.thickness;

    const std::vector<Point> face = FaceTriangles(shape, t);
    const Vec outer = PartDirection(shape.part, 0, 0, 1);
    const Vec inner = PartDirection(shape.part, 0, 0, -1);
    for (size_t i = 0; i + 2 < face.size(); i += 3) {
        b.Triangle(b.At(face[i], 0), b.At(face[i + 1], 0), b.At(face[i + 2], 0), outer);
        b.Triangle(b.At(face[i], t), b.At(face[i + 1], t), b.At(face[i + 2], t), inner);
    }

    const Outline& o = shape.outline;
    const double turn = SignedArea(o) < 0 ? -1.0 : 1.0;  // outlines should come counter-clockwise
    for (size_t i = 0; i < o.size(); ++i) {
        const Point p = o[i], q = o[(i + 1) % o.size()];
        const double du = q.x - p.x, dv = q.y - p.y;
        const double length = std::hypot(du, dv);
        if (length == 0) continue;
        // Counter-clockwise, the outside lies to the right of each edge.
        const Vec normal = PartDirection(shape.part, turn * dv / length, -turn * du / length, 0);
        b.Triangle(b.At(p, 0), b.At(q, 0), b.At(q, t), normal);
        b.Triangle(b.At(p, 0), b.At(q, t), b.At(p, t), normal);
    }
    return solid;
}

std::vector<PanelSolid> ExtrudePanels(const std::vector<PanelShape>& shapes, const SolidBox& box) {
    std::vector<PanelSolid> solids;
    for (int part : kSolidDrawingOrder)
        for (const PanelShape& shape : shapes)
            if (shape.part == part) solids.push_back(ExtrudePanel(shape, box));
    return solids;
}
