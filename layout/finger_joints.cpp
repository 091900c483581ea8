#include "layout/finger_joints.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Each corner cube, and both ends of each edge, go to the face that ranks
// first: front and back, then the sides, then top and bottom.
constexpr int kRank[kPartCount] = {0, 0, 1, 1, 2, 2};

// A division short of a whole finger by no more than the rounding of the
// single-precision inputs still fits it: 1 - 2 x 0.2f holds three of 0.2.
constexpr double kFitSlack = 1e-6;

bool Present(const BoxDesign& box, int part) {
    return !(box.open_top && part == kTop);
}

// The part that owns the corner cube on the given side of each axis.
int CornerOwner(const BoxDesign& box, const bool far_side[3]) {
    int owner = -1;
    for (int axis = 0; axis < 3; ++axis) {
        const int p = PartWithFace(axis, far_side[axis]);
        if (Present(box, p) && (owner < 0 || kRank[p] < kRank[owner])) owner = p;
    }
    return owner;
}

struct Run {
    double s0, s1;  // along the edge's axis, s0 < s1
    bool material;
};

// Where part's strip along the edge it shares with neighbour is material.
std::vector<Run> StripRuns(const std::vector<BoxEdge>& edges, int part, int neighbour) {
    for (const BoxEdge& e : edges) {
        if (!((e.first == part && e.second == neighbour) ||
              (e.first == neighbour && e.second == part)))
            continue;
        if (e.divisions == 0) return {{e.start, e.end, true}};
        std::vector<Run> runs;
        for (int i = 0; i < e.divisions; ++i)
            runs.push_back(
                {DivisionPoint(e, i), DivisionPoint(e, i + 1), (i % 2 == 0) == (e.first == part)});
        return runs;
    }
    return {};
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

Outline WithoutRedundantCorners(const Outline& traced) {
    Outline out = traced;
    bool changed = true;
    while (changed && out.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < out.size() && out.size() >= 3; ++i) {
            const Point& prev = out[(i + out.size() - 1) % out.size()];
            const Point& next = out[(i + 1) % out.size()];
            if (SamePoint(prev, out[i]) || Collinear(prev, out[i], next)) {
                out.erase(out.begin() + i);
                changed = true;
                --i;
            }
        }
    }
    return out;
}

PanelShape Panel(const BoxDesign& box, const std::vector<BoxEdge>& edges, int part) {
    const PartInfo& info = kParts[part];
    const double a = BoxSize(box, info.u_axis);
    const double b = BoxSize(box, info.v_axis);
    const double t = box.thickness;
    // Per face side: the part across it, and whether the side runs back
    // towards the face's origin.
    const int across[4] = {PartWithFace(info.v_axis, false), PartWithFace(info.u_axis, true),
                           PartWithFace(info.v_axis, true), PartWithFace(info.u_axis, false)};
    const bool backwards[4] = {false, false, true, true};
    const double length[4] = {a, b, a, b};
    // The face's corners in the same order: corner k starts side k.
    const bool u_far[4] = {false, true, true, false};
    const bool v_far[4] = {false, false, true, true};
    bool owned[4];
    for (int k = 0; k < 4; ++k) {
        bool far_side[3];
        far_side[info.u_axis] = u_far[k];
        far_side[info.v_axis] = v_far[k];
        far_side[info.normal_axis] = info.on_far_side;
        owned[k] = CornerOwner(box, far_side) == part;
    }

    Outline traced;
    for (int k = 0; k < 4; ++k) {
        const double depth_in = owned[k] ? 0.0 : t;
        const double depth_out = owned[(k + 1) % 4] ? 0.0 : t;
        const double near = backwards[k] ? length[k] - t : t;
        const double far = backwards[k] ? t : length[k] - t;
        // An owned corner is the face's own; one that is not is cut in to
        // the point one thickness in from both sides.
        if (owned[k]) traced.push_back(OnSide(k, a, b, backwards[k] ? length[k] : 0.0, 0.0));
        traced.push_back(OnSide(k, a, b, near, depth_in));
        std::vector<Run> runs = StripRuns(edges, part, across[k]);
        if (backwards[k]) std::reverse(runs.begin(), runs.end());
        for (const Run& r : runs) {
            const double depth = r.material ? 0.0 : t;
            traced.push_back(OnSide(k, a, b, backwards[k] ? r.s1 : r.s0, depth));
            traced.push_back(OnSide(k, a, b, backwards[k] ? r.s0 : r.s1, depth));
        }
        traced.push_back(OnSide(k, a, b, far, depth_out));
    }
    return {part, a, b, WithoutRedundantCorners(traced)};
}

}  // namespace

double BoxSize(const BoxDesign& box, int axis) {
    return axis == 0 ? box.width : axis == 1 ? box.height : box.depth;
}

double DivisionPoint(const BoxEdge& edge, int i) {
    return i >= edge.divisions ? edge.end : edge.start + i * edge.width;
}

bool DivideBoxEdges(const BoxDesign& box, std::vector<BoxEdge>* edges, std::string* message) {
    edges->clear();
    for (int p = 0; p < kPartCount; ++p) {
        for (int q = p + 1; q < kPartCount; ++q) {
            if (kParts[p].normal_axis == kParts[q].normal_axis) continue;  // opposite faces
            BoxEdge e;
            e.first = kRank[p] <= kRank[q] ? p : q;
            e.second = e.first == p ? q : p;
            e.axis = 3 - kParts[p].normal_axis - kParts[q].normal_axis;
            e.start = box.thickness;
            e.end = BoxSize(box, e.axis) - box.thickness;
            e.divisions = 0;
            e.width = e.end - e.start;
            if (Present(box, p) && Present(box, q)) {
                int n = static_cast<int>(std::floor(e.width / box.finger * (1 + kFitSlack)));
                if (n % 2 == 0) --n;
                if (n < 3) {
                    char text[200];
                    snprintf(text, sizeof text,
                             "the edge of %s and %s is %g long between its corners, too short "
                             "for 3 fingers of %g",
                             kParts[e.first].name, kParts[e.second].name, e.end - e.start,
                             box.finger);
                    *message = text;
                    edges->clear();
                    return false;
                }
                e.divisions = n;
                e.width = (e.end - e.start) / n;
            }
            edges->push_back(e);
        }
    }
    return true;
}

bool FingerJointedPanels(const BoxDesign& box, std::vector<PanelShape>* panels,
                         std::string* message) {
    panels->clear();
    std::vector<BoxEdge> edges;
    if (!DivideBoxEdges(box, &edges, message)) return false;
    for (int p = 0; p < kPartCount; ++p)
        if (Present(box, p)) panels->push_back(Panel(box, edges, p));
    return true;
}
