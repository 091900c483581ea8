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

// Where (u, v) of the part's face lies, depth inward from its outer face.
Vec At(int part, const SolidBox& box, Point p, double depth) {
    Vec v;
    SolidPoint(part, p.x, p.y, depth, box, v.x);
    return v;
}

// Turned if need be, so that the triangle is counter-clockwise seen from
// where its normal points: two-sided lighting takes the winding for the side
// it sees.
void AddTriangle(Vec a, Vec b, Vec c, const Vec& normal, std::vector<SolidVertex>* out) {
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

bool Inside(const Outline& o, Point q) {
    bool in = false;
    for (size_t i = 0, j = o.size() - 1; i < o.size(); j = i++)
        if ((o[i].y > q.y) != (o[j].y > q.y) &&
            q.x < o[j].x + (q.y - o[j].y) * (o[i].x - o[j].x) / (o[i].y - o[j].y))
            in = !in;
    return in;
}

// One strip along an edge of the face, cut at every corner of the outline
// along it; runs of slabs the outline holds become one rectangle each.
void AddStripPieces(const Outline& o, const Extent& strip, bool along_x,
                    std::vector<Extent>* pieces) {
    const double from = along_x ? strip.x0 : strip.y0, to = along_x ? strip.x1 : strip.y1;
    std::vector<double> cuts = {from, to};
    for (const Point& p : o) {
        const double along = along_x ? p.x : p.y, across = along_x ? p.y : p.x;
        const double low = along_x ? strip.y0 : strip.x0, high = along_x ? strip.y1 : strip.x1;
        if (along > from && along < to && across >= low && across <= high) cuts.push_back(along);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

    // Where the strip's middle line crosses the outline: a point of the line
    // is inside after an odd number of them. One pass for the whole strip.
    const double line = along_x ? (strip.y0 + strip.y1) / 2 : (strip.x0 + strip.x1) / 2;
    std::vector<double> crossings;
    for (size_t i = 0, j = o.size() - 1; i < o.size(); j = i++) {
        const double ai = along_x ? o[i].y : o[i].x, aj = along_x ? o[j].y : o[j].x;
        if ((ai > line) == (aj > line)) continue;
        const double bi = along_x ? o[i].x : o[i].y, bj = along_x ? o[j].x : o[j].y;
        crossings.push_back(bj + (line - aj) * (bi - bj) / (ai - aj));
    }
    std::sort(crossings.begin(), crossings.end());

    bool open = false;
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        const double mid = (cuts[i] + cuts[i + 1]) / 2;
        const auto before = std::lower_bound(crossings.begin(), crossings.end(), mid);
        const bool held = (before - crossings.begin()) % 2 == 1;
        if (held && open) {
            (along_x ? pieces->back().x1 : pieces->back().y1) = cuts[i + 1];
        } else if (held) {
            pieces->push_back(along_x ? Extent{cuts[i], strip.y0, cuts[i + 1], strip.y1}
                                      : Extent{strip.x0, cuts[i], strip.x1, cuts[i + 1]});
        }
        open = held;
    }
}

// The face as triangles. A jointed panel's face is its core (all but the
// strips along its edges), the corner squares and the fingers, each wholly
// material or wholly not: cut that way, every triangle stays small where it
// is. The tessellator's triangles of such an outline run as long slivers
// across the face, which cost the renderer far more. Any other outline is
// left to the tessellator; the areas tell which it is.
std::vector<Point> FaceTriangles(const PanelShape& shape, double t) {
    const Outline& o = shape.outline;
    const double a = shape.a, b = shape.b;
    if (o.size() < 3 || !(a > 2 * t) || !(b > 2 * t)) return TriangulateOutline(o);
    std::vector<Extent> pieces;
    const Extent squares[] = {
        {0, 0, t, t}, {a - t, 0, a, t}, {a - t, b - t, a, b}, {0, b - t, t, b}};
    for (const Extent& e : squares)
        if (Inside(o, {(e.x0 + e.x1) / 2, (e.y0 + e.y1) / 2})) pieces.push_back(e);
    AddStripPieces(o, {t, 0, a - t, t}, true, &pieces);
    AddStripPieces(o, {t, b - t, a - t, b}, true, &pieces);
    AddStripPieces(o, {0, t, t, b - t}, false, &pieces);
    AddStripPieces(o, {a - t, t, a, b - t}, false, &pieces);
    AddStripPieces(o, {t, t, a - t, b - t}, true, &pieces);  // the core, if it is whole

    double area = 0;
    for (const Extent& e : pieces) area += (e.x1 - e.x0) * (e.y1 - e.y0);
    if (std::fabs(area - std::fabs(TwiceSignedArea(o) / 2)) > 1e-9 * a * b)
        return TriangulateOutline(o);

    std::vector<Point> triangles;
    for (const Extent& e : pieces) {
        const Point p0 = {e.x0, e.y0}, p1 = {e.x1, e.y0}, p2 = {e.x1, e.y1}, p3 = {e.x0, e.y1};
        triangles.insert(triangles.end(), {p0, p1, p2, p0, p2, p3});
    }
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
    std::vector<SolidVertex>* out = &solid.triangles;
    const int part = shape.part;
    const double t = box.thickness;

    const std::vector<Point> face = FaceTriangles(shape, t);
    const Vec outer = PartDirection(part, 0, 0, 1);
    const Vec inner = PartDirection(part, 0, 0, -1);
    for (size_t i = 0; i + 2 < face.size(); i += 3) {
        AddTriangle(At(part, box, face[i], 0), At(part, box, face[i + 1], 0),
                    At(part, box, face[i + 2], 0), outer, out);
        AddTriangle(At(part, box, face[i], t), At(part, box, face[i + 1], t),
                    At(part, box, face[i + 2], t), inner, out);
    }

    const Outline& o = shape.outline;
    // Outlines should come counter-clockwise.
    const double turn = TwiceSignedArea(o) < 0 ? -1.0 : 1.0;
    for (size_t i = 0; i < o.size(); ++i) {
        const Point p = o[i], q = o[(i + 1) % o.size()];
        const double du = q.x - p.x, dv = q.y - p.y;
        const double length = std::hypot(du, dv);
        if (length == 0) continue;
        // Counter-clockwise, the outside lies to the right of each edge.
        const Vec normal = PartDirection(part, turn * dv / length, -turn * du / length, 0);
        AddTriangle(At(part, box, p, 0), At(part, box, q, 0), At(part, box, q, t), normal, out);
        AddTriangle(At(part, box, p, 0), At(part, box, q, t), At(part, box, p, t), normal, out);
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
