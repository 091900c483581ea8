// What a cut path must be so that a laser or CAM program cuts each line
// once: one closed polyline, counter-clockwise around an outline and
// clockwise around a hole, with no zero-length, duplicate or consecutive
// collinear segments and no self-intersection.
#pragma once

#include <string>
#include <vector>

#include "layout/arc_path.h"
#include "layout/part.h"

// True when the outline is clean. Points closer than tolerance count as
// one, and a corner that strays less than tolerance from the line through
// its neighbours as collinear. Otherwise problem says what is wrong, and
// where.
bool IsCleanPath(const Outline& outline, double tolerance, std::string* problem);

// True when every contour of the part is clean: the outline counter-
// clockwise, each hole clockwise. Otherwise problem says which contour is
// not, and why.
bool IsCleanPart(const Part& part, double tolerance, std::string* problem);

// True when the path of straight pieces and arcs is clean: as above, where
// an arc may meet its neighbours at any angle, tangent or not, but never
// turns back along them; and running counter-clockwise (turning 1) or
// clockwise (-1).
bool IsCleanArcPath(const ArcPath& path, double tolerance, int turning, std::string* problem);

// The same, with the path's pieces prepared (PreparedPieces), for a check
// that asks more of them.
bool IsCleanArcPath(const ArcPath& path, const std::vector<PreparedPiece>& pieces, double tolerance,
                    int turning, std::string* problem);
