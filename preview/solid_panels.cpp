#include "preview/solid_panels.h"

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

    const std::vector<Point> face = TriangulateOutline(shape.outline);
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
