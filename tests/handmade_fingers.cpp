#include "tests/handmade_fingers.h"

#include <cmath>

namespace {

// The faces as these tests know them: a face's own coordinates (u, v) run
// along u_axis and v_axis; it lies on the plane normal_axis = 0, or at the
// box's far side there.
struct Face {
    const char* name;
    int u_axis, v_axis, normal_axis;
    bool on_far_side;
};

constexpr int kPartCount = 6;
constexpr Face kParts[kPartCount] = {
    {"front", 0, 1, 2, true},  {"back", 0, 1, 2, false}, {"side 1", 2, 1, 0, false},
    {"side 2", 2, 1, 0, true}, {"top", 0, 2, 1, true},   {"bottom", 0, 2, 1, false},
};

int PartAt(int normal_axis, bool far_side) {
    for (int p = 0; p < kPartCount; ++p)
        if (kParts[p].normal_axis == normal_axis && kParts[p].on_far_side == far_side) return p;
    return -1;
}

int Rank(int part) {
    const int axis = kParts[part].normal_axis;
    return axis == 2 ? 0 : axis == 0 ? 1 : 2;
}

struct Segment {
    double from, to;
    bool material;
};

// One edge of a panel, from the box's corner along its axis: the two corner
// squares and the divisions between them.
std::vector<Segment> EdgeSegments(int part, int neighbour, double length, double t, int n) {
    const bool corner = Rank(part) == 0;
    std::vector<Segment> s = {{0, t, corner}};
    const double width = (length - 2 * t) / n;
    for (int i = 0; i < n; ++i)
        s.push_back(
            {t + i * width, t + (i + 1) * width, (i % 2 == 0) == (Rank(part) < Rank(neighbour))});
    s.push_back({length - t, length, corner});
    return s;
}

bool Collinear(Point a, Point b, Point c) {
    return std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) < 1e-12;
}

Outline Clean(const Outline& raw) {
    Outline o;
    for (const Point& p : raw)
        if (o.empty() || std::hypot(p.x - o.back().x, p.y - o.back().y) > 1e-12) o.push_back(p);
    while (o.size() > 1 && std::hypot(o[0].x - o.back().x, o[0].y - o.back().y) < 1e-12)
        o.pop_back();
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t i = 0; i < o.size() && o.size() > 3; ++i) {
            const size_t prev = (i + o.size() - 1) % o.size(), next = (i + 1) % o.size();
            if (Collinear(o[prev], o[i], o[next])) {
                o.erase(o.begin() + i);
                changed = true;
                break;
            }
        }
    }
    return o;
}

}  // namespace

std::vector<HandmadePanel> HandmadeFingerPanels(const double size[3], double t, int divisions) {
    std::vector<HandmadePanel> panels;
    for (int part = 0; part < kPartCount; ++part) {
        const Face& info = kParts[part];
        const double a = size[info.u_axis], b = size[info.v_axis];
        Outline raw;
        // The four edges counter-clockwise: v = 0, u = a, v = b, u = 0. Each
        // point is (position along the edge, depth inward) turned into (u, v).
        struct Side {
            int along_axis, neighbour_axis;
            bool far;
        } sides[4] = {{info.u_axis, info.v_axis, false},
                      {info.v_axis, info.u_axis, true},
                      {info.u_axis, info.v_axis, true},
                      {info.v_axis, info.u_axis, false}};
        for (int k = 0; k < 4; ++k) {
            const Side& side = sides[k];
            const double length = size[side.along_axis];
            std::vector<Segment> segs =
                EdgeSegments(part, PartAt(side.neighbour_axis, side.far), length, t, divisions);
            const bool backwards = k >= 2;
            auto point = [&](double along, double depth) {
                switch (k) {
                    case 0:
                        return Point{along, depth};
                    case 1:
                        return Point{a - depth, along};
                    case 2:
                        return Point{along, b - depth};
                    default:
                        return Point{depth, along};
                }
            };
            for (size_t i = 0; i < segs.size(); ++i) {
                const Segment& s = segs[backwards ? segs.size() - 1 - i : i];
                const double start = backwards ? s.to : s.from, end = backwards ? s.from : s.to;
                const bool corner = i == 0 || i + 1 == segs.size();
                if (corner && !s.material) {
                    // An empty corner square leaves only its inner corner.
                    raw.push_back(point(i == 0 ? end : start, t));
                    continue;
                }
                const double depth = s.material ? 0 : t;
                raw.push_back(point(start, depth));
                raw.push_back(point(end, depth));
            }
        }
        panels.push_back(HandmadePanel{info.name, Clean(raw)});
    }
    return panels;
}
