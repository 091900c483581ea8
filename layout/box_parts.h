// The parts a box is made of, from its design: the walls, the bottom and
// the top of its shell, each with its outer face as its outline and its
// place in the box. Each feature adds its parts by a function of its own;
// every later stage takes the list as it comes.
#pragma once

#include <string>
#include <vector>

#include "layout/panel_sizes.h"
#include "layout/part.h"

// The box's inner walls, each one thickness thick: where each stands and
// how high they reach. None at all by default.
struct DividerSet {
    std::vector<double> x;  // of each divider across the width, the x of its left face, rising
    std::vector<double> z;  // of each divider across the depth, the z of its back face, rising
    double top = 0;         // the y of their top edges; they all stand on the bottom, at y = T
};

struct BoxDesign {
    double width, height, depth;  // outside dimensions
    double thickness;             // the fingers' depth
    double finger;                // nominal finger width
    bool open_top;                // no top panel
    DividerSet dividers = {};
};

// The box's size along axis 0, 1 or 2.
double BoxSize(const BoxDesign& box, int axis);

// The four walls, each its outer face: front and back W x H (the front at
// z = D, the back at z = 0), side 1 and side 2 D x H (at x = 0 and x = W),
// with u along x or z and v up.
std::vector<Part> WallParts(const BoxDesign& box);

// W x D, u along x and v along z: the top at y = H, the bottom at y = 0.
Part TopPart(const BoxDesign& box);
Part BottomPart(const BoxDesign& box);

// The six faces of the shell, in the order parts are written: front, back,
// side 1, side 2, top, bottom; the top among them even when it is left open.
std::vector<Part> ShellFaces(const BoxDesign& box);

// The six faces of a hollow box from the origin to size (width, height,
// depth), in the shell's order and frames, each named as the box's own face
// after prefix ("cap " makes "cap front") and of the given role.
std::vector<Part> HollowBoxFaces(const double size[3], const std::string& prefix, PartRole role);

// Whether the design leaves the face out: the top of an open box.
bool LeftOpen(const BoxDesign& box, const Part& face);

// The parts the box is cut from: the faces of its shell that are not left
// open, in the same order.
std::vector<Part> BoxParts(const BoxDesign& box);

// The plain box of the panel's cutting layout, from the six sizes and the
// thickness: front and back stand between top and bottom, the sides between
// front and back, top and bottom cover the footprint. The same order.
std::vector<Part> PlainPanelParts(const PanelSizeSet& sizes, double thickness);

// The rectangle from (x0, y0) to (x1, y1), counter-clockwise from (x0, y0).
Outline RectangleOutline(double x0, double y0, double x1, double y1);
