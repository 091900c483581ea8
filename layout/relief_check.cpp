// The check of the reliefs on their own, from the relieved contours and the
// contours they were cut into: it works out afresh which corners need a
// relief and where each disc lies, and walks both paths side by side.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "layout/arc_path.h"
#include "layout/assembly_check.h"
#include "layout/clean_path.h"
#include "layout/corner_relief.h"

namespace {

std::string At(const char* what, Point p) {
    char text[200];
    snprintf(text, sizeof text, "%s at (%g, %g)", what, p.x, p.y);
    return text;
}

double Distance(Point p, Point q) {
    return Hypot(p.x - q.x, p.y - q.y);
}

double Distance2(Point p, Point q) {
    return (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y);
}

// Whether p and q lie within tolerance of each other: a square's
// comparison, as it runs for every corner.
bool Within(Point p, Point q, double tolerance) {
    const double dx = p.x - q.x, dy = p.y - q.y;
    return dx * dx + dy * dy <= tolerance * tolerance;
}

// The disc a tool of the diameter cuts at each corner where the path turns
// right (the waste convex), or none.
struct Disc {
    bool needed;
    Point centre;
};

std::vector<Disc> DiscsOf(const Outline& contour, double diameter) {
    const size_t n = contour.size();
    // Each side's length once: it leaves one corner and arrives at the next.
    std::vector<double> lengths(n);
    for (size_t i = 0; i < n; ++i) lengths[i] = Distance(contour[After(i, n)], contour[i]);
    std::vector<Disc> discs(n);
    for (size_t i = 0; i < n; ++i) {
        const Point& p = contour[Before(i, n)];
        const Point& c = contour[i];
        const Point& q = contour[After(i, n)];
        const double li = lengths[Before(i, n)], lo = lengths[i];
        const Point back = {(p.x - c.x) / li, (p.y - c.y) / li};
        const Point on = {(q.x - c.x) / lo, (q.y - c.y) / lo};
        discs[i].needed = back.x * on.y - back.y * on.x > 0;
        if (!discs[i].needed) continue;
        // The bisector between the way back and the way on points into the
        // waste; its length to a rounding, as the centre is held against a
        // tolerance.
        const double lb =
            std::sqrt((back.x + on.x) * (back.x + on.x) + (back.y + on.y) * (back.y + on.y));
        discs[i].centre = {c.x + diameter / 2 * (back.x + on.x) / lb,
                           c.y + diameter / 2 * (back.y + on.y) / lb};
    }
    return discs;
}

// Whether p lies within tolerance of the arc piece, as the squares of the
// distances tell it: off the arc's rim by no more, where the radius through
// p crosses the arc, else from one of its ends.
bool OnArc(Point p, const PreparedPiece& arc, double tolerance) {
    const Point r = {p.x - arc.centre.x, p.y - arc.centre.y};
    const double r2 = r.x * r.x + r.y * r.y;
    if (r2 == 0 || !InSweep(arc, r)) {
        return std::min(Distance2(p, arc.piece.a), Distance2(p, arc.piece.b)) <=
               tolerance * tolerance;
    }
    const double inner = std::max(0.0, arc.radius - tolerance), outer = arc.radius + tolerance;
    return inner * inner <= r2 && r2 <= outer * outer;
}

// How far along the side from a towards b the disc about centre reaches
// (from a, which lies on its rim).
double Reach(Point a, Point b, Point centre, double radius) {
    const double length = Distance(a, b);
    const Point u = {(b.x - a.x) / length, (b.y - a.y) / length};
    const double along = (centre.x - a.x) * u.x + (centre.y - a.y) * u.y;
    const double across2 = std::pow(Distance(centre, a), 2) - along * along;
    return along + std::sqrt(std::max(0.0, radius * radius - across2));
}

// The piece of the cut path that begins the corner's part of it: the arc
// of its disc where it needs one, else the straight piece from it.
bool FindStart(const std::vector<PreparedPiece>& cut, const Point& corner, const Disc& disc,
               double tolerance, size_t* start) {
    for (size_t k = 0; k < cut.size(); ++k) {
        const PathPiece& piece = cut[k].piece;
        const bool found = disc.needed
                               ? piece.bulge != 0 && Within(cut[k].centre, disc.centre, tolerance)
                               : piece.bulge == 0 && Within(piece.a, corner, tolerance);
        if (found) {
            *start = k;
            return true;
        }
    }
    return false;
}

bool CheckContour(const Outline& contour, const ArcPath& cut, double diameter, double tolerance,
                  int turning, std::string* problem) {
    if (cut.bulges.size() != cut.corners.size())
        return IsCleanArcPath(cut, tolerance, turning, problem);  // says what is wrong
    const std::vector<PreparedPiece> pieces = PreparedPieces(cut);
    if (!IsCleanArcPath(cut, pieces, tolerance, turning, problem)) return false;
    const size_t n = contour.size(), m = cut.corners.size();
    const double radius = diameter / 2;
    const std::vector<Disc> discs = DiscsOf(contour, diameter);
    size_t k;
    if (!FindStart(pieces, contour[0], discs[0], tolerance, &k)) {
        *problem = At(discs[0].needed ? "no relief" : "the corner is not cut", contour[0]);
        return false;
    }
    size_t walked = 0;
    for (size_t j = 0; j < n; ++j) {
        const Point& corner = contour[j];
        const Point& next = contour[After(j, n)];
        const Disc& here = discs[j];
        const Disc& there = discs[After(j, n)];
        const PreparedPiece* prepared = &pieces[k];
        if (here.needed) {
            if (prepared->piece.bulge == 0 || !Within(prepared->centre, here.centre, tolerance) ||
                std::fabs(prepared->radius - radius) > tolerance ||
                !OnArc(corner, *prepared, tolerance)) {
                *problem = At("no relief on the rim of the tool's disc through the corner", corner);
                return false;
            }
            k = After(k, m);
            prepared = &pieces[k];
            ++walked;
        } else if (!Within(prepared->piece.a, corner, tolerance)) {
            *problem = At("the corner is cut away, though the tool reaches it", corner);
            return false;
        }
        const PathPiece& piece = prepared->piece;
        // The side to the next corner: cut along its line outside the discs,
        // or wholly within the discs at its two ends.
        const double tolerance2 = tolerance * tolerance;
        const bool along_side = piece.bulge == 0 &&
                                Distance2ToSegment(piece.a, corner, next) <= tolerance2 &&
                                Distance2ToSegment(piece.b, corner, next) <= tolerance2;
        if (along_side) {
            const double dot = (piece.b.x - piece.a.x) * (next.x - corner.x) +
                               (piece.b.y - piece.a.y) * (next.y - corner.y);
            // Within the disc less the tolerance: its radius less the tolerance squared.
            const double inner = std::max(0.0, radius - tolerance);
            const auto enters = [&](const Disc& d) {
                return d.needed && Distance2ToSegment(d.centre, piece.a, piece.b) < inner * inner;
            };
            if (dot <= 0 || enters(here) || enters(there)) {
                *problem = At("a side is cut into its relief's disc", piece.a);
                return false;
            }
            k = After(k, m);
            ++walked;
        } else if (!(here.needed && there.needed) ||
                   Reach(corner, next, here.centre, radius) +
                           Reach(next, corner, there.centre, radius) <
                       Distance(corner, next) - tolerance) {
            *problem = At("a side is not cut along its line", corner);
            return false;
        }
    }
    if (walked != m) {
        *problem = At("the cut path has a piece of no side and no relief", cut.corners[k]);
        return false;
    }
    return true;
}

}  // namespace

bool CheckReliefs(const Part& part, double diameter, double tolerance, std::string* problem) {
    if (part.relieved.size() != part.contours.size()) {
        *problem = "the " + part.name + " has " + std::to_string(part.relieved.size()) +
                   " relieved contours for its " + std::to_string(part.contours.size());
        return false;
    }
    for (size_t i = 0; i < part.contours.size(); ++i) {
        std::string why;
        if (CheckContour(part.contours[i], part.relieved[i], diameter, tolerance, i == 0 ? 1 : -1,
                         &why))
            continue;
        *problem = "the " + part.name + "'s " +
                   (i == 0 ? std::string("outline") : "hole " + std::to_string(i)) +
                   " as relieved: " + why;
        return false;
    }
    return true;
}

bool CheckWrittenReliefs(const Part& part, double diameter, std::string* problem) {
    return CheckReliefs(AsWritten(std::vector<Part>{part})[0], diameter, kWrittenTolerance,
                        problem);
}
