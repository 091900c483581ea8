// The geometry of closed paths of straight pieces and circular arcs, the
// contours of parts with corner reliefs: each piece runs from one corner to
// the next and bends by its bulge, as a DXF polyline's vertex carries it.
#pragma once

#include <vector>

#include "layout/part.h"

// The index after i, and the one before it, around a closed path of n
// corners: without the division of a remainder, as these run for every
// corner of every check.
inline size_t After(size_t i, size_t n) {
    return i + 1 == n ? 0 : i + 1;
}
inline size_t Before(size_t i, size_t n) {
    return i == 0 ? n - 1 : i - 1;
}

// One piece of an arc path: from a to b, bending by bulge (0: straight).
struct PathPiece {
    Point a, b;
    double bulge;
};

PathPiece PieceOf(const ArcPath& path, size_t i);

// The circle of an arc piece, and the angles it sweeps: from start by
// sweep radians (positive counter-clockwise), less than a full turn.
struct Arc {
    Point centre;
    double radius;
    double start, sweep;
};

// A piece's arc; the bulge must not be 0.
Arc ArcOf(const PathPiece& piece);

// The bulge of the arc from a to b about centre, clockwise when clockwise.
double BulgeOf(Point a, Point b, Point centre, bool clockwise);

// Whether the angle lies within the arc's sweep, slack radians beyond it
// counting as within.
bool WithinSweep(const Arc& arc, double angle, double slack);

double PieceLength(const PathPiece& piece);
double PathLength(const ArcPath& path);

// Twice the signed area enclosed: positive for a counter-clockwise path.
double TwiceSignedArea(const ArcPath& path);

Extent PieceExtent(const PathPiece& piece);
Extent PathExtent(const ArcPath& path);

// How far p lies from the segment from a to b, and that squared.
double DistanceToSegment(Point p, Point a, Point b);
double Distance2ToSegment(Point p, Point a, Point b);

// A piece with what the checks ask of it again and again worked out once:
// where it bends, its circle and sweep as ArcOf gives them; and its box. A
// check compares each piece with its neighbours, and most pairs are told
// apart by their boxes alone. Whether a point lies within an arc's sweep
// is told by the sides of the radii to the arc's ends on which it lies,
// without trigonometry.
struct PreparedPiece {
    PathPiece piece;
    Point centre;
    double radius, sweep;
    Extent box;
};

PreparedPiece Prepare(const PathPiece& piece);
std::vector<PreparedPiece> PreparedPieces(const ArcPath& path);

// Whether the direction r from the centre lies within the arc's sweep, the
// directions of its ends counting as within. Only by a rounding, and only
// at an end, may this tell otherwise than the angles would, where the
// distances to the arc and to that end are as good as one.
bool InSweep(const PreparedPiece& piece, Point r);

// TwiceSignedArea of the path, from its prepared pieces.
double TwiceSignedArea(const ArcPath& path, const std::vector<PreparedPiece>& pieces);

// How far p lies from the piece.
double DistanceToPiece(Point p, const PreparedPiece& piece);
double DistanceToPiece(Point p, const PathPiece& piece);

// Whether p lies closer than tolerance to the piece.
bool Near(Point p, const PreparedPiece& piece, double tolerance);

// The direction in which the piece leaves a, and in which it arrives at b,
// of any length.
Point StartTangent(const PreparedPiece& piece);
Point EndTangent(const PreparedPiece& piece);

// The points where two pieces cross or touch, at most two.
int PieceCrossings(const PreparedPiece& p, const PreparedPiece& q, Point crossings[2]);

// Whether two pieces cross, or come closer than tolerance.
bool PiecesNear(const PreparedPiece& p, const PreparedPiece& q, double tolerance);

// Whether two pieces that are neighbours along a path meet anywhere but at
// the corner they share: after where q follows p, before where p follows
// q (both, for a path of the two). An arc may meet its neighbour again.
bool NeighboursMeet(const PreparedPiece& p, const PreparedPiece& q, bool after, bool before,
                    double tolerance);
