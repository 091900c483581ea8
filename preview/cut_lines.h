// The lines of a maker's view: every edge of every part, each drawn once.
// Window-free.
#pragma once

#include <vector>

#include "preview/part_surfaces.h"

// The edges with those that lie on one line along an axis joined where they
// overlap or meet, and repeated ones dropped; edges of no length are left
// out. In the assembled box most edges of one part lie on another's.
std::vector<Segment> MergeEdges(const std::vector<Segment>& edges);

// The parts of the lines that lie on the surfaces, inside them or along
// their edges: in the assembled box, where the surfaces drawn are its
// outside and its inside, the lines where parts meet within the material
// are left out. Lines not along an axis are kept whole.
std::vector<Segment> LinesOnSurfaces(const std::vector<Segment>& lines,
                                     const std::vector<Surface>& surfaces);
