#include "layout/arc_path.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTurn = 2 * kPi;

Point Minus(Point p, Point q) {
    return {p.x - q.x, p.y - q.y};
}

double Cross(Point u, Point v) {
    return u.x * v.y - u.y * v.x;
}

double Length(Point v) {
    return Hypot(v.x, v.y);
}

double AngleOf(Point v) {
    return std::atan2(v.y, v.x);
}

// The angle brought into (0, a full turn]. fmod leaves an angle of less
// than a turn as it is, and most are.
double PositiveTurn(double angle) {
    if (std::fabs(angle) >= kTurn) angle = std::fmod(angle, kTurn);
    return angle <= 0 ? angle + kTurn : angle;
}

// The circle of an arc piece and the angle it sweeps.
void CircleOf(const PathPiece& piece, Point* centre, double* radius, double* sweep) {
    const Point v = Minus(piece.b, piece.a);
    const double b = piece.bulge;
    // The centre lies on the chord's perpendicular bisector, to its left
    // for an arc of less than half a turn counter-clockwise.
    const double k = (1 - b * b) / (4 * b);
    *centre = {(piece.a.x + piece.b.x) / 2 - k * v.y, (piece.a.y + piece.b.y) / 2 + k * v.x};
    *radius = Length(v) * (1 + b * b) / (4 * std::fabs(b));
    *sweep = 4 * std::atan(b);
}

// How far beyond its ends a piece still counts as met: a hair, for the
// rounding of crossings found at an end.
constexpr double kEndSlack = 1e-12;

// Whether a point found on the piece's line or circle lies on the piece.
bool OnPiece(const PreparedPiece& prepared, Point p) {
    const PathPiece& piece = prepared.piece;
    if (piece.bulge == 0) {
        const Point d = Minus(piece.b, piece.a);
        const double s =
            ((p.x - piece.a.x) * d.x + (p.y - piece.a.y) * d.y) / (d.x * d.x + d.y * d.y);
        return s >= -kEndSlack && s <= 1 + kEndSlack;
    }
    // A crossing at an end is told by the angles, with their slack.
    const Arc arc = {prepared.centre, prepared.radius, AngleOf(Minus(piece.a, prepared.centre)),
                     prepared.sweep};
    return WithinSweep(arc, AngleOf(Minus(p, prepared.centre)), kEndSlack);
}

// Whether p lies farther than margin outside the box.
bool Outside(Point p, const Extent& box, double margin) {
    return p.x < box.x0 - margin || p.x > box.x1 + margin || p.y < box.y0 - margin ||
           p.y > box.y1 + margin;
}

// Where the line through a and b meets the circle, as points of the line.
int LineCircle(Point a, Point b, Point centre, double radius, Point out[2]) {
    const Point d = Minus(b, a);
    const Point f = Minus(a, centre);
    const double qa = d.x * d.x + d.y * d.y;
    const double qb = 2 * (f.x * d.x + f.y * d.y);
    const double qc = f.x * f.x + f.y * f.y - radius * radius;
    const double disc = qb * qb - 4 * qa * qc;
    if (disc < 0 || qa == 0) return 0;
    const double root = std::sqrt(disc);
    int count = 0;
    for (const double t : {(-qb - root) / (2 * qa), (-qb + root) / (2 * qa)}) {
        out[count++] = {a.x + t * d.x, a.y + t * d.y};
        if (root == 0) break;
    }
    return count;
}

int CircleCircle(const PreparedPiece& p, const PreparedPiece& q, Point out[2]) {
    const Point u = Minus(q.centre, p.centre);
    const double d = Length(u);
    if (d == 0 || d > p.radius + q.radius || d < std::fabs(p.radius - q.radius)) return 0;
    const double along = (p.radius * p.radius - q.radius * q.radius + d * d) / (2 * d);
    const double h = std::sqrt(std::max(0.0, p.radius * p.radius - along * along));
    const Point m = {p.centre.x + along * u.x / d, p.centre.y + along * u.y / d};
    out[0] = {m.x - h * u.y / d, m.y + h * u.x / d};
    out[1] = {m.x + h * u.y / d, m.y - h * u.x / d};
    return h == 0 ? 1 : 2;
}

// The box of a piece: its ends, and where it bends the points of its
// circle at a quarter turn that it sweeps, a radius from the centre along
// an axis. Whether it sweeps one is InSweep's test of that direction, whose
// cross products with the radii to the ends are their coordinates, read
// off rather than multiplied out.
Extent ExtentOf(const PreparedPiece& prepared) {
    const PathPiece& piece = prepared.piece;
    Extent e = {std::min(piece.a.x, piece.b.x), std::min(piece.a.y, piece.b.y),
                std::max(piece.a.x, piece.b.x), std::max(piece.a.y, piece.b.y)};
    if (piece.bulge == 0) return e;
    Point u = Minus(piece.a, prepared.centre), v = Minus(piece.b, prepared.centre);
    if (prepared.sweep < 0) std::swap(u, v);
    const bool within_half = std::fabs(prepared.sweep) <= kPi;
    // Each axis, with Cross(u, along) and Cross(along, v).
    const struct {
        Point along;
        double from_u, to_v;
    } axes[] = {
        {{1, 0}, -u.y, v.y}, {{0, 1}, u.x, -v.x}, {{-1, 0}, u.y, -v.y}, {{0, -1}, -u.x, v.x}};
    for (const auto& axis : axes) {
        const bool swept =
            within_half ? axis.from_u >= 0 && axis.to_v >= 0 : !(axis.to_v < 0 && axis.from_u < 0);
        if (!swept) continue;
        const Point p = {prepared.centre.x + prepared.radius * axis.along.x,
                         prepared.centre.y + prepared.radius * axis.along.y};
        e = {std::min(e.x0, p.x), std::min(e.y0, p.y), std::max(e.x1, p.x), std::max(e.y1, p.y)};
    }
    return e;
}

void PrepareInPlace(PreparedPiece* prepared) {
    const PathPiece& piece = prepared->piece;
    if (piece.bulge != 0) CircleOf(piece, &prepared->centre, &prepared->radius, &prepared->sweep);
    prepared->box = ExtentOf(*prepared);
}

// From the point of the segment from a to b closest to p, to p.
Point FromSegment(Point p, Point a, Point b) {
    const Point d = Minus(b, a);
    const double length2 = d.x * d.x + d.y * d.y;
    double s = length2 > 0 ? ((p.x - a.x) * d.x + (p.y - a.y) * d.y) / length2 : 0;
    s = std::clamp(s, 0.0, 1.0);
    return Minus(p, {a.x + s * d.x, a.y + s * d.y});
}

// The direction of the piece at its end e, the radius there turned a
// quarter the way the arc runs, as long as it is.
Point TangentAt(const PreparedPiece& prepared, Point e) {
    const PathPiece& piece = prepared.piece;
    if (piece.bulge == 0) return Minus(piece.b, piece.a);
    const Point r = Minus(e, prepared.centre);
    return prepared.sweep > 0 ? Point{-r.y, r.x} : Point{r.y, -r.x};
}

// The points where the lines or circles of two pieces meet, at most two:
// where the pieces may cross.
int MeetingPoints(const PreparedPiece& p, const PreparedPiece& q, Point points[2]) {
    const PathPiece &pp = p.piece, &qp = q.piece;
    if (pp.bulge == 0 && qp.bulge == 0) {
        const Point d = Minus(pp.b, pp.a), e = Minus(qp.b, qp.a), f = Minus(qp.a, pp.a);
        const double denominator = d.x * e.y - d.y * e.x;
        if (denominator == 0) return 0;  // parallel: only their ends can touch
        const double s = (f.x * e.y - f.y * e.x) / denominator;
        points[0] = {pp.a.x + s * d.x, pp.a.y + s * d.y};
        return 1;
    }
    if (pp.bulge == 0 || qp.bulge == 0) {
        const PathPiece& line = pp.bulge == 0 ? pp : qp;
        const PreparedPiece& arc = pp.bulge == 0 ? q : p;
        return LineCircle(line.a, line.b, arc.centre, arc.radius, points);
    }
    return CircleCircle(p, q, points);
}

// Whether a meeting point lies on both pieces (a hair beyond their ends
// counting as on them); the straight piece first, as its test takes no
// trigonometry.
bool OnBoth(const PreparedPiece& p, const PreparedPiece& q, Point x) {
    if (p.piece.bulge != 0 && q.piece.bulge == 0) return OnPiece(q, x) && OnPiece(p, x);
    return OnPiece(p, x) && OnPiece(q, x);
}

}  // namespace

bool InSweep(const PreparedPiece& p, Point r) {
    // Counter-clockwise from u to v: a clockwise arc runs back from its end.
    Point u = Minus(p.piece.a, p.centre), v = Minus(p.piece.b, p.centre);
    if (p.sweep < 0) std::swap(u, v);
    if (std::fabs(p.sweep) <= kPi) return Cross(u, r) >= 0 && Cross(r, v) >= 0;
    return !(Cross(v, r) > 0 && Cross(r, u) > 0);
}

double DistanceToSegment(Point p, Point a, Point b) {
    return Length(FromSegment(p, a, b));
}

double Distance2ToSegment(Point p, Point a, Point b) {
    const Point v = FromSegment(p, a, b);
    return v.x * v.x + v.y * v.y;
}

PathPiece PieceOf(const ArcPath& path, size_t i) {
    return {path.corners[i], path.corners[After(i, path.corners.size())], path.bulges[i]};
}

Arc ArcOf(const PathPiece& piece) {
    Arc arc;
    CircleOf(piece, &arc.centre, &arc.radius, &arc.sweep);
    arc.start = AngleOf(Minus(piece.a, arc.centre));
    return arc;
}

double BulgeOf(Point a, Point b, Point centre, bool clockwise) {
    const double from = AngleOf(Minus(a, centre)), to = AngleOf(Minus(b, centre));
    return clockwise ? -std::tan(PositiveTurn(from - to) / 4)
                     : std::tan(PositiveTurn(to - from) / 4);
}

bool WithinSweep(const Arc& arc, double angle, double slack) {
    const double from_start =
        arc.sweep > 0 ? PositiveTurn(angle - arc.start) : PositiveTurn(arc.start - angle);
    // PositiveTurn gives a full turn for the start itself.
    return from_start <= std::fabs(arc.sweep) + slack || from_start >= kTurn - slack;
}

double PieceLength(const PathPiece& piece) {
    if (piece.bulge == 0) return Length(Minus(piece.b, piece.a));
    const Arc arc = ArcOf(piece);
    return arc.radius * std::fabs(arc.sweep);
}

double PathLength(const ArcPath& path) {
    double length = 0;
    for (size_t i = 0; i < path.corners.size(); ++i) length += PieceLength(PieceOf(path, i));
    return length;
}

double TwiceSignedArea(const ArcPath& path, const std::vector<PreparedPiece>& pieces) {
    double area = TwiceSignedArea(path.corners);
    for (const PreparedPiece& piece : pieces) {
        if (piece.piece.bulge == 0) continue;
        // The segment between the chord and the arc, on the arc's outer side.
        area += piece.radius * piece.radius * (piece.sweep - std::sin(piece.sweep));
    }
    return area;
}

double TwiceSignedArea(const ArcPath& path) {
    return TwiceSignedArea(path, PreparedPieces(path));
}

Extent PieceExtent(const PathPiece& piece) {
    return Prepare(piece).box;
}

Extent PathExtent(const ArcPath& path) {
    Extent e = PieceExtent(PieceOf(path, 0));
    for (size_t i = 1; i < path.corners.size(); ++i) {
        const Extent p = PieceExtent(PieceOf(path, i));
        e = {std::min(e.x0, p.x0), std::min(e.y0, p.y0), std::max(e.x1, p.x1),
             std::max(e.y1, p.y1)};
    }
    return e;
}

PreparedPiece Prepare(const PathPiece& piece) {
    PreparedPiece prepared = {piece, {}, 0, 0, {}};
    PrepareInPlace(&prepared);
    return prepared;
}

std::vector<PreparedPiece> PreparedPieces(const ArcPath& path) {
    std::vector<PreparedPiece> pieces(path.corners.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        pieces[i].piece = PieceOf(path, i);
        PrepareInPlace(&pieces[i]);
    }
    return pieces;
}

double DistanceToPiece(Point p, const PreparedPiece& prepared) {
    const PathPiece& piece = prepared.piece;
    if (piece.bulge == 0) return DistanceToSegment(p, piece.a, piece.b);
    const Point r = Minus(p, prepared.centre);
    if ((r.x != 0 || r.y != 0) && InSweep(prepared, r))
        return std::fabs(Length(r) - prepared.radius);
    return std::min(Length(Minus(p, piece.a)), Length(Minus(p, piece.b)));
}

double DistanceToPiece(Point p, const PathPiece& piece) {
    return DistanceToPiece(p, Prepare(piece));
}

// A point farther than tolerance from the piece's box is farther from the
// piece: most points asked about are.
bool Near(Point p, const PreparedPiece& piece, double tolerance) {
    return !Outside(p, piece.box, tolerance) && DistanceToPiece(p, piece) < tolerance;
}

Point StartTangent(const PreparedPiece& piece) {
    return TangentAt(piece, piece.piece.a);
}

Point EndTangent(const PreparedPiece& piece) {
    return TangentAt(piece, piece.piece.b);
}

int PieceCrossings(const PreparedPiece& p, const PreparedPiece& q, Point crossings[2]) {
    Point points[2];
    const int found = MeetingPoints(p, q, points);
    int count = 0;
    for (int i = 0; i < found; ++i)
        if (OnBoth(p, q, points[i])) crossings[count++] = points[i];
    return count;
}

bool PiecesNear(const PreparedPiece& p, const PreparedPiece& q, double tolerance) {
    const Extent &e = p.box, &f = q.box;
    if (e.x1 + tolerance < f.x0 || f.x1 + tolerance < e.x0 || e.y1 + tolerance < f.y0 ||
        f.y1 + tolerance < e.y0)
        return false;
    Point crossings[2];
    if (PieceCrossings(p, q, crossings) > 0) return true;
    if (Near(p.piece.a, q, tolerance) || Near(p.piece.b, q, tolerance) ||
        Near(q.piece.a, p, tolerance) || Near(q.piece.b, p, tolerance))
        return true;
    // Closest between the ends: where a radius of an arc runs at right
    // angles to the other piece, on the line of the centres for two arcs.
    for (const auto& [arc, other] : {std::pair{&p, &q}, std::pair{&q, &p}}) {
        if (arc->piece.bulge == 0) continue;
        Point toward;
        if (other->piece.bulge == 0) {
            const Point d = Minus(other->piece.b, other->piece.a);
            toward = {-d.y, d.x};
        } else {
            toward = Minus(other->centre, arc->centre);
        }
        const double length = Length(toward);
        if (length == 0) continue;
        for (const Point r : {toward, Point{-toward.x, -toward.y}}) {
            const Point at = {arc->centre.x + arc->radius * r.x / length,
                              arc->centre.y + arc->radius * r.y / length};
            if (InSweep(*arc, r) && Near(at, *other, tolerance)) return true;
        }
    }
    return false;
}

bool NeighboursMeet(const PreparedPiece& p, const PreparedPiece& q, bool after, bool before,
                    double tolerance) {
    const PathPiece &pp = p.piece, &qp = q.piece;
    // Where they meet at a shared corner, it matters not whether on both.
    Point points[2];
    const int count = MeetingPoints(p, q, points);
    const double tolerance2 = tolerance * tolerance;
    for (int k = 0; k < count; ++k) {
        const Point& x = points[k];
        const auto at = [&](Point corner) {
            return (x.x - corner.x) * (x.x - corner.x) + (x.y - corner.y) * (x.y - corner.y) <
                   tolerance2;
        };
        if (!((after && at(pp.b)) || (before && at(pp.a))) && OnBoth(p, q, x)) return true;
    }
    // Their far ends, each near the other piece.
    return (!before && Near(pp.a, q, tolerance)) || (!after && Near(pp.b, q, tolerance)) ||
           (!after && Near(qp.a, p, tolerance)) || (!before && Near(qp.b, p, tolerance));
}
