/*
 * Turns the parts into centred triangles, one list for each part, and if asked into cut lines. The
 * parts are stood in the box, surfaces sharing a plane are resolved by drawing rank, and what
 * remains is split into triangles. The lines come last because they are clipped to those remaining
 * surfaces.
 */
#include "preview/solid_panels.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "preview/coplanar_surfaces.h"
#include "preview/cut_lines.h"
#include "preview/outline_triangles.h"

namespace {

Vec3 Minus(const Vec3& a, const Vec3& b) {
    return Vec3{{a.x[0] - b.x[0], a.x[1] - b.x[1], a.x[2] - b.x[2]}};
}

double Dot(const Vec3& a, const Vec3& b) {
    return a.x[0] * b.x[0] + a.x[1] * b.x[1] + a.x[2] * b.x[2];
}

Vec3 CrossProduct(const Vec3& a, const Vec3& b) {
    return Vec3{{a.x[1] * b.x[2] - a.x[2] * b.x[1], a.x[2] * b.x[0] - a.x[0] * b.x[2],
                 a.x[0] * b.x[1] - a.x[1] * b.x[0]}};
}

// Holds the box by reference, so the box must outlive it. Output is appended, so one list can
// gather many surfaces.
class Emitter {
  public:
    explicit Emitter(const SolidBox& box) : box_(box) {}

    // Turned if need be, so that the triangle is counter-clockwise seen from
    // where its normal points: two-sided lighting takes the winding for the
    // side it sees. One of no area (corners in a line) is left out.
    void Triangle(Vec3 a, Vec3 b, Vec3 c, const Vec3& normal, std::vector<SolidVertex>* out) const {
        // The cross product points to the side from which a, b, c run counter-clockwise; a
        // negative dot product means that is the far side, and swapping two corners reverses it.
        const double facing = Dot(CrossProduct(Minus(b, a), Minus(c, a)), normal);
        if (facing == 0) return;
        if (facing < 0) std::swap(b, c);
        for (const Vec3* v : {&a, &b, &c}) {
            SolidVertex s;
            for (int i = 0; i < 3; ++i) {
                s.normal[i] = static_cast<float>(normal.x[i]);
                s.position[i] = Centred(*v, i);
            }
            out->push_back(s);
        }
    }

    void Polygon(const Surface& s, std::vector<SolidVertex>* out) const {
        if (s.contours.size() == 1 && s.contours[0].size() == 4) {
            const std::vector<Vec3>& q = s.contours[0];
            Triangle(q[0], q[1], q[2], s.normal, out);
            Triangle(q[0], q[2], q[3], s.normal, out);
            return;
        }
        // In the plane's own coordinates: drop the axis the normal leans
        // to most, and take it back from the plane's equation.
        int n = 0;
        for (int k = 1; k < 3; ++k)
            if (std::fabs(s.normal.x[k]) > std::fabs(s.normal.x[n])) n = k;
        // Dropping an axis may mirror the outline, which does no harm because Triangle sets the
        // winding again from the normal.
        const int a = (n + 1) % 3, b = (n + 2) % 3;
        const double d = Dot(s.normal, s.contours[0][0]);
        std::vector<Outline> flat;
        for (const std::vector<Vec3>& c : s.contours) {
            flat.emplace_back();
            for (const Vec3& p : c) flat.back().push_back({p.x[a], p.x[b]});
        }
        const std::vector<Point> t = TriangulateContours(flat);
        auto lift = [&](Point p) {
            Vec3 v;
            v.x[a] = p.x;
            v.x[b] = p.y;
            // The divisor is the largest part of a unit normal, at least about 0.58 in size, so
            // never near zero. With normal (0, 0, -1) and d = -5, z comes back as 5.
            v.x[n] = (d - s.normal.x[a] * p.x - s.normal.x[b] * p.y) / s.normal.x[n];
            return v;
        };
        for (size_t i = 0; i + 2 < t.size(); i += 3)
            Triangle(lift(t[i]), lift(t[i + 1]), lift(t[i + 2]), s.normal, out);
    }

    void Line(const Segment& s, std::vector<float>* out) const {
        for (const Vec3* v : {&s.a, &s.b})
            for (int i = 0; i < 3; ++i) out->push_back(Centred(*v, i));
    }

  private:
    // Moves the box's middle to the origin, about which the view turns: on an axis of size 10, 0
    // becomes -5 and 10 becomes 5.
    float Centred(const Vec3& v, int axis) const {
        return static_cast<float>(v.x[axis] - box_.size[axis] / 2);
    }

    const SolidBox& box_;
};

}  // namespace

PreviewSolids BuildPreviewSolids(const std::vector<Part>& parts, const SolidBox& box,
                                 bool cut_lines) {
    const PartSurfaces part_surfaces = SurfacesOfParts(parts, box);
    const std::vector<int> rank = DrawingRanks(parts);
    std::vector<Surface> drawn = ResolveCoplanarSurfaces(part_surfaces.surfaces, rank, cut_lines);
    // Stable, so surfaces of one kind keep the order they came in while each part's list gets
    // outer faces, then inner faces, then walls.
    std::stable_sort(drawn.begin(), drawn.end(),
                     [](const Surface& a, const Surface& b) { return a.kind < b.kind; });

    const Emitter emit(box);
    PreviewSolids out;
    out.solids.resize(parts.size());
    // Solids are stored in drawing order, not part order: with ranks 2, 0, 1, part 0 goes into
    // solids[2]. The triangles below must use the same index.
    for (size_t i = 0; i < parts.size(); ++i) out.solids[rank[i]].part = static_cast<int>(i);
    for (const Surface& s : drawn) emit.Polygon(s, &out.solids[rank[s.part]].triangles);
    if (cut_lines)
        for (const Segment& s : LinesOnSurfaces(MergeEdges(part_surfaces.edges), drawn))
            emit.Line(s, &out.lines);
    return out;
}
