// The surfaces of the parts as the preview draws them: where surfaces of
// different parts share a plane, each point of it is drawn once. Window-free.
//
// In the assembled box a finger's end lies in the face of the part it goes
// through, and its sides and the bottoms of the gaps lie against the
// neighbour's: drawn per part, every such pair would be blended twice and
// every face would be cut into pieces around its neighbours' fingers. Here
// the surfaces of one plane are laid on a grid of their coordinates:
// - a wall that lies in another part's face, facing the same way (a finger's
//   end), becomes part of that face, so each face of the box is one polygon;
// - where two surfaces lie against each other, facing apart, within the
//   material: of a wall on a face (a gap's bottom on the neighbour's face)
//   the face is drawn, whole with the rest of it; of two walls (a finger's
//   side on its neighbour's) neither; of two faces the one drawn first; and
//   none at all when contacts are hidden;
// - what is left is cut into few rectangles, the largest first, since the
//   renderer's cost follows the pieces it draws and long slivers cost most.
// Planes that hold a contour not square to the grid keep their surfaces as
// they are.
#pragma once

#include <vector>

#include "preview/part_surfaces.h"

// rank[part] orders the parts as they are drawn (see DrawingRanks).
std::vector<Surface> ResolveCoplanarSurfaces(const std::vector<Surface>& surfaces,
                                             const std::vector<int>& rank, bool hide_contacts);
