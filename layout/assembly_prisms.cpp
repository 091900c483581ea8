#include "layout/assembly_prisms.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "layout/clean_path.h"

namespace {

// Placements hold exact unit vectors; this only forgives a rounding.
constexpr double kUnitSlack = 1e-9;

// The neighbours of corner i of a closed path of n, without a division:
// the check runs on every export, over every corner.
size_t Next(size_t i, size_t n) {
    return i + 1 == n ? 0 : i + 1;
}
size_t Previous(size_t i, size_t n) {
    return i == 0 ? n - 1 : i - 1;
}

std::string Corner(const char* what, const Point& p, const Point& q) {
    char text[200];
    snprintf(text, sizeof text, "%s from (%g, %g) to (%g, %g)", what, p.x, p.y, q.x, q.y);
    return text;
}

bool AxisAndSign(const double v[3], int* axis, int* sign) {
    *axis = -1;
    for (int k = 0; k < 3; ++k) {
        if (std::fabs(std::fabs(v[k]) - 1) <= kUnitSlack) {
            if (*axis >= 0) return false;
            *axis = k;
            *sign = v[k] > 0 ? 1 : -1;
        } else if (!(std::fabs(v[k]) <= kUnitSlack)) {
            return false;
        }
    }
    return *axis >= 0;
}

bool ReadPlacement(const Placement& placement, FramedPart* framed) {
    const double* vectors[3] = {placement.x, placement.y, placement.z};
    for (int k = 0; k < 3; ++k) {
        if (!AxisAndSign(vectors[k], &framed->axis[k], &framed->sign[k])) return false;
        if (!std::isfinite(placement.origin[k])) return false;
        framed->origin[k] = placement.origin[k];
    }
    return framed->axis[0] != framed->axis[1] && framed->axis[1] != framed->axis[2] &&
           framed->axis[0] != framed->axis[2];
}

std::string ContourName(const Part& part, size_t k) {
    return k == 0 ? "the " + part.name + "'s outline"
                  : "hole " + std::to_string(k) + " of the " + part.name;
}

// Outlines run counter-clockwise and holes clockwise, each a clean path.
bool IsCleanContour(const Outline& contour, bool hole, double tolerance, std::string* why) {
    for (const Point& p : contour)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            *why = "has a corner that is not a number";
            return false;
        }
    if (!hole) {
        if (IsCleanPath(contour, tolerance, why)) return true;
        *why = "is not a clean path: " + *why;
        return false;
    }
    if (TwiceSignedArea(contour) > 0) {
        *why = "runs counter-clockwise, as only an outline does";
        return false;
    }
    const Outline reversed(contour.rbegin(), contour.rend());
    if (IsCleanPath(reversed, tolerance, why)) return true;
    *why = "is not a clean path: " + *why;
    return false;
}

// Each edge of the contour as its line, moved shift towards the material
// on its left, and its line's box coordinate appended to values.
bool AddContourLines(const Outline& o, double shift, double tolerance, FramedPart* framed,
                     AxisValues* values, std::string* why) {
    const size_t n = o.size();
    std::vector<uint32_t> slots(n);
    std::vector<double> lines(n);
    bool first_along_v = false;
    for (size_t i = 0; i < n; ++i) {
        const Point& p = o[i];
        const Point& q = o[Next(i, n)];
        const bool along_v = std::fabs(q.x - p.x) <= tolerance;
        if (!along_v && std::fabs(q.y - p.y) > tolerance) {
            *why = Corner("has a slanted edge", p, q);
            return false;
        }
        if (i == 0) first_along_v = along_v;
        // Clean paths turn at every corner, so the edges alternate.
        if ((i % 2 == 0) != (along_v == first_along_v) || (i + 1 == n && n % 2 != 0)) {
            *why = Corner("has two edges in a row along one axis, near the edge", p, q);
            return false;
        }
        // Going up, the material lies to the left, towards lower u; going
        // along u, above.
        const int k = along_v ? 0 : 1;
        lines[i] = along_v ? (p.x + q.x) / 2 + (q.y > p.y ? -shift : shift)
                           : (p.y + q.y) / 2 + (q.x > p.x ? shift : -shift);
        std::vector<double>& axis_values = values->value[framed->axis[k]];
        slots[i] = static_cast<uint32_t>(axis_values.size());
        axis_values.push_back(framed->origin[framed->axis[k]] + framed->sign[k] * lines[i]);
    }
    // Each edge now runs between its neighbours' lines. One that shrinks to
    // nothing or turns round was narrower than the kerf: the cut burns that
    // piece away, even where the section's count would not show it (a part
    // narrower than the kerf both ways turns round whole).
    for (size_t i = 0; i < n; ++i) {
        const Point& p = o[i];
        const Point& q = o[Next(i, n)];
        const bool along_v = (i % 2 == 0) == first_along_v;
        const double drawn = along_v ? q.y - p.y : q.x - p.x;
        const double left = lines[Next(i, n)] - lines[Previous(i, n)];
        if (left * drawn <= 0 || std::fabs(left) <= tolerance) {
            *why = Corner("turns inside out, brought back from the kerf, at its edge", p, q) +
                   ": narrower than the kerf";
            return false;
        }
    }
    framed->slots.push_back(std::move(slots));
    framed->first_along_v.push_back(first_along_v);
    return true;
}

}  // namespace

bool FramePart(const Part& part, double thickness, double kerf, double tolerance,
               AxisValues* values, FramedPart* framed, std::string* problem) {
    *framed = FramedPart{};
    if (!ReadPlacement(part.placement, framed)) {
        *problem = "the " + part.name +
                   "'s placement is not three unit vectors along different axes of the box";
        return false;
    }
    if (part.contours.empty()) {
        *problem = "the " + part.name + " has no outline";
        return false;
    }
    for (size_t k = 0; k < part.contours.size(); ++k) {
        std::string why;
        if (!IsCleanContour(part.contours[k], k > 0, tolerance, &why) ||
            !AddContourLines(part.contours[k], kerf / 2, tolerance, framed, values, &why)) {
            *problem = ContourName(part, k) + " " + why;
            return false;
        }
    }
    const int c = framed->axis[2];
    std::vector<double>& depth = values->value[c];
    for (int side = 0; side < 2; ++side) {
        framed->depth_slots[side] = static_cast<uint32_t>(depth.size());
        depth.push_back(framed->origin[c] + framed->sign[2] * (side ? thickness : 0.0));
    }
    return true;
}

Prism PrismOnGrid(const FramedPart& framed, const std::vector<uint32_t> (&line)[3]) {
    Prism prism;
    prism.a = framed.axis[0];
    prism.b = framed.axis[1];
    prism.c = framed.axis[2];
    prism.orientation = framed.sign[0] * framed.sign[1];
    const uint32_t d0 = line[prism.c][framed.depth_slots[0]];
    const uint32_t d1 = line[prism.c][framed.depth_slots[1]];
    prism.c0 = std::min(d0, d1);
    prism.c1 = std::max(d0, d1);
    prism.lo[prism.c] = prism.c0;
    prism.hi[prism.c] = prism.c1;
    prism.lo[prism.a] = prism.lo[prism.b] = UINT32_MAX;
    prism.hi[prism.a] = prism.hi[prism.b] = 0;
    for (size_t k = 0; k < framed.slots.size(); ++k) {
        const std::vector<uint32_t>& slots = framed.slots[k];
        const size_t n = slots.size();
        for (size_t i = framed.first_along_v[k] ? 0 : 1; i < n; i += 2) {
            // The edge runs from the corner its predecessor ends at to the
            // one its successor starts from.
            const PrismEdge e = {line[prism.a][slots[i]], line[prism.b][slots[Previous(i, n)]],
                                 line[prism.b][slots[Next(i, n)]]};
            prism.lo[prism.a] = std::min(prism.lo[prism.a], e.a);
            prism.hi[prism.a] = std::max(prism.hi[prism.a], e.a);
            prism.lo[prism.b] = std::min({prism.lo[prism.b], e.b0, e.b1});
            prism.hi[prism.b] = std::max({prism.hi[prism.b], e.b0, e.b1});
            if (e.b0 != e.b1) prism.edges.push_back(e);
        }
    }
    return prism;
}
