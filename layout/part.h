// The parts of a box and where they lie: each part is a record of its
// contours and its placement in the assembled box, laid out on one of the
// sheets of a layout. The plain panel layout, finger-jointed panels and
// packed sheets are all cases of this one model, and every stage after the
// design loops over the list of parts, whatever its length.
#pragma once

#include <cmath>
#include <string>
#include <vector>

struct Point {
    double x, y;
};

// The length of (x, y), as std::hypot gives it: without its call for a
// vector along an axis, as almost every side of a jointed part runs, whose
// length hypot gives as the other's magnitude exactly.
inline double Hypot(double x, double y) {
    if (y == 0) return std::fabs(x);
    if (x == 0) return std::fabs(y);
    return std::hypot(x, y);
}

// A closed polygon, the first corner not repeated at the end: counter-
// clockwise for an outline, clockwise for a hole.
using Outline = std::vector<Point>;

// A closed path of straight pieces and circular arcs: the piece from each
// corner to the next (the last back to the first) bends by its bulge, the
// tangent of a quarter of the angle it turns through about its centre,
// positive counter-clockwise, as a DXF polyline's vertex carries it; 0 is
// straight.
struct ArcPath {
    Outline corners;
    std::vector<double> bulges;  // one per corner
};

// What a part is for. Every stage after the design loops over the parts
// alike; the role only names them and groups them for the reader.
enum class PartRole { kWall, kBottom, kTop, kDivider, kLid, kRim };

// Where a part stands in the assembled box: the point (u, v) of its
// contours, at depth w in [0, thickness] across the material, lies at
// origin + u x + v y + w z, in box coordinates (x along the width, y up
// the height, z along the depth; the box spans [0, W] x [0, H] x [0, D]).
// x, y and z are unit vectors, each along one axis. For the parts of the
// box's shell, w = 0 is the outer face and z points into the box.
struct Placement {
    double origin[3];
    double x[3], y[3], z[3];
};

// One piece of sheet: its outer outline (counter-clockwise) first, then
// any holes (clockwise), all in the part's own coordinates.
struct Part {
    std::string name;
    PartRole role;
    std::vector<Outline> contours;
    Placement placement;
    // The contours as the tool cuts them, with a relief at each corner it
    // cannot reach; empty where none are asked for, and the contours are cut.
    std::vector<ArcPath> relieved = {};
};

// The outline that bounds the part: its first contour.
const Outline& OuterOutline(const Part& part);

struct PlacedPart {
    // Its contours as cut, in the layout's coordinates, and the placement
    // from those coordinates into the box.
    Part part;
    int sheet;     // index into Layout::sheets
    bool rotated;  // turned a quarter counter-clockwise from its own coordinates
};

struct Layout {
    std::vector<Outline> sheets;    // one outline per sheet used, in order
    std::vector<PlacedPart> parts;  // in the order of the design's parts
};

// The parts of a layout as they lie in it: each with its contours in the
// layout's coordinates and the placement from there into the box.
std::vector<Part> LaidOutParts(const Layout& layout);

// The part without its relieved contours, for a check that asks only of
// the contours: a relieved box has thousands of reliefs.
Part ContoursOf(const Part& part);

// The placement of a part once its own point q has moved to turn(q) +
// shift, turn being a quarter turn counter-clockwise, (u, v) to (-v, u),
// when turned and nothing otherwise: the same box point for each point.
Placement MovedPlacement(const Placement& placement, bool turned, Point shift);

// Which axis (0, 1, 2: x, y, z) a unit vector of a placement runs along.
int AxisOf(const double direction[3]);

struct Extent {
    double x0, y0, x1, y1;  // lowest and highest x and y
};

Extent OutlineExtent(const Outline& outline);

// Twice the signed area: positive for a counter-clockwise outline.
double TwiceSignedArea(const Outline& outline);
