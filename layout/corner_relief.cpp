#include "layout/corner_relief.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "layout/arc_path.h"
#include "layout/length_text.h"

namespace {

Point Minus(Point p, Point q) {
    return {p.x - q.x, p.y - q.y};
}

double Dot(Point p, Point q) {
    return p.x * q.x + p.y * q.y;
}

double Cross(Point p, Point q) {
    return p.x * q.y - p.y * q.x;
}

Point Unit(Point v) {
    const double length = std::hypot(v.x, v.y);
    return {v.x / length, v.y / length};
}

Point Along(Point from, Point direction, double distance) {
    return {from.x + distance * direction.x, from.y + distance * direction.y};
}

// A corner of a contour, and the relief it needs.
struct Corner {
    Point at;
    Point in, out;              // unit directions of the sides arriving and leaving
    double length;              // of the side leaving
    bool needed;                // the path turns right: the waste is convex here
    double chord;               // how much of each side the relief takes
    double cos_half, sin_half;  // of half the waste's angle at the corner
};

std::vector<Corner> CornersOf(const Outline& contour, double diameter) {
    const size_t n = contour.size();
    std::vector<Corner> corners(n);
    // Each side once: it leaves one corner and arrives at the next.
    for (size_t i = 0; i < n; ++i) {
        const Point side = Minus(contour[After(i, n)], contour[i]);
        Corner& c = corners[i];
        c.length = Hypot(side.x, side.y);
        c.out = {side.x / c.length, side.y / c.length};
    }
    for (size_t i = 0; i < n; ++i) {
        Corner& c = corners[i];
        c.at = contour[i];
        c.in = corners[Before(i, n)].out;
        c.needed = Cross(c.in, c.out) < 0;
        // The waste's angle lies between the way back and the way on.
        const double cos_waste = -Dot(c.in, c.out);
        c.cos_half = std::sqrt(std::max(0.0, (1 + cos_waste) / 2));
        c.sin_half = std::sqrt(std::max(0.0, (1 - cos_waste) / 2));
        c.chord = diameter * c.cos_half;
    }
    return corners;
}

// The centre of a corner's relief, on its bisector in the waste: asked for
// only where the arc's ends are not found from the angle alone.
Point DiscCentre(const Corner& c, double radius) {
    return Along(c.at, Unit(Minus(c.out, c.in)), radius);
}

// Whether reliefs taking that much of a side leave a piece of it to cut.
bool SideLeft(double length, double taken) {
    return length - taken >= kShortestPiece;
}

// Where the rims of two reliefs at the ends of a side cross on the
// material's side of it: their arcs meet there when the side between them
// is used up.
bool RimsMeet(const Corner& a, const Corner& b, double radius, Point* meet) {
    const Point ac = DiscCentre(a, radius), bc = DiscCentre(b, radius);
    const Point u = Minus(bc, ac);
    const double d = std::hypot(u.x, u.y);
    if (d == 0 || d > 2 * radius) return false;
    const double h = std::sqrt(std::max(0.0, radius * radius - d * d / 4));
    const Point middle = {(ac.x + bc.x) / 2, (ac.y + bc.y) / 2};
    const Point p = {middle.x - h * u.y / d, middle.y + h * u.x / d};
    const Point q = {middle.x + h * u.y / d, middle.y - h * u.x / d};
    // The material lies on the side's left.
    *meet = Cross(a.out, Minus(p, a.at)) > Cross(a.out, Minus(q, a.at)) ? p : q;
    return true;
}

// The widest tool whose reliefs fit, and what limits it.
struct Limit {
    double widest = std::numeric_limits<double>::infinity();
    double side = 0;       // the opening's width, or the length of the side
    double share = 1;      // of the tool's diameter, what its relief takes of that side
    Point where = {0, 0};  // the opening's middle, or the relieved corner
};

void Narrow(Limit* limit, double widest, double side, double share, Point where) {
    if (widest < limit->widest) *limit = {widest, side, share, where};
}

// What the fit of the reliefs asks of a corner, worked out as CornersOf
// does: arrived at along in, the direction of the side before it.
struct Turn {
    Point at, out;
    double length;  // of the side leaving
    bool needed;
    double cos_half;
};

Turn TurnAt(const Outline& contour, size_t i, Point in) {
    const Point side = Minus(contour[After(i, contour.size())], contour[i]);
    Turn t;
    t.at = contour[i];
    t.length = Hypot(side.x, side.y);
    t.out = {side.x / t.length, side.y / t.length};
    t.needed = Cross(in, t.out) < 0;
    t.cos_half = std::sqrt(std::max(0.0, (1 - Dot(in, t.out)) / 2));
    return t;
}

// The contour's narrowest opening, and its tightest side beside a single
// relief, narrowing what the limits hold; tight is set where a relief of
// the diameter leaves nothing of a side. Each corner is worked out once,
// from the one before it, and none kept: the fit only asks of each side.
void NarrowByContour(const Outline& contour, double diameter, Limit* opening, Limit* side,
                     bool* tight) {
    const size_t n = contour.size();
    const Point last = Minus(contour[0], contour[n - 1]);
    const double last_length = Hypot(last.x, last.y);
    Turn a = TurnAt(contour, 0, {last.x / last_length, last.y / last_length});
    for (size_t i = 0; i < n; ++i) {
        const Turn b = TurnAt(contour, After(i, n), a.out);
        const double length = a.length;
        if (a.needed && b.needed) {
            Narrow(opening, length, length, 1, {(a.at.x + b.at.x) / 2, (a.at.y + b.at.y) / 2});
        } else if (a.needed || b.needed) {
            const Turn& relieved = a.needed ? a : b;
            if (!SideLeft(length, diameter * relieved.cos_half)) *tight = true;
            Narrow(side, (length - kShortestPiece) / relieved.cos_half, length, relieved.cos_half,
                   relieved.at);
        }
        a = b;
    }
}

// A hair of rounding in the cut widths does not refuse a tool as wide.
double Slack(double width) {
    return 1e-9 * std::max(1.0, width);
}

// A limit in the file's decimals that a tool as wide passes: as it reads
// where that passes, else cut rather than rounded up.
std::string AtMost(double limit) {
    const std::string text = LengthText(limit);
    if (std::strtod(text.c_str(), nullptr) <= limit) return text;
    return LengthText(std::floor(limit * 1e5) / 1e5);
}

std::string PointText(Point p) {
    return "(" + LengthText(p.x) + ", " + LengthText(p.y) + ")";
}

}  // namespace

bool ReliefsFit(const std::vector<Part>& parts, double diameter, std::string* problem) {
    Limit opening, side;
    const Part* opening_part = nullptr;
    const Part* side_part = nullptr;
    size_t opening_contour = 0;
    bool tight = false;
    for (const Part& part : parts) {
        const Extent e = OutlineExtent(OuterOutline(part));
        for (size_t i = 0; i < part.contours.size(); ++i) {
            const double narrowest = opening.widest, tightest = side.widest;
            NarrowByContour(part.contours[i], diameter, &opening, &side, &tight);
            if (opening.widest < narrowest) {
                opening.where = {opening.where.x - e.x0, opening.where.y - e.y0};
                opening_part = &part;
                opening_contour = i;
            }
            if (side.widest < tightest) {
                side.where = {side.where.x - e.x0, side.where.y - e.y0};
                side_part = &part;
            }
        }
    }
    // The widest tool that both the openings and the sides take.
    const double widest =
        std::min(opening.widest + Slack(opening.widest), side.widest - Slack(side.widest));
    // The narrowest opening first: it is what the tool must enter.
    if (opening_part && diameter > opening.widest + Slack(opening.widest)) {
        const std::string what = opening_contour == 0
                                     ? "gap in the outline of the " + opening_part->name
                                     : "slot (hole " + std::to_string(opening_contour) +
                                           " of the " + opening_part->name + ")";
        *problem = "the tool is wider than the narrowest opening it must enter, the " +
                   LengthText(opening.side) + " wide " + what + " at " + PointText(opening.where) +
                   " from the part's lower-left corner; give at most " + AtMost(widest);
        return false;
    }
    if (tight) {
        *problem = "the relief at " + PointText(side.where) +
                   " from the lower-left corner of the " + side_part->name + " takes " +
                   LengthText(diameter * side.share) + " of a side only " + LengthText(side.side) +
                   " long; give at most " + AtMost(widest);
        return false;
    }
    return true;
}

bool RelievedContour(const Outline& contour, double diameter, ArcPath* relieved) {
    const std::vector<Corner> corners = CornersOf(contour, diameter);
    const size_t n = corners.size();
    const double radius = diameter / 2;
    // Where each corner's relief leaves the side before it and meets the
    // side after it, and whether some of each side is left between them.
    std::vector<Point> starts(n), ends(n);
    std::vector<char> side_left(n, true);  // bytes, not bits: read at every corner
    for (size_t i = 0; i < n; ++i) {
        const Corner& a = corners[i];
        const Corner& b = corners[After(i, n)];
        const double taken = (a.needed ? a.chord : 0) + (b.needed ? b.chord : 0);
        if (SideLeft(a.length, taken) || !(a.needed || b.needed)) {
            if (a.needed) ends[i] = Along(a.at, a.out, a.chord);
            if (b.needed) starts[After(i, n)] = Along(b.at, b.in, -b.chord);
            continue;
        }
        if (!(a.needed && b.needed)) return false;  // a relief longer than its side
        Point meet;
        if (!RimsMeet(a, b, radius, &meet)) return false;
        ends[i] = starts[After(i, n)] = meet;
        side_left[i] = false;
    }
    relieved->corners.clear();
    relieved->bulges.clear();
    // A piece for each relief and each side left.
    size_t pieces = 0;
    for (size_t i = 0; i < n; ++i) pieces += corners[i].needed + side_left[i];
    relieved->corners.reserve(pieces);
    relieved->bulges.reserve(pieces);
    for (size_t i = 0; i < n; ++i) {
        const Corner& c = corners[i];
        if (c.needed) {
            relieved->corners.push_back(starts[i]);
            // Clockwise round the rim, through the corner: the arc between
            // two points of the sides turns through a full turn less twice
            // the waste's angle.
            const bool on_sides = side_left[Before(i, n)] && side_left[i];
            relieved->bulges.push_back(
                on_sides ? -c.cos_half / c.sin_half
                         : BulgeOf(starts[i], ends[i], DiscCentre(c, radius), true));
        }
        if (side_left[i]) {
            relieved->corners.push_back(c.needed ? ends[i] : c.at);
            relieved->bulges.push_back(0);
        }
    }
    return true;
}

bool RelieveLayout(Layout* layout, double diameter, std::string* problem) {
    for (PlacedPart& placed : layout->parts) {
        Part& part = placed.part;
        part.relieved.resize(part.contours.size());
        for (size_t i = 0; i < part.contours.size(); ++i)
            if (!RelievedContour(part.contours[i], diameter, &part.relieved[i])) {
                *problem = "the reliefs do not fit the " + part.name;
                return false;
            }
    }
    return true;
}

double CutArea(const Part& part) {
    // Outlines run counter-clockwise and holes clockwise, so the signed
    // areas add up to what is kept.
    double twice = 0;
    if (!part.relieved.empty()) {
        for (const ArcPath& path : part.relieved) twice += TwiceSignedArea(path);
    } else {
        for (const Outline& contour : part.contours) twice += TwiceSignedArea(contour);
    }
    return twice / 2;
}

double CutLength(const Part& part) {
    double length = 0;
    if (!part.relieved.empty()) {
        for (const ArcPath& path : part.relieved) length += PathLength(path);
        return length;
    }
    for (const Outline& contour : part.contours) {
        for (size_t k = 0; k < contour.size(); ++k) {
            const Point& a = contour[k];
            const Point& b = contour[(k + 1) % contour.size()];
            length += std::hypot(b.x - a.x, b.y - a.y);
        }
    }
    return length;
}

int ReliefCount(const Part& part) {
    int count = 0;
    for (const ArcPath& path : part.relieved)
        for (const double bulge : path.bulges) count += bulge != 0;
    return count;
}
