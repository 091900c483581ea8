// Parts stood in the box: each part's two faces and the walls along its
// contours as flat polygons in box coordinates, and the edges a maker cuts
// and folds along. Window-free.
#pragma once

#include <vector>

#include "layout/part.h"

struct SolidBox {
    double size[3];    // outside width, height, depth: the box is [0, size] on each axis
    double thickness;  // of every part
    double explode;    // each part moves outward by explode x thickness
};

struct Vec3 {
    double x[3];
};

// A part's surfaces are drawn in this order.
enum SurfaceKind { kOuterFace, kInnerFace, kWall };

// A flat polygon of a part's surface, seen from the side its normal points
// to: the outer contour first, then any holes, all in one plane.
struct Surface {
    int part;  // index into the parts
    SurfaceKind kind;
    Vec3 normal;  // unit, away from the part's material
    std::vector<std::vector<Vec3>> contours;
};

struct Segment {
    Vec3 a, b;
};

struct PartSurfaces {
    std::vector<Surface> surfaces;
    std::vector<Segment>
        edges;  // every contour on both faces, and across the thickness at each corner
};

// Where the point (u, v) at depth w of a part lies in the box, moved outward
// (along -z of its placement) by the explode offset.
Vec3 SolidPoint(const Placement& at, double u, double v, double w, const SolidBox& box);

// The surfaces and edges of the parts. Coordinates that differ by no more
// than rounding are made equal, so that surfaces and edges of different
// parts that meet share their numbers exactly.
PartSurfaces SurfacesOfParts(const std::vector<Part>& parts, const SolidBox& box);

// The order the preview draws the parts in, as the plain preview draws its
// slabs: the part facing +z (the front) first, then -z, +x, -x, +y, -y;
// parts facing alike keep their order. rank[i] is part i's place in it.
std::vector<int> DrawingRanks(const std::vector<Part>& parts);
