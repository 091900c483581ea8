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
// Each break between two pieces moves a quarter of the clearance into the
// piece that is the part's material.
std::vector<Run> StripRuns(const BoxEdge& e, const std::string& part, double from, double direction,
                           double clearance) {
    std::vector<Run> runs;
    if (e.divisions == 0) {
        runs.push_back({e.start, e.end, true});
    } else {
        const auto ours = [&](int i) { return (i % 2 == 0) == (e.first == part); };
        const auto at = [&](int i) {
            if (clearance == 0 || i == 0 || i == e.divisions) return DivisionPoint(e, i);
            return DivisionPoint(e, i) + (ours(i) ? clearance : -clearance) / 4;
        };
        for (int i = 0; i < e.divisions; ++i) runs.push_back({at(i), at(i + 1), ours(i)});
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

// What lies along one side of a part: the edge's runs, or none where the
// side is straight (open); whether a corner square sits at either end (the
// edge stops one thickness short of the corner), and the depth of the
// material where the side begins and ends, in the order it is traced.
struct Side {
    std::vector<Run> runs;
    bool square_in, square_out;
    double depth_in, depth_out;
};

// Part i's outline with the fingers of its sides, or false when no side
// lies along an edge of the box. faces: the extent of each part's outline.
bool JointedOutline(size_t i, const std::vector<Part>& parts, const std::vector<Extent>& faces,
                    const std::vector<BoxEdge>& edges, double t, double clearance,
                    Outline* outline) {
    const Part& part = parts[i];
    const Placement& p = part.placement;
    const Extent& face = faces[i];
    const double a = face.x1, b = face.y1;
    const double length[4] = {a, b, a, b};
    const bool backwards[4] = {false, false, true, true};
    // Corner k starts side k.
    const Point corners[4] = {{0, 0}, {a, 0}, {a, b}, {0, b}};
    bool owned[4];
    Side sides[4];
    bool any_edge = false;
    for (int k = 0; k < 4; ++k) {
        double c[3];
        OnFace(p, corners[k].x, corners[k].y, c);
        owned[k] = CornerOwner(parts, faces, c) == &part;
        // Sides 0 and 2 run along u, 1 and 3 along v; each from its lower end.
        const double* along = k % 2 == 0 ? p.x : p.y;
        const int axis = AxisOf(along);
        double from[3];
        OnFace(p, k == 1 ? a : 0, k == 2 ? b : 0, from);
        Side& side = sides[k];
        if (const BoxEdge* edge = EdgeAlong(edges, axis, from)) {
            any_edge = true;
            side.runs = StripRuns(*edge, part.name, p.origin[axis], along[axis], clearance);
            const Run& low = side.runs.front();
            const Run& high = side.runs.back();
            const bool square_low = low.s0 > 0, square_high = high.s1 < length[k];
            side.square_in = backwards[k] ? square_high : square_low;
            side.square_out = backwards[k] ? square_low : square_high;
            side.depth_in = (backwards[k] ? high : low).material ? 0.0 : t;
            side.depth_out = (backwards[k] ? low : high).material ? 0.0 : t;
        } else {
            side = {{}, false, false, 0.0, 0.0};
        }
    }
    if (!any_edge) return false;

    Outline traced;
    size_t corners_at_most = 0;
    for (const Side& side : sides) corners_at_most += 2 * side.runs.size() + 3;
    traced.reserve(corners_at_most);
    for (int k = 0; k < 4; ++k) {
        const Side& side = sides[k];
        const Side& before = sides[(k + 3) % 4];
        const double start = backwards[k] ? length[k] : 0.0;
        const double near = backwards[k] ? length[k] - t : t;
        const double far = backwards[k] ? t : length[k] - t;
        const size_t n = side.runs.size();
        if (side.square_in) {
            // An owned corner is the face's own; one that is not is cut in
            // to the point one thickness in from both sides.
            const double depth_in = owned[k] ? 0.0 : t;
            if (owned[k]) traced.push_back(OnSide(k, a, b, start, 0.0));
            traced.push_back(OnSide(k, a, b, near, depth_in));
        } else {
            // Where the side runs on to the corner, the corner lies at the
            // depth of each side's material there.
            const double s = backwards[k] ? length[k] - before.depth_out : before.depth_out;
            traced.push_back(OnSide(k, a, b, s, side.depth_in));
        }
        for (size_t j = 0; j < n; ++j) {
            const Run& r = side.runs[backwards[k] ? n - 1 - j : j];
            const double depth = r.material ? 0.0 : t;
            // The ends at an open corner are the corners themselves.
            if (j > 0 || side.square_in)
                traced.push_back(OnSide(k, a, b, backwards[k] ? r.s1 : r.s0, depth));
            if (j + 1 < n || side.square_out)
                traced.push_back(OnSide(k, a, b, backwards[k] ? r.s0 : r.s1, depth));
        }
        if (side.square_out) {
            const double depth_out = owned[(k + 1) % 4] ? 0.0 : t;
            traced.push_back(OnSide(k, a, b, far, depth_out));
        }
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

Shell BoxShell(const BoxDesign& box) {
    Shell shell;
    shell.faces = ShellFaces(box);
    for (const Part& face : shell.faces) shell.open.push_back(LeftOpen(box, face));
    shell.size[0] = box.width;
    shell.size[1] = box.height;
    shell.size[2] = box.depth;
    shell.thickness = box.thickness;
    shell.finger = box.finger;
    shell.rule = EdgeRule::kBoxEdges;
    shell.narrowest = box.finger;
    return shell;
}

std::vector<Part> ShellParts(const Shell& shell) {
    std::vector<Part> parts;
    parts.reserve(shell.faces.size());
    for (size_t i = 0; i < shell.faces.size(); ++i)
        if (!shell.open[i]) parts.push_back(shell.faces[i]);
    return parts;
}

namespace {

// Whether the shell leaves open its face across axis, at its far end or
// at the origin.
bool OpenAcross(const Shell& shell, int axis, bool far) {
    for (size_t i = 0; i < shell.faces.size(); ++i) {
        const Placement& p = shell.faces[i].placement;
        if (AxisOf(p.z) == axis && (p.origin[axis] > 0) == far) return shell.open[i];
    }
    return true;
}

std::string TooShort(const BoxEdge& e, const Shell& shell) {
    char text[240];
    if (shell.rule == EdgeRule::kBoxEdges)
        snprintf(text, sizeof text,
                 "the edge of %s and %s is %g long between its corners, too short for 3 fingers "
                 "of %g",
                 e.first.c_str(), e.second.c_str(), e.end - e.start, shell.finger);
    else
        snprintf(text, sizeof text,
                 "the edge of %s and %s is %g long, too short for 3 divisions of at least %g",
                 e.first.c_str(), e.second.c_str(), e.end - e.start, shell.narrowest);
    return text;
}

}  // namespace

bool DivideShellEdges(const Shell& shell, std::vector<BoxEdge>* edges, std::string* message) {
    edges->clear();
    edges->reserve(kBoxEdgeCount);
    const std::vector<Part>& faces = shell.faces;
    const double t = shell.thickness;
    const bool short_edges = shell.rule == EdgeRule::kShortEdges;
    for (size_t i = 0; i < faces.size(); ++i) {
        for (size_t j = i + 1; j < faces.size(); ++j) {
            const Part& p = faces[i];
            const Part& q = faces[j];
            const int np = AxisOf(p.placement.z), nq = AxisOf(q.placement.z);
            if (np == nq) continue;  // opposite faces
            const bool open = shell.open[i] || shell.open[j];
            if (open && short_edges) continue;
            BoxEdge e;
            const bool p_first = Rank(p) <= Rank(q);
            e.first = p_first ? p.name : q.name;
            e.second = p_first ? q.name : p.name;
            e.axis = 3 - np - nq;
            e.corner[np] = p.placement.origin[np];
            e.corner[nq] = q.placement.origin[nq];
            e.corner[e.axis] = 0;
            const double size = shell.size[e.axis];
            e.start = short_edges && OpenAcross(shell, e.axis, false) ? 0 : t;
            e.end = short_edges && OpenAcross(shell, e.axis, true) ? size : size - t;
            e.divisions = 0;
            e.width = e.end - e.start;
            if (!open) {
                int n = OddDivisions(e.width, shell.finger);
                if (n < 3 && short_edges && e.width / 3 >= shell.narrowest * (1 - kFitSlack)) n = 3;
                if (n < 3) {
                    *message = TooShort(e, shell);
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

bool DivideBoxEdges(const BoxDesign& box, std::vector<BoxEdge>* edges, std::string* message) {
    return DivideShellEdges(BoxShell(box), edges, message);
}

std::vector<Part> FingerJointParts(const std::vector<Part>& parts,
                                   const std::vector<BoxEdge>& edges, double thickness,
                                   double clearance) {
    std::vector<Extent> faces;
    faces.reserve(parts.size());
    for (const Part& part : parts) faces.push_back(OutlineExtent(OuterOutline(part)));
    std::vector<Part> jointed = parts;
    for (size_t i = 0; i < parts.size(); ++i) {
        Outline outline;
        if (JointedOutline(i, parts, faces, edges, thickness, clearance, &outline))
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
