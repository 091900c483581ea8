#include "layout/dividers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "layout/assembly_check.h"
#include "layout/finger_joints.h"
#include "layout/length_text.h"

namespace {

constexpr int kX = 0, kY = 1, kZ = 2;

// The dividers of one kind: those across the width stand at their x, and
// their drawing's u runs along z; those across the depth stand at their z,
// u along x. The half-lap slots those across the width from the top.
struct Family {
    const char* name;  // of the parts, before their number
    int normal;
    const std::vector<double>* faces;     // each one's left or back face
    const std::vector<double>* crossing;  // the other kind's, along u
    bool slotted_from_top;
};

int UAxis(int normal) {
    return normal == kX ? kZ : kX;
}

std::vector<Family> Families(const BoxDesign& box) {
    return {{"divider x", kX, &box.dividers.x, &box.dividers.z, true},
            {"divider z", kZ, &box.dividers.z, &box.dividers.x, false}};
}

// The stretches between the inner faces of the walls and the faces of the
// dividers standing across them, each divider t thick.
std::vector<CompartmentSpan> Between(const std::vector<double>& faces, double t, double length) {
    std::vector<CompartmentSpan> spans;
    double from = t;
    for (double face : faces) {
        spans.push_back({from, face});
        from = face + t;
    }
    spans.push_back({from, length - t});
    return spans;
}

DividerStretch Divided(const CompartmentSpan& span, double finger) {
    const int n = OddDivisions(span.to - span.from, finger);
    return {span.from, span.to, n, (span.to - span.from) / n};
}

// Where piece i of a stretch begins (i = divisions: where the last ends),
// by absolute position.
double PiecePoint(const DividerStretch& s, int i) {
    return i >= s.divisions ? s.end : s.start + i * s.width;
}

// A side of a divider's drawing, counter-clockwise: 0 the bottom edge, 1 the
// end at the far wall, 2 the top edge, 3 the end at the near wall. Sides 0
// and 2 run along u, 1 and 3 along v.
struct Run {
    double s0, s1;  // along the side, s0 < s1
    double level;   // the boundary's other coordinate there
};

// A divider's tabs as runs of its sides: each tab reaches through the part
// it goes into, to that part's outer face. Each end of a tab moves by
// widen: out for the slot it goes through, in for the tab itself.
void AddTabs(const BoxDesign& box, const DividerEdge& edge, double widen,
             std::vector<Run> sides[4]) {
    const double length = BoxSize(box, UAxis(edge.normal));
    for (const DividerStretch& s : edge.stretches) {
        for (int i = 1; i < s.divisions; i += 2) {
            const double a = PiecePoint(s, i) - widen, b = PiecePoint(s, i + 1) + widen;
            if (edge.side == kDividerBottom) sides[0].push_back({a, b, 0});
            if (edge.side == kDividerTop) sides[2].push_back({a, b, box.height});
            if (edge.side == kDividerEnds) {
                sides[1].push_back({a, b, length});
                sides[3].push_back({a, b, 0});
            }
        }
    }
}

// The side from lo to hi: at base but where a run moves it.
std::vector<Run> Profile(std::vector<Run> moved, double lo, double hi, double base) {
    std::sort(moved.begin(), moved.end(), [](const Run& a, const Run& b) { return a.s0 < b.s0; });
    std::vector<Run> runs;
    const auto add = [&](Run r) {
        if (r.s1 <= r.s0) return;
        if (!runs.empty() && runs.back().level == r.level) {
            runs.back().s1 = r.s1;
        } else {
            runs.push_back(r);
        }
    };
    double at = lo;
    for (const Run& r : moved) {
        add({at, r.s0, base});
        add(r);
        at = r.s1;
    }
    add({at, hi, base});
    return runs;
}

// The outline along the four sides' runs, counter-clockwise from the
// corner where side 0 begins. Every side begins and ends at its base, in a
// corner of the divider's body.
Outline Traced(const std::vector<Run> sides[4]) {
    Outline outline;
    for (int k = 0; k < 4; ++k) {
        std::vector<Run> runs = sides[k];
        const bool backwards = k >= 2;
        if (backwards) std::reverse(runs.begin(), runs.end());
        const auto at = [&](double s, double level) {
            return k % 2 == 0 ? Point{s, level} : Point{level, s};
        };
        const auto begin = [&](const Run& r) { return backwards ? r.s1 : r.s0; };
        outline.push_back(at(begin(runs[0]), runs[0].level));
        for (size_t j = 1; j < runs.size(); ++j) {
            outline.push_back(at(begin(runs[j]), runs[j - 1].level));
            outline.push_back(at(begin(runs[j]), runs[j].level));
        }
    }
    return outline;
}

std::string DividerName(const Family& family, size_t k) {
    return std::string(family.name) + " " + std::to_string(k + 1);
}

}  // namespace

const char* DividerSideName(DividerSide side) {
    static const char* const kNames[] = {"bottom", "top", "ends"};
    return kNames[side];
}

std::vector<CompartmentSpan> Compartments(const BoxDesign& box, int axis) {
    return Between(axis == kX ? box.dividers.x : box.dividers.z, box.thickness, BoxSize(box, axis));
}

bool DividersReachTop(const BoxDesign& box) {
    return !box.open_top && box.dividers.top == box.height - box.thickness;
}

bool DivideDividerEdges(const BoxDesign& box, std::vector<DividerEdge>* edges,
                        std::string* message) {
    edges->clear();
    if (box.dividers.x.empty() && box.dividers.z.empty()) return true;
    const double t = box.thickness;
    char text[320];
    // The edges of crossing dividers are divided per compartment, so every
    // compartment must take three divisions; it is asked of those that
    // nothing crosses too, alike.
    for (int axis : {kX, kZ}) {
        const std::vector<double>& faces = axis == kX ? box.dividers.x : box.dividers.z;
        if (faces.empty()) continue;
        const std::vector<CompartmentSpan> spans = Compartments(box, axis);
        const char* name = axis == kX ? "x" : "z";
        const char* size_word = axis == kX ? "wide" : "deep";
        for (size_t i = 0; i < spans.size(); ++i) {
            const double size = spans[i].to - spans[i].from;
            if (OddDivisions(size, box.finger) >= 3) continue;
            if (size <= 0)
                snprintf(text, sizeof text,
                         "the %zu dividers along %s, each %s thick, leave no room for "
                         "compartment %zu between them (give fewer dividers)",
                         faces.size(), name, LengthText(t).c_str(), i + 1);
            else
                snprintf(text, sizeof text,
                         "compartment %zu of %zu along %s is %s %s inside, too short for 3 "
                         "divisions of at least %s (give fewer dividers, other compartments or "
                         "a smaller --finger)",
                         i + 1, spans.size(), name, LengthText(size).c_str(), size_word,
                         LengthText(box.finger).c_str());
            *message = text;
            return false;
        }
    }
    const CompartmentSpan up = {t, box.dividers.top};
    if (OddDivisions(up.to - up.from, box.finger) < 3) {
        snprintf(text, sizeof text,
                 "the dividers stand %s high above the bottom, too short at their ends for 3 "
                 "divisions of at least %s (give a larger --divider-height or a smaller --finger)",
                 LengthText(up.to - up.from).c_str(), LengthText(box.finger).c_str());
        *message = text;
        return false;
    }
    for (const Family& family : Families(box)) {
        const int u = UAxis(family.normal);
        const std::vector<CompartmentSpan> along = Between(*family.crossing, t, BoxSize(box, u));
        for (size_t k = 0; k < family.faces->size(); ++k) {
            DividerEdge bottom = {
                DividerName(family, k), family.normal, (*family.faces)[k], kDividerBottom, {}};
            for (const CompartmentSpan& span : along)
                bottom.stretches.push_back(Divided(span, box.finger));
            edges->push_back(bottom);
            if (DividersReachTop(box)) {
                DividerEdge top = bottom;
                top.side = kDividerTop;
                edges->push_back(top);
            }
            DividerEdge ends = bottom;
            ends.side = kDividerEnds;
            ends.stretches = {Divided(up, box.finger)};
            edges->push_back(ends);
        }
    }
    return true;
}

std::vector<Part> DividerParts(const BoxDesign& box, const std::vector<DividerEdge>& edges,
                               double clearance) {
    const double t = box.thickness, top = box.dividers.top;
    const double half = t + (top - t) / 2;  // where the half-laps meet
    std::vector<Part> parts;
    for (const Family& family : Families(box)) {
        const int u = UAxis(family.normal);
        const double length = BoxSize(box, u);
        for (size_t k = 0; k < family.faces->size(); ++k) {
            Part part = {DividerName(family, k), PartRole::kDivider, {}, {}};
            std::vector<Run> moved[4];
            for (const DividerEdge& edge : edges)
                if (edge.divider == part.name) AddTabs(box, edge, -clearance / 4, moved);
            // A half-lap is as wide as the divider it takes, and the play.
            for (double p : *family.crossing)
                moved[family.slotted_from_top ? 2 : 0].push_back(
                    {p - clearance / 2, p + t + clearance / 2, half});
            const std::vector<Run> sides[4] = {
                Profile(moved[0], t, length - t, t), Profile(moved[1], t, top, length - t),
                Profile(moved[2], t, length - t, top), Profile(moved[3], t, top, t)};
            part.contours.push_back(Traced(sides));
            Placement& p = part.placement;
            p = Placement{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
            p.origin[family.normal] = (*family.faces)[k];
            p.x[u] = 1;
            p.y[kY] = 1;
            p.z[family.normal] = 1;
            parts.push_back(std::move(part));
        }
    }
    return parts;
}

std::vector<Block> DividerTabs(const BoxDesign& box, const std::vector<DividerEdge>& edges,
                               double clearance) {
    std::vector<Block> tabs;
    for (const DividerEdge& edge : edges) {
        std::vector<Run> sides[4];
        AddTabs(box, edge, clearance / 4, sides);
        const int u = UAxis(edge.normal);
        for (int k = 0; k < 4; ++k) {
            // A tab spans the run along its side and reaches from the body
            // to its level across it.
            const double base[4] = {box.thickness, BoxSize(box, u) - box.thickness,
                                    box.dividers.top, box.thickness};
            for (const Run& r : sides[k]) {
                Block b;
                b.lo[edge.normal] = edge.face - clearance / 2;
                b.hi[edge.normal] = edge.face + box.thickness + clearance / 2;
                const int along = k % 2 == 0 ? u : kY, across = k % 2 == 0 ? kY : u;
                b.lo[along] = r.s0;
                b.hi[along] = r.s1;
                b.lo[across] = std::min(base[k], r.level);
                b.hi[across] = std::max(base[k], r.level);
                tabs.push_back(b);
            }
        }
    }
    return tabs;
}

void CutSlots(const std::vector<Block>& tabs, double thickness, std::vector<Part>* parts) {
    for (Part& part : *parts) {
        const Placement& p = part.placement;
        const int n = AxisOf(p.z);
        const double w0 = p.origin[n], w1 = p.origin[n] + thickness * p.z[n];
        const double lo = std::min(w0, w1), hi = std::max(w0, w1);
        const Extent e = OutlineExtent(OuterOutline(part));
        for (const Block& b : tabs) {
            if (std::fabs(b.lo[n] - lo) > kAssemblyTolerance ||
                std::fabs(b.hi[n] - hi) > kAssemblyTolerance)
                continue;
            // The block's corners in the part's own coordinates.
            double u[2] = {0, 0}, v[2] = {0, 0};
            for (int c = 0; c < 2; ++c) {
                const double* corner = c ? b.hi : b.lo;
                for (int i = 0; i < 3; ++i) {
                    u[c] += (corner[i] - p.origin[i]) * p.x[i];
                    v[c] += (corner[i] - p.origin[i]) * p.y[i];
                }
            }
            const double u0 = std::min(u[0], u[1]), u1 = std::max(u[0], u[1]);
            const double v0 = std::min(v[0], v[1]), v1 = std::max(v[0], v[1]);
            if (u0 < e.x0 || u1 > e.x1 || v0 < e.y0 || v1 > e.y1) continue;
            part.contours.push_back({{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}});
        }
    }
}

bool AddDividers(const BoxDesign& box, std::vector<Part>* parts, std::string* message,
                 double clearance) {
    std::vector<DividerEdge> edges;
    if (!DivideDividerEdges(box, &edges, message)) return false;
    if (edges.empty()) return true;
    // Only the shell has slots: a divider's own tabs lie in its material.
    CutSlots(DividerTabs(box, edges, clearance), box.thickness, parts);
    const std::vector<Part> dividers = DividerParts(box, edges, clearance);
    parts->insert(parts->end(), dividers.begin(), dividers.end());
    return true;
}

double DividerPlayVolume(const BoxDesign& box, const std::vector<DividerEdge>& edges,
                         double clearance) {
    const double t = box.thickness, c = clearance;
    double volume = 0;
    for (const DividerEdge& edge : edges)
        for (const DividerStretch& s : edge.stretches) {
            // Through the part it enters, a slot C/2 longer and C wider than
            // the division about a tab C/2 shorter: at each end at both ends.
            const double slot = (s.width + c / 2) * (t + c) - (s.width - c / 2) * t;
            volume += (s.divisions / 2) * (edge.side == kDividerEnds ? 2 : 1) * slot * t;
        }
    // Each crossing's two half-laps, together the dividers' height above
    // the bottom, each C wider than the divider it takes.
    const size_t crossings = box.dividers.x.size() * box.dividers.z.size();
    return volume + crossings * c * t * (box.dividers.top - t);
}
