/*
 * Builds each panel as a flat rectangle starting at (0, 0), paired with a placement that stands it
 * in the box with its outer face on the box's surface. The full shell is made first, in a fixed
 * order, and the wall, top and bottom getters pick from it by position. The list for cutting is
 * that shell less an open top. The plain panel layout is worked out apart, from its own sizes.
 */
#include "layout/box_parts.h"

#include <algorithm>
#include <utility>

namespace {

// A placement whose u, v and inward directions run along the given axes,
// u and v forward, inward the way its sign says.
Placement Standing(double ox, double oy, double oz, int u_axis, int v_axis, int inward_axis,
                   double inward) {
    Placement p = {{ox, oy, oz}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    p.x[u_axis] = 1;
    p.y[v_axis] = 1;
    // The three directions need not form a right-handed frame: the front (x, y, -z) is mirrored,
    // the back (x, y, +z) is not.
    p.z[inward_axis] = inward;
    return p;
}

Part Face(const std::string& name, PartRole role, double a, double b, const Placement& placement) {
    Part part = {name, role, {}, placement};
    part.contours.push_back(RectangleOutline(0, 0, a, b));
    return part;
}

constexpr int kX = 0, kY = 1, kZ = 2;

}  // namespace

double BoxSize(const BoxDesign& box, int axis) {
    return axis == kX ? box.width : axis == kY ? box.height : box.depth;
}

Outline RectangleOutline(double x0, double y0, double x1, double y1) {
    // Counter-clockwise only while x0 < x1 and y0 < y1; swapping one pair alone turns it
    // clockwise.
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

std::vector<Part> WallParts(const BoxDesign& box) {
    std::vector<Part> walls = ShellFaces(box);
    // Relies on the four walls coming first in the shell.
    walls.resize(4);
    return walls;
}

Part TopPart(const BoxDesign& box) {
    return ShellFaces(box)[4];
}

Part BottomPart(const BoxDesign& box) {
    return ShellFaces(box)[5];
}

std::vector<Part> HollowBoxFaces(const double size[3], const std::string& prefix, PartRole role) {
    const double w = size[kX], h = size[kY], d = size[kZ];
    std::vector<Part> faces;
    faces.reserve(6);
    // With d = 100 and a thickness of 3, the front fills z from 100 down to 97.
    faces.push_back(Face(prefix + "front", role, w, h, Standing(0, 0, d, kX, kY, kZ, -1)));
    faces.push_back(Face(prefix + "back", role, w, h, Standing(0, 0, 0, kX, kY, kZ, 1)));
    faces.push_back(Face(prefix + "side 1", role, d, h, Standing(0, 0, 0, kZ, kY, kX, 1)));
    faces.push_back(Face(prefix + "side 2", role, d, h, Standing(w, 0, 0, kZ, kY, kX, -1)));
    faces.push_back(Face(prefix + "top", role, w, d, Standing(0, h, 0, kX, kZ, kY, -1)));
    faces.push_back(Face(prefix + "bottom", role, w, d, Standing(0, 0, 0, kX, kZ, kY, 1)));
    return faces;
}

std::vector<Part> ShellFaces(const BoxDesign& box) {
    const double size[3] = {box.width, box.height, box.depth};
    std::vector<Part> faces = HollowBoxFaces(size, "", PartRole::kWall);
    // The faces all arrive as walls; LeftOpen knows the top by this role, not by its name or
    // position.
    faces[4].role = PartRole::kTop;
    faces[5].role = PartRole::kBottom;
    return faces;
}

bool LeftOpen(const BoxDesign& box, const Part& face) {
    return box.open_top && face.role == PartRole::kTop;
}

std::vector<Part> BoxParts(const BoxDesign& box) {
    std::vector<Part> parts = ShellFaces(box);
    // The order is kept but positions shift: without the top, the bottom is at index 4, not 5.
    parts.erase(std::remove_if(parts.begin(), parts.end(),
                               [&](const Part& face) { return LeftOpen(box, face); }),
                parts.end());
    return parts;
}

std::vector<Part> PlainPanelParts(const PanelSizeSet& s, double t) {
    // A front 94 high with t = 3 gives 100: the front spans y 3 to 97, and the top fills 97 to
    // 100.
    const double width = s.front_width, height = s.front_height + 2 * t, depth = s.top_depth;
    std::vector<Part> parts;
    parts.reserve(6);
    parts.push_back(Face("front", PartRole::kWall, s.front_width, s.front_height,
                         Standing(0, t, depth, kX, kY, kZ, -1)));
    parts.push_back(Face("back", PartRole::kWall, s.front_width, s.front_height,
                         Standing(0, t, 0, kX, kY, kZ, 1)));
    // Starts at z = t, clear of the back; a side_width of depth - 2t ends at the front's inner
    // face.
    parts.push_back(Face("side 1", PartRole::kWall, s.side_width, s.side_height,
                         Standing(0, t, t, kZ, kY, kX, 1)));
    parts.push_back(Face("side 2", PartRole::kWall, s.side_width, s.side_height,
                         Standing(width, t, t, kZ, kY, kX, -1)));
    parts.push_back(Face("top", PartRole::kTop, s.top_width, s.top_depth,
                         Standing(0, height, 0, kX, kZ, kY, -1)));
    parts.push_back(Face("bottom", PartRole::kBottom, s.top_width, s.top_depth,
                         Standing(0, 0, 0, kX, kZ, kY, 1)));
    return parts;
}
