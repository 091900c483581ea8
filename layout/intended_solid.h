// The solid that a box's parts must fill exactly once, worked out from the
// design's own numbers: the walls of the box today, and whatever dividers,
// lids and rims add. It is a list of axis-aligned blocks that do not
// overlap, so that a point's count is 1 inside and 0 outside.
#pragma once

#include <vector>

#include "layout/finger_joints.h"
#include "layout/lid_parts.h"

// The points lo[k] <= p[k] <= hi[k] of box coordinates (x along the width,
// y up the height, z along the depth).
struct Block {
    double lo[3], hi[3];
};

// Blocks that do not overlap; their union is the solid.
using Solid = std::vector<Block>;

// The bit of an open face of a hollow box: the face where axis is lowest,
// or highest when far.
constexpr unsigned OpenFace(int axis, bool far) {
    return 1u << (2 * axis + (far ? 1 : 0));
}
constexpr unsigned kOpenTop = OpenFace(1, true);

// The walls of outer, thickness deep, without the faces in open_faces: a
// box's shell, a lid's cap (open below), a rim (open above and below).
Solid HollowBox(const Block& outer, double thickness, unsigned open_faces);

// Adds what the solid does not hold yet of block: a divider that crosses
// another, or reaches into the walls through its slots, is counted once.
void AddToSolid(Solid* solid, const Block& block);

// The walls of the box of outside size width x height x depth, without its
// top when open_top.
Solid BoxShellSolid(const BoxDesign& box);

// What the box's parts must fill: its walls, and the slab of each divider,
// from the bottom's inner face up to the dividers' top, between the walls
// it meets, one thickness across from where it stands.
Solid IntendedSolid(const BoxDesign& box);

// What a lid on the box holds, from the design's numbers alone: flat, the
// plate over the footprint on the walls and the rim under it, open above
// and below, play / 2 inside the walls; a cap, open below, its inside the
// box's outside and play / 2 on each side. Nothing without a lid.
Solid LidSolid(const BoxDesign& box, const LidDesign& lid);

// What the box's parts and its lid's must fill: IntendedSolid and the lid's.
Solid DesignSolid(const BoxDesign& box, const LidDesign& lid);
