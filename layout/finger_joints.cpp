#include "layout/finger_joints.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace {

// A division short of a whole finger by no more than the rounding of the
// single-precision inputs still fits it: 1 - 2 x 0.2f holds three of 0.2.
constexpr double kFitSlack = 1e-6;

// Each corner cube, and both ends of each edge, go to the face that ranks
// first: those facing along the depth (front and back), then along the
// width (the sides), then along the height (top and bottom).
int Rank(const Part& part) {
    const int normal = AxisOf(part.placement.z);
    return normal == 2 ? 0 : normal == 0 ? 1 : 2;
}

// Where the point (u, v) of the part's outer face lies in the box.
void OnFace(const Placement& p, double u, double v, double out[3]) {
    for (int i = 0; i < 3; ++i) out[i] = p.origin[i] + u * p.x[i] + v * p.y[i];
}

// Whether the box point lies on the part's outer face, within the extent
// of its outline.
bool HoldsOnFace(const Part& part, const Extent& e, const double c[3]) {
    const Placement& p = part.placement;
    double u = 0, v = 0, w = 0;
    for (int i = 0; i < 3; ++i) {
        const double d = c[i] - p.origin[i];
        u += d * p.x[i];
        v += d * p.y[i];
        w += d * p.z[i];
    }
    return w == 0 && u >= e.x0 && u <= e.x1 && v >= e.y0 && v <= e.y1;
}

// The part that owns the corner cube at c: of those whose face (of the
// given extents) holds c, the one that ranks first.
const Part* CornerOwner(const std::vector<Part>& parts, const std::vector<Extent>& faces,
                        const double c[3]) {
    const Part* owner = nullptr;
    int owner_rank = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (!HoldsOnFace(parts[i], faces[i], c)) continue;
        const int rank = Rank(parts[i]);
        if (!owner || rank < owner_rank) {
            owner = &parts[i];
            owner_rank = rank;
        }
    }
    return owner;
}

// The edge whose line runs along axis through the point, or none.
const BoxEdge* EdgeAlong(const std::vector<BoxEdge>& edges, int axis, const double at[3]) {
    for (const BoxEdge& e : edges) {
        bool on = e.axis == axis;
        for (int i = 0; i < 3 && on; ++i) on = i == axis || e.corner[i] == at[i];
        if (on) return &e;
    }
    return nullptr;
}

struct Run {
    double s0, s1;  // along the side, in the part's own coordinate; s0 < s1
    bool material;
};

// Where the part's strip along the edge is material. The edge runs along
// the box's axis; position s there is (s - from) * direction along the side.
std::vector<Run> StripRuns(const BoxEdge& e, const std::string& part, double from,
                           double direction) {
    std::vector<Run> runs;
    if (e.divisions == 0) {
        runs.push_back({e.start, e.end, true});
    } else {
        for (int i = 0; i < e.divisions; ++i)
            runs.push_back(
                {DivisionPoint(e, i), DivisionPoint(e, i + 1), (i % 2 == 0) == (e.first == part)});
    }
    for (Run& r : runs) {
        r.s0 = (r.s0 - from) * direction;
        r.s1 = (r.s1 - from) * direction;
        if (r.s0 > r.s1) std::swap(r.s0, r.s1);
    }
    if (direction < 0) std::reverse(runs.begin(), runs.end());
    return runs;
}

// A face side k (0 bottom, 1 right, 2 top, 3 left, counter-clockwise) at a
// depth from its edge, at position s along it, in face coordinates.
Point OnSide(int k, double a, double b, double s, double depth) {
    switch (k) {
        case 0:
            return {s, depth};
        case 1:
            return {a - depth, s};
        case 2:
            return {s, b - depth};
        default:
            return {depth, s};
    }
}

bool SamePoint(const Point& p, const Point& q) {
    return p.x == q.x && p.y == q.y;
}

// All edges are axis-parallel, so a middle point on a straight run shares
// its x or its y with both neighbours.
bool Collinear(const Point& p, const Point& q, const Point& r) {
    return (p.x == q.x && q.x == r.x) || (p.y == q.y && q.y == r.y);
}

// One pass of the removals that erasing them one at a time in order made,
// into kept without moving the rest each time: a corner goes when it
// repeats the last corner kept or lies on the line from it to the next
// corner not yet looked at (after the last, the first kept). Once fewer
// than 3 corners are left the rest stays. True when a corner went.
bool DropRedundantCorners(const Outline& in, Outline* kept) {
    kept->clear();
    size_t left = in.size();
    for (size_t i = 0; i < in.size(); ++i) {
        if (left < 3) {
            kept->insert(kept->end(), in.begin() + i, in.end());
            break;
        }
        const Point& prev = kept->empty() ? in.back() : kept->back();
        const Point& next = i + 1 < in.size() ? in[i + 1] : kept->front();
        if (SamePoint(prev, in[i]) || Collinear(prev, in[i], next)) {
            --left;
            continue;
        }
        kept->push_back(in[i]);
    }
    return left < in.size();
}

Outline WithoutRedundantCorners(Outline out) {
    Outline kept;
    kept.reserve(out.size());
    while (out.size() >= 3 && DropRedundantCorners(out, &kept)) out.swap(kept);
    return out;
}

// Part i's outline with the fingers of its four sides, or false when a
// side lies along no edge of the box. faces: the extent of each part's
// outline.
bool JointedOutline(size_t i, const std::vector<Part>& parts, const std::vector<Extent>& faces,
                    const std::vector<BoxEdge>& edges, double t, Outline* outline) {
    const Part& part = parts[i];
    const Placement& p = part.placement;
    const Extent& face = faces[i];
    const double a = face.x1, b = face.y1;
    const double length[4] = {a, b, a, b};
    const bool backwards[4] = {false, false, true, true};
    // Corner k starts side k.
    const Point corners[4] = {{0, 0}, {a, 0}, {a, b}, {0, b}};
    bool owned[4];
    std::vector<Run> runs[4];
    for (int k = 0; k < 4; ++k) {
        double c[3];
        OnFace(p, corners[k].x, corners[k].y, c);
        owned[k] = CornerOwner(parts, faces, c) == &part;
        // Sides 0 and 2 run along u, 1 and 3 along v; each from its lower end.
        const double* along = k % 2 == 0 ? p.x : p.y;
        const int axis = AxisOf(along);
        double from[3];
        OnFace(p, k == 1 ? a : 0, k == 2 ? b : 0, from);
        const BoxEdge* edge = EdgeAlong(edges, axis, from);
        if (!edge) return false;
        runs[k] = StripRuns(*edge, part.name, p.origin[axis], along[axis]);
    }

    Outline traced;
    size_t corners_at_most = 0;
    for (const std::vector<Run>& side : runs) corners_at_most += 2 * side.size() + 3;
    traced.reserve(corners_at_most);
    for (int k = 0; k < 4; ++k) {
        const double depth_in = owned[k] ? 0.0 : t;
        const double depth_out = owned[(k + 1) % 4] ? 0.0 : t;
        const double near = backwards[k] ? length[k] - t : t;
        const double far = backwards[k] ? t : length[k] - t;
        // An owned corner is the face's own; one that is not is cut in to
        // the point one thickness in from both sides.
        if (owned[k]) traced.push_back(OnSide(k, a, b, backwards[k] ? length[k] : 0.0, 0.0));
        traced.push_back(OnSide(k, a, b, near, depth_in));
        const size_t n = runs[k].size();
        for (size_t j = 0; j < n; ++j) {
            const Run& r = runs[k][backwards[k] ? n - 1 - j : j];
            const double depth = r.material ? 0.0 : t;
            traced.push_back(OnSide(k, a, b, backwards[k] ? r.s1 : r.s0, depth));
            traced.push_back(OnSide(k, a, b, backwards[k] ? r.s0 : r.s1, depth));
        }
        traced.push_back(OnSide(k, a, b, far, depth_out));
    }
    *outline = WithoutRedundantCorners(std::move(traced));
    return true;
}

}  // namespace

int OddDivisions(double length, double finger) {
    int n = static_cast<int>(std::floor(length / finger * (1 + kFitSlack)));
    if (n % 2 == 0) --n;
    return n;
}

double DivisionPoint(const BoxEdge& edge, int i) {
    return i >= edge.divisions ? edge.end : edge.start + i * edge.width;
}

bool DivideBoxEdges(const BoxDesign& box, std::vector<BoxEdge>* edges, std::string* message) {
    edges->clear();
    edges->reserve(kBoxEdgeCount);
    const std::vector<Part> faces = ShellFaces(box);
    for (size_t i = 0; i < faces.size(); ++i) {
        for (size_t j = i + 1; j < faces.size(); ++j) {
            const Part& p = faces[i];
            const Part& q = faces[j];
            const int np = AxisOf(p.placement.z), nq = AxisOf(q.placement.z);
            if (np == nq) continue;  // opposite faces
            BoxEdge e;
            const bool p_first = Rank(p) <= Rank(q);
            e.first = p_first ? p.name : q.name;
            e.second = p_first ? q.name : p.name;
            e.axis = 3 - np - nq;
            e.corner[np] = p.placement.origin[np];
            e.corner[nq] = q.placement.origin[nq];
            e.corner[e.axis] = 0;
            e.start = box.thickness;
            e.end = BoxSize(box, e.axis) - box.thickness;
            e.divisions = 0;
            e.width = e.end - e.start;
            if (!LeftOpen(box, p) && !LeftOpen(box, q)) {
                const int n = OddDivisions(e.width, box.finger);
                if (n < 3) {
                    char text[200];
                    snprintf(text, sizeof text,
                             "the edge of %s and %s is %g long between its corners, too short "
                             "for 3 fingers of %g",
                             e.first.c_str(), e.second.c_str(), e.end - e.start, box.finger);
                    *message = text;
                    edges->clear();
                    return false;
                }
                e.divisions = n;
                e.width = (e.end - e.start) / n;
            }
            edges->push_back(std::move(e));
        }
    }
    return true;
}

std::vector<Part> FingerJointParts(const std::vector<Part>& parts,
                                   const std::vector<BoxEdge>& edges, double thickness) {
    std::vector<Extent> faces;
    faces.reserve(parts.size());
    for (const Part& part : parts) faces.push_back(OutlineExtent(OuterOutline(part)));
    std::vector<Part> jointed = parts;
    for (size_t i = 0; i < parts.size(); ++i) {
        Outline outline;
        if (JointedOutline(i, parts, faces, edges, thickness, &outline))
            jointed[i].contours.front() = std::move(outline);
    }
    return jointed;
}

bool FingerJointedParts(const BoxDesign& box, std::vector<Part>* parts, std::string* message) {
    parts->clear();
    std::vector<BoxEdge> edges;
    if (!DivideBoxEdges(box, &edges, message)) return false;
    *parts = FingerJointParts(BoxParts(box), edges, box.thickness);
    return true;
}
