#include "layout/arc_path.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTurn = 2 * kPi;

Point Minus(Point p, Point q) {
    return {p.x - q.x, p.y - q.y};
}

double Length(Point v) {
    return std::hypot(v.x, v.y);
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

// How far beyond its ends a piece still counts as met: a hair, for the
// rounding of crossings found at an end.
constexpr double kEndSlack = 1e-12;

bool OnPiece(const PreparedPiece& prepared, Point p) {
    const PathPiece& piece = prepared.piece;
    if (piece.bulge == 0) {
        const Point d = Minus(piece.b, piece.a);
        const double s =
            ((p.x - piece.a.x) * d.x + (p.y - piece.a.y) * d.y) / (d.x * d.x + d.y * d.y);
        return s >= -kEndSlack && s <= 1 + kEndSlack;
    }
    return WithinSweep(prepared.arc, AngleOf(Minus(p, prepared.arc.centre)), kEndSlack);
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

int CircleCircle(const Arc& p, const Arc& q, Point out[2]) {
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

// The box of a piece, about its arc where it bends: its ends, and the
// points of the circle at a quarter turn that the arc sweeps, a radius
// from the centre along an axis.
Extent ExtentOf(const PathPiece& piece, const Arc& arc) {
    Extent e = {std::min(piece.a.x, piece.b.x), std::min(piece.a.y, piece.b.y),
                std::max(piece.a.x, piece.b.x), std::max(piece.a.y, piece.b.y)};
    if (piece.bulge == 0) return e;
    const Point along[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (int quarter = 0; quarter < 4; ++quarter) {
        if (!WithinSweep(arc, quarter * kPi / 2, 0)) continue;
        const Point p = {arc.centre.x + arc.radius * along[quarter].x,
                         arc.centre.y + arc.radius * along[quarter].y};
        e = {std::min(e.x0, p.x), std::min(e.y0, p.y), std::max(e.x1, p.x), std::max(e.y1, p.y)};
    }
    return e;
}

}  // namespace

namespace {

// From the point of the segment from a to b closest to p, to p.
Point FromSegment(Point p, Point a, Point b) {
    const Point d = Minus(b, a);
    const double length2 = d.x * d.x + d.y * d.y;
    double s = length2 > 0 ? ((p.x - a.x) * d.x + (p.y - a.y) * d.y) / length2 : 0;
    s = std::clamp(s, 0.0, 1.0);
    return Minus(p, {a.x + s * d.x, a.y + s * d.y});
}

}  // namespace

double DistanceToSegment(Point p, Point a, Point b) {
    return Length(FromSegment(p, a, b));
}

double Distance2ToSegment(Point p, Point a, Point b) {
    const Point v = FromSegment(p, a, b);
    return v.x * v.x + v.y * v.y;
}

PathPiece PieceOf(const ArcPath& path, size_t i) {
    const size_t n = path.corners.size();
    return {path.corners[i], path.corners[(i + 1) % n], path.bulges[i]};
}

Arc ArcOf(const PathPiece& piece) {
    const Point v = Minus(piece.b, piece.a);
    const double b = piece.bulge;
    // The centre lies on the chord's perpendicular bisector, to its left
    // for an arc of less than half a turn counter-clockwise.
    const double k = (1 - b * b) / (4 * b);
    Arc arc;
    arc.centre = {(piece.a.x + piece.b.x) / 2 - k * v.y, (piece.a.y + piece.b.y) / 2 + k * v.x};
    arc.radius = Length(v) * (1 + b * b) / (4 * std::fabs(b));
    arc.start = AngleOf(Minus(piece.a, arc.centre));
    arc.sweep = 4 * std::atan(b);
    return arc;
}

double BulgeOf(Point a, Point b, Point centre, bool clockwise) {
    const double from = AngleOf(Minus(a, centre)), to = AngleOf(Minus(b, centre));
    return clockwise ? -std::tan(PositiveTurn(from - to) / 4)
                     : std::tan(PositiveTurn(to - from) / 4);
}

Point ArcPoint(const Arc& arc, double angle) {
    return {arc.centre.x + arc.radius * std::cos(angle),
            arc.centre.y + arc.radius * std::sin(angle)};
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
        const Arc& arc = piece.arc;
        area += arc.radius * arc.radius * (arc.sweep - std::sin(arc.sweep));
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

namespace {

void PrepareInPlace(PreparedPiece* prepared) {
    const PathPiece& piece = prepared->piece;
    if (piece.bulge != 0) prepared->arc = ArcOf(piece);
    prepared->box = ExtentOf(piece, prepared->arc);
}

}  // namespace

PreparedPiece Prepare(const PathPiece& piece) {
    PreparedPiece prepared = {piece, {}, {}};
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
    const Arc& arc = prepared.arc;
    const Point r = Minus(p, arc.centre);
    if ((r.x != 0 || r.y != 0) && WithinSweep(arc, AngleOf(r), 0))
        return std::fabs(Length(r) - arc.radius);
    return std::min(Length(Minus(p, piece.a)), Length(Minus(p, piece.b)));
}

double DistanceToPiece(Point p, const PathPiece& piece) {
    return DistanceToPiece(p, Prepare(piece));
}

// A point farther than tolerance from the piece's box is farther from the
// piece: most points asked about are, and need no trigonometry.
bool Near(Point p, const PreparedPiece& piece, double tolerance) {
    return !Outside(p, piece.box, tolerance) && DistanceToPiece(p, piece) < tolerance;
}

namespace {

// The direction of the piece at its end e, the radius there turned a
// quarter the way the arc runs, as long as it is.
Point TangentAt(const PreparedPiece& prepared, Point e) {
    const PathPiece& piece = prepared.piece;
    if (piece.bulge == 0) return Minus(piece.b, piece.a);
    const Point r = Minus(e, prepared.arc.centre);
    return prepared.arc.sweep > 0 ? Point{-r.y, r.x} : Point{r.y, -r.x};
}

}  // namespace

Point StartTangent(const PreparedPiece& piece) {
    return TangentAt(piece, piece.piece.a);
}

Point EndTangent(const PreparedPiece& piece) {
    return TangentAt(piece, piece.piece.b);
}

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
        const Arc& arc = pp.bulge == 0 ? q.arc : p.arc;
        return LineCircle(line.a, line.b, arc.centre, arc.radius, points);
    }
    return CircleCircle(p.arc, q.arc, points);
}

// The straight piece first: its test takes no trigonometry.
bool OnBoth(const PreparedPiece& p, const PreparedPiece& q, Point x) {
    if (p.piece.bulge != 0 && q.piece.bulge == 0) return OnPiece(q, x) && OnPiece(p, x);
    return OnPiece(p, x) && OnPiece(q, x);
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
    for (const auto& [arc_piece, other] : {std::pair{&p, &q}, std::pair{&q, &p}}) {
        if (arc_piece->piece.bulge == 0) continue;
        const Arc& arc = arc_piece->arc;
        Point toward;
        if (other->piece.bulge == 0) {
            const Point d = Minus(other->piece.b, other->piece.a);
            toward = {-d.y, d.x};
        } else {
            toward = Minus(other->arc.centre, arc.centre);
        }
        if (toward.x == 0 && toward.y == 0) continue;
        for (const double angle : {AngleOf(toward), AngleOf(toward) + kPi})
            if (WithinSweep(arc, angle, 0) && Near(ArcPoint(arc, angle), *other, tolerance))
                return true;
    }
    return false;
}
