// The parts as the assembly check sees them: each one's contours brought
// back from the kerf and stood in the box by its placement, a prism whose
// section is a polygon with straight, axis-parallel edges. Read from the
// contours as laid out and the placement alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "layout/part.h"

// The coordinates of the box along each axis that the parts and the solid
// are made of, before they are merged into grid lines.
struct AxisValues {
    std::vector<double> value[3];
};

// A part with its placement read: its u, v and depth w run along the box
// axes axis[0], axis[1], axis[2], each forward (+1) or backward (-1).
struct FramedPart {
    int axis[3];
    int sign[3];
    double origin[3];
    // Per contour, the slots (in the AxisValues of its axis) of its edges'
    // lines, in path order; edges alternate between v (axis[0]'s values)
    // and u (axis[1]'s), the first along v when first_along_v.
    std::vector<std::vector<uint32_t>> slots;
    std::vector<bool> first_along_v;
    uint32_t depth_slots[2];  // w = 0 and w = thickness, in axis[2]'s values
};

// Reads the placement and brings each contour back from the kerf: every
// edge moves kerf / 2 towards the material, on its left (outlines run
// counter-clockwise, holes clockwise), and neighbouring edges meet again at
// square corners. Appends the lines to values. False, with problem, when a
// contour is not clean or not made of axis-parallel edges, or the
// placement is not three unit vectors along different axes.
bool FramePart(const Part& part, double thickness, double kerf, double tolerance,
               AxisValues* values, FramedPart* framed, std::string* problem);

// An edge of a prism's section along its b axis, at grid line a, from line
// b0 to b1.
struct PrismEdge {
    uint32_t a, b0, b1;
};

// A part on the grid: a section in the plane of box axes a and b, extruded
// along c between grid lines c0 < c1. The section's count of material at a
// point is the winding of its edges there, times orientation.
struct Prism {
    int a, b, c;
    int orientation;  // -1 when the placement mirrors the part
    uint32_t c0, c1;
    uint32_t lo[3], hi[3];  // the grid lines that bound it
    std::vector<PrismEdge> edges;
};

// The framed part on the grid, line[k][slot] being the grid line of each
// value of axis k.
Prism PrismOnGrid(const FramedPart& framed, const std::vector<uint32_t> (&line)[3]);
