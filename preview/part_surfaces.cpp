#include "preview/part_surfaces.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

Vec3 Along(const double axis[3], double length) {
    return Vec3{{axis[0] * length, axis[1] * length, axis[2] * length}};
}

Vec3 Plus(const Vec3& a, const Vec3& b) {
    return Vec3{{a.x[0] + b.x[0], a.x[1] + b.x[1], a.x[2] + b.x[2]}};
}

// A contour stood in the box: its corners on the part's outer face (near)
// and on its inner face (far).
struct StoodContour {
    const Outline* outline;
    bool hole;
    std::vector<Vec3> near, far;
};

std::vector<StoodContour> StandPart(const Part& part, const SolidBox& box) {
    std::vector<StoodContour> stood;
    for (size_t c = 0; c < part.contours.size(); ++c) {
        const Outline& o = part.contours[c];
        if (o.size() < 3) continue;
        stood.push_back({&o, c > 0, {}, {}});
        for (const Point& p : o) {
            stood.back().near.push_back(SolidPoint(part.placement, p.x, p.y, 0, box));
            stood.back().far.push_back(SolidPoint(part.placement, p.x, p.y, box.thickness, box));
        }
    }
    return stood;
}

// Both faces and the walls of one part, and its edges.
void AddPart(const Placement& at, int index, const std::vector<StoodContour>& stood,
             PartSurfaces* out) {
    if (stood.empty()) return;
    Surface outer = {index, kOuterFace, Along(at.z, -1), {}};
    Surface inner = {index, kInnerFace, Along(at.z, 1), {}};
    for (const StoodContour& c : stood) {
        const Outline& o = *c.outline;
        const std::vector<Vec3>&near = c.near, &far = c.far;
        // The material lies left of each edge of an outline that runs
        // counter-clockwise and of a hole that runs clockwise; either may
        // come the other way.
        const double turn = (TwiceSignedArea(o) > 0) != c.hole ? 1.0 : -1.0;
        for (size_t i = 0; i < o.size(); ++i) {
            const size_t j = (i + 1) % o.size();
            const double du = o[j].x - o[i].x, dv = o[j].y - o[i].y;
            const double length = std::hypot(du, dv);
            out->edges.push_back({near[i], near[j]});
            out->edges.push_back({far[i], far[j]});
            out->edges.push_back({near[i], far[i]});
            if (length == 0) continue;
            const Vec3 normal =
                Plus(Along(at.x, turn * dv / length), Along(at.y, -turn * du / length));
            out->surfaces.push_back({index, kWall, normal, {{near[i], near[j], far[j], far[i]}}});
        }
        outer.contours.push_back(near);
        inner.contours.push_back(far);
    }
    out->surfaces.push_back(outer);
    out->surfaces.push_back(inner);
}

// Every coordinate along one axis within eps of the next lower one takes the
// lowest of its run.
class AxisSnap {
  public:
    void Add(double v) { values_.push_back(v); }
    void Build(double eps) {
        std::sort(values_.begin(), values_.end());
        values_.erase(std::unique(values_.begin(), values_.end()), values_.end());
        snapped_.resize(values_.size());
        for (size_t i = 0; i < values_.size(); ++i)
            snapped_[i] =
                i > 0 && values_[i] - values_[i - 1] <= eps ? snapped_[i - 1] : values_[i];
    }
    double Snap(double v) const {
        return snapped_[std::lower_bound(values_.begin(), values_.end(), v) - values_.begin()];
    }

  private:
    std::vector<double> values_, snapped_;
};

// Corners of different parts that should meet are made to meet exactly.
void SnapCorners(const SolidBox& box, std::vector<std::vector<StoodContour>>* parts) {
    AxisSnap axes[3];
    auto each = [&](auto visit) {
        for (std::vector<StoodContour>& part : *parts)
            for (StoodContour& c : part)
                for (std::vector<Vec3>* side : {&c.near, &c.far})
                    for (Vec3& p : *side) visit(&p);
    };
    each([&](Vec3* p) {
        for (int k = 0; k < 3; ++k) axes[k].Add(p->x[k]);
    });
    const double eps = 1e-9 * std::max({box.size[0], box.size[1], box.size[2], 1.0});
    for (AxisSnap& a : axes) a.Build(eps);
    each([&](Vec3* p) {
        for (int k = 0; k < 3; ++k) p->x[k] = axes[k].Snap(p->x[k]);
    });
}

// The place of a part's outward direction in the order +z, -z, +x, -x, +y, -y.
int FacingOrder(const Placement& at) {
    int axis = 0;
    for (int k = 1; k < 3; ++k)
        if (std::fabs(at.z[k]) > std::fabs(at.z[axis])) axis = k;
    const int first[3] = {2, 4, 0};
    return first[axis] + (at.z[axis] > 0 ? 1 : 0);  // outward is -z
}

}  // namespace

Vec3 SolidPoint(const Placement& at, double u, double v, double w, const SolidBox& box) {
    const double depth = w - box.explode * box.thickness;
    Vec3 p;
    for (int k = 0; k < 3; ++k) p.x[k] = at.origin[k] + u * at.x[k] + v * at.y[k] + depth * at.z[k];
    return p;
}

PartSurfaces SurfacesOfParts(const std::vector<Part>& parts, const SolidBox& box) {
    std::vector<std::vector<StoodContour>> stood;
    for (const Part& part : parts) stood.push_back(StandPart(part, box));
    SnapCorners(box, &stood);
    PartSurfaces s;
    for (size_t i = 0; i < parts.size(); ++i)
        AddPart(parts[i].placement, static_cast<int>(i), stood[i], &s);
    return s;
}

std::vector<int> DrawingRanks(const std::vector<Part>& parts) {
    std::vector<int> order(parts.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return FacingOrder(parts[a].placement) < FacingOrder(parts[b].placement);
    });
    std::vector<int> rank(parts.size());
    for (size_t i = 0; i < order.size(); ++i) rank[order[i]] = static_cast<int>(i);
    return rank;
}
