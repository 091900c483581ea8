// The geometry of closed paths of straight pieces and circular arcs, the
// contours of parts with corner reliefs: each piece runs from one corner to
// the next and bends by its bulge, as a DXF polyline's vertex carries it.
#pragma once

#include "layout/part.h"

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

// The point of the arc at the given angle from its centre.
Point ArcPoint(const Arc& arc, double angle);

// Whether the angle lies within the arc's sweep, slack radians beyond it
// counting as within.
bool WithinSweep(const Arc& arc, double angle, double slack);

double PieceLength(const PathPiece& piece);
double PathLength(const ArcPath& path);

// Twice the signed area enclosed: positive for a counter-clockwise path.
double TwiceSignedArea(const ArcPath& path);

Extent PieceExtent(const PathPiece& piece);
Extent PathExtent(const ArcPath& path);

// How far p lies from the segment from a to b.
double DistanceToSegment(Point p, Point a, Point b);

// How far p lies from the piece.
double DistanceToPiece(Point p, const PathPiece& piece);

// The unit direction in which the piece leaves a, and in which it arrives
// at b.
Point StartDirection(const PathPiece& piece);
Point EndDirection(const PathPiece& piece);

// The points where two pieces cross or touch, at most four.
int PieceCrossings(const PathPiece& p, const PathPiece& q, Point crossings[4]);

// The least distance between two pieces (0 where they cross).
double PieceDistance(const PathPiece& p, const PathPiece& q);
