// The parts of a box and where they lie: each part is a named closed
// polygon, placed on one of the sheets of a layout. The plain panel layout,
// finger-jointed panels and packed sheets are all cases of this one model.
#pragma once

#include <string>
#include <vector>

struct Point {
    double x, y;
};

// A closed polygon: its corners counter-clockwise, the first not repeated at
// the end.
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
// x, y and z are unit vectors, each along one axis.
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

// The parts of a box, in the order they are written.
constexpr int kFront = 0;
constexpr int kBack = 1;
constexpr int kSide1 = 2;
constexpr int kSide2 = 3;
constexpr int kTop = 4;
constexpr int kBottom = 5;
constexpr int kPartCount = 6;

// Which part is which, and where its face lies in the assembled box. The
// box's outside spans [0, W] x [0, H] x [0, D] (axis 0 = x right, 1 = y up,
// 2 = z towards the viewer of the front). A part's own coordinates (u, v)
// run along u_axis and v_axis, from that corner of the box; its outer face
// is the plane normal_axis = 0, or = the box's size there when on_far_side,
// and its material reaches one thickness inward from that face.
struct PartInfo {
    const char* name;
    int u_axis, v_axis, normal_axis;
    bool on_far_side;
};

inline constexpr PartInfo kParts[kPartCount] = {
    {"front", 0, 1, 2, true},  {"back", 0, 1, 2, false}, {"side 1", 2, 1, 0, false},
    {"side 2", 2, 1, 0, true}, {"top", 0, 2, 1, true},   {"bottom", 0, 2, 1, false},
};

// The part whose outer face is the plane normal_axis = 0, or the far one.
int PartWithFace(int normal_axis, bool far_side);

struct PlacedPart {
    int part;         // kFront ... kBottom
    int sheet;        // index into Layout::sheets
    bool rotated;     // turned a quarter counter-clockwise from its own coordinates
    Outline outline;  // as it is cut, in the layout's coordinates
};

struct Layout {
    std::vector<Outline> sheets;    // one outline per sheet used, in order
    std::vector<PlacedPart> parts;  // in part order; an open box has no top
};

struct Extent {
    double x0, y0, x1, y1;  // lowest and highest x and y
};

Extent OutlineExtent(const Outline& outline);

// Twice the signed area: positive for a counter-clockwise outline.
double TwiceSignedArea(const Outline& outline);
