#include "layout/assembly_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "layout/clean_path.h"
#include "layout/corner_relief.h"
#include "layout/kerf.h"

namespace {

// The six faces the check knows a box by, apart from the design's parts:
// which is which and where its face lies in the box (axis 0 = x, 1 = y,
// 2 = z). A part's own coordinates (u, v) run along u_axis and v_axis from
// that corner of the box; its outer face is the plane normal_axis = 0, or
// the box's size there when on_far_side.
struct PartInfo {
    const char* name;
    int u_axis, v_axis, normal_axis;
    bool on_far_side;
};

constexpr int kFaceCount = 6;
constexpr int kTopFace = 4;
constexpr PartInfo kParts[kFaceCount] = {
    {"front", 0, 1, 2, true},  {"back", 0, 1, 2, false}, {"side 1", 2, 1, 0, false},
    {"side 2", 2, 1, 0, true}, {"top", 0, 2, 1, true},   {"bottom", 0, 2, 1, false},
};

int PartWithFace(int normal_axis, bool far_side) {
    for (int p = 0; p < kFaceCount; ++p)
        if (kParts[p].normal_axis == normal_axis && kParts[p].on_far_side == far_side) return p;
    return -1;
}

int FaceNamed(const std::string& name) {
    for (int p = 0; p < kFaceCount; ++p)
        if (name == kParts[p].name) return p;
    return -1;
}

const char* const kSideNames[4] = {"bottom", "right", "top", "left"};

struct Interval {
    double lo, hi;
};

// What a face holds along its four sides (0 bottom, 1 right, 2 top,
// 3 left): where each edge strip is material, between the corners, and
// which corner squares (corner k starts side k) are material.
struct FaceMaterial {
    std::vector<Interval> strip[4];
    bool corner[4];
};

std::string AtPoint(const char* what, double x, double y) {
    char text[240];
    snprintf(text, sizeof text, "%s at (%g, %g)", what, x, y);
    return text;
}

// Inside intervals along the line coord = c (coord 1: the line y = c runs
// along x), from the edges that cross it. Without a corner on the line the
// crossings pair up from outside in.
std::vector<Interval> Scan(const Outline& o, int coord, double c) {
    std::vector<double> hits;
    for (size_t i = 0; i < o.size(); ++i) {
        const Point& p = o[i];
        const Point& q = o[(i + 1) % o.size()];
        const double pc = coord == 1 ? p.y : p.x, qc = coord == 1 ? q.y : q.x;
        if ((pc < c) == (qc < c)) continue;
        const double s = (c - pc) / (qc - pc);
        hits.push_back(coord == 1 ? p.x + s * (q.x - p.x) : p.y + s * (q.y - p.y));
    }
    std::sort(hits.begin(), hits.end());
    std::vector<Interval> inside;
    for (size_t i = 0; i + 1 < hits.size(); i += 2) inside.push_back({hits[i], hits[i + 1]});
    return inside;
}

bool SameIntervals(const std::vector<Interval>& a, const std::vector<Interval>& b, double tol) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::fabs(a[i].lo - b[i].lo) > tol || std::fabs(a[i].hi - b[i].hi) > tol) return false;
    return true;
}

// The outline's material in the band lo..hi of coord (1: a band of y, read
// along x), which must be the same across the band's whole depth.
bool BandMaterial(const Outline& o, int coord, double lo, double hi, double tol,
                  std::vector<Interval>* material) {
    std::vector<double> levels = {lo, hi};
    for (const Point& p : o) {
        const double c = coord == 1 ? p.y : p.x;
        if (c > lo + tol && c < hi - tol) levels.push_back(c);
    }
    std::sort(levels.begin(), levels.end());
    bool first = true;
    for (size_t i = 0; i + 1 < levels.size(); ++i) {
        if (levels[i + 1] - levels[i] <= tol) continue;
        const std::vector<Interval> row = Scan(o, coord, (levels[i] + levels[i + 1]) / 2);
        if (first) {
            *material = row;
            first = false;
        } else if (!SameIntervals(*material, row, tol)) {
            return false;
        }
    }
    return true;
}

// Whether the material covers all of lo..hi (1), none of it (0), or part (-1).
int Coverage(const std::vector<Interval>& material, double lo, double hi, double tol) {
    bool any = false;
    for (const Interval& m : material) {
        if (m.lo <= lo + tol && m.hi >= hi - tol) return 1;
        if (m.hi > lo + tol && m.lo < hi - tol) any = true;
    }
    return any ? -1 : 0;
}

std::vector<Interval> Clipped(const std::vector<Interval>& material, double lo, double hi,
                              double tol) {
    std::vector<Interval> out;
    for (const Interval& m : material) {
        const Interval c = {std::max(m.lo, lo), std::min(m.hi, hi)};
        if (c.hi - c.lo > tol) out.push_back(c);
    }
    return out;
}

bool Inside(const std::vector<Interval>& material, double s) {
    for (const Interval& m : material)
        if (m.lo < s && s < m.hi) return true;
    return false;
}

// Reads a nominal outline in its face [0, a] x [0, b].
bool ReadFace(const Outline& o, double a, double b, double t, double tol, FaceMaterial* face,
              std::string* why) {
    for (size_t i = 0; i < o.size(); ++i) {
        const Point& p = o[i];
        const Point& q = o[(i + 1) % o.size()];
        if (std::fabs(p.x - q.x) > tol && std::fabs(p.y - q.y) > tol) {
            *why = AtPoint("has a slanted edge", p.x, p.y);
            return false;
        }
        if (p.x < -tol || p.x > a + tol || p.y < -tol || p.y > b + tol) {
            *why = AtPoint("reaches outside its face", p.x, p.y);
            return false;
        }
        // Only the core's own boundary may carry an edge; none runs across it.
        const bool horizontal = std::fabs(p.y - q.y) <= tol;
        const double level = horizontal ? p.y : p.x;
        const double lo = horizontal ? std::min(p.x, q.x) : std::min(p.y, q.y);
        const double hi = horizontal ? std::max(p.x, q.x) : std::max(p.y, q.y);
        const double side_lo = t, side_hi = (horizontal ? a : b) - t;
        const double level_hi = (horizontal ? b : a) - t;
        if (level > t + tol && level < level_hi - tol && hi > side_lo + tol && lo < side_hi - tol) {
            *why = AtPoint("has an edge across its core", p.x, p.y);
            return false;
        }
    }
    if (!Inside(Scan(o, 1, b / 2), a / 2)) {
        *why = "does not hold its core";
        return false;
    }
    // Bands: bottom and top read along x, left and right along y.
    const double band_lo[4] = {0, a - t, b - t, 0};
    const double band_hi[4] = {t, a, b, t};
    const int coord[4] = {1, 0, 1, 0};
    const double length[4] = {a, b, a, b};
    std::vector<Interval> band[4];
    for (int k = 0; k < 4; ++k) {
        if (!BandMaterial(o, coord[k], band_lo[k], band_hi[k], tol, &band[k])) {
            *why =
                std::string("has an edge strip that is material over part of its depth, on its ") +
                kSideNames[k] + " side";
            return false;
        }
        face->strip[k] = Clipped(band[k], t, length[k] - t, tol);
    }
    // Corner k lies at the start of side k, read in the bottom or top band.
    const int corner_band[4] = {0, 0, 2, 2};
    const bool at_far_end[4] = {false, true, true, false};
    for (int k = 0; k < 4; ++k) {
        const double lo = at_far_end[k] ? a - t : 0, hi = at_far_end[k] ? a : t;
        const int c = Coverage(band[corner_band[k]], lo, hi, tol);
        if (c < 0) {
            *why = AtPoint("has a corner square that is partly material", lo, k < 2 ? 0 : b);
            return false;
        }
        face->corner[k] = c == 1;
    }
    return true;
}

// The turn and shift of the layout taken back: the cut outline in face
// coordinates, where it spans [-kerf / 2, a + kerf / 2] and so on.
Outline BackToFace(const PlacedPart& placed, double kerf) {
    Outline o = OuterOutline(placed.part);
    if (placed.rotated)
        for (Point& p : o) p = {p.y, -p.x};
    const Extent e = OutlineExtent(o);
    for (Point& p : o) p = {p.x - e.x0 - kerf / 2, p.y - e.y0 - kerf / 2};
    return o;
}

// Which side of part's face meets the face of other (-1: none, opposite).
int SideToward(int part, int other) {
    const PartInfo& p = kParts[part];
    const PartInfo& q = kParts[other];
    if (q.normal_axis == p.v_axis) return q.on_far_side ? 2 : 0;
    if (q.normal_axis == p.u_axis) return q.on_far_side ? 1 : 3;
    return -1;
}

bool CheckEdge(const BoxDesign& box, const FaceMaterial* faces, const bool* present, int p, int q,
               double tol, std::string* problem) {
    const int axis = 3 - kParts[p].normal_axis - kParts[q].normal_axis;
    const double lo = box.thickness, hi = BoxSize(box, axis) - box.thickness;
    const std::vector<Interval> none;
    const std::vector<Interval>& mp = present[p] ? faces[p].strip[SideToward(p, q)] : none;
    const std::vector<Interval>& mq = present[q] ? faces[q].strip[SideToward(q, p)] : none;
    std::vector<double> cuts = {lo, hi};
    for (const auto* m : {&mp, &mq})
        for (const Interval& i : *m) cuts.insert(cuts.end(), {i.lo, i.hi});
    std::sort(cuts.begin(), cuts.end());
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        if (cuts[i + 1] - cuts[i] <= tol || cuts[i] < lo - tol || cuts[i + 1] > hi + tol) continue;
        const double s = (cuts[i] + cuts[i + 1]) / 2;
        const int holders = Inside(mp, s) + Inside(mq, s);
        if (holders == 1) continue;
        char text[240];
        snprintf(text, sizeof text, "along the edge of %s and %s, %s from %g to %g", kParts[p].name,
                 kParts[q].name, holders ? "both hold the material" : "neither holds the material",
                 cuts[i], cuts[i + 1]);
        *problem = text;
        return false;
    }
    return true;
}

bool CheckCorners(const BoxDesign& box, const FaceMaterial* faces, const bool* present,
                  std::string* problem) {
    for (int corner = 0; corner < 8; ++corner) {
        const bool far_side[3] = {(corner & 1) != 0, (corner & 2) != 0, (corner & 4) != 0};
        int owners = 0;
        for (int axis = 0; axis < 3; ++axis) {
            const int p = PartWithFace(axis, far_side[axis]);
            if (!present[p]) continue;
            const PartInfo& info = kParts[p];
            const bool u_far = far_side[info.u_axis], v_far = far_side[info.v_axis];
            const int k = v_far ? (u_far ? 2 : 3) : (u_far ? 1 : 0);
            owners += faces[p].corner[k];
        }
        if (owners != 1) {
            char text[200];
            snprintf(text, sizeof text, "the corner at (%g, %g, %g) belongs to %d faces",
                     far_side[0] ? box.width : 0.0, far_side[1] ? box.height : 0.0,
                     far_side[2] ? box.depth : 0.0, owners);
            *problem = text;
            return false;
        }
    }
    return true;
}

}  // namespace

Layout AsWritten(const Layout& layout) {
    Layout written = layout;
    const auto round = [](Outline* outline) {
        for (Point& p : *outline)
            p = {std::nearbyint(p.x / kWrittenPrecision) * kWrittenPrecision,
                 std::nearbyint(p.y / kWrittenPrecision) * kWrittenPrecision};
    };
    for (Outline& sheet : written.sheets) round(&sheet);
    for (PlacedPart& part : written.parts)
        for (Outline& contour : part.part.contours) round(&contour);
    return written;
}

std::vector<Part> AsWritten(std::vector<Part> written) {
    const auto round = [](double v) {
        return std::nearbyint(v / kWrittenPrecision) * kWrittenPrecision;
    };
    const double bulge_precision = std::pow(10.0, -kWrittenBulgeDecimals);
    for (Part& part : written) {
        for (Outline& contour : part.contours)
            for (Point& p : contour) p = {round(p.x), round(p.y)};
        for (ArcPath& path : part.relieved) {
            for (Point& p : path.corners) p = {round(p.x), round(p.y)};
            for (double& b : path.bulges) b = std::nearbyint(b / bulge_precision) * bulge_precision;
        }
        for (double& v : part.placement.origin) v = round(v);
    }
    return written;
}

bool CheckAssembly(const BoxDesign& box, double kerf, const Layout& layout, double tolerance,
                   std::string* problem) {
    bool present[kFaceCount] = {};
    FaceMaterial faces[kFaceCount];
    for (const PlacedPart& placed : layout.parts) {
        const std::string& name = placed.part.name;
        const int p = FaceNamed(name);
        if (p < 0) {
            *problem = "the layout holds a part that is no face of the box, the " + name;
            return false;
        }
        if (present[p]) {
            *problem = "the layout holds the " + name + " twice";
            return false;
        }
        present[p] = true;
        if (box.open_top && p == kTopFace) {
            *problem = "the layout holds a top, but the box is open";
            return false;
        }
        std::string why;
        if (!IsCleanPart(placed.part, tolerance, &why)) {
            *problem = "the " + name + "'s cut path is not clean: " + why;
            return false;
        }
        const double a = BoxSize(box, kParts[p].u_axis), b = BoxSize(box, kParts[p].v_axis);
        const Outline cut = BackToFace(placed, kerf);
        const Extent e = OutlineExtent(cut);
        if (std::fabs(e.x1 - (a + kerf / 2)) > tolerance ||
            std::fabs(e.y1 - (b + kerf / 2)) > tolerance) {
            char text[200];
            snprintf(text, sizeof text, "the %s is cut %g x %g, not %g x %g", name.c_str(),
                     e.x1 - e.x0, e.y1 - e.y0, a + kerf, b + kerf);
            *problem = text;
            return false;
        }
        const Outline nominal = OffsetOutline(cut, -kerf / 2);
        if (!ReadFace(nominal, a, b, box.thickness, tolerance, &faces[p], &why)) {
            *problem = "the " + name + " " + why;
            return false;
        }
    }
    for (int p = 0; p < kFaceCount; ++p)
        if (!present[p] && !(box.open_top && p == kTopFace)) {
            *problem = std::string("the layout has no ") + kParts[p].name;
            return false;
        }
    for (int p = 0; p < kFaceCount; ++p)
        for (int q = p + 1; q < kFaceCount; ++q)
            if (kParts[p].normal_axis != kParts[q].normal_axis &&
                !CheckEdge(box, faces, present, p, q, tolerance, problem))
                return false;
    return CheckCorners(box, faces, present, problem);
}
