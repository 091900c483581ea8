// Parts as the preview's solids: each part's contours extruded to the
// material thickness and stood by its placement, centred on the origin as
// the plain preview centres its slabs. Window-free; the preview draws the
// triangles and lines as they come.
#pragma once

#include <vector>

#include "layout/part.h"
#include "preview/part_surfaces.h"

// One corner of a triangle and the normal of its face.
struct SolidVertex {
    float normal[3];
    float position[3];
};

struct PartSolid {
    int part;  // index into the parts
    std::vector<SolidVertex>
        triangles;  // three corners each, counter-clockwise seen from the normal's side
};

struct PreviewSolids {
    std::vector<PartSolid> solids;  // one per part, in drawing order (see DrawingRanks)
    std::vector<float> lines;       // x, y, z of both ends of each line
};

// The parts as solids. Where surfaces of different parts share a plane,
// each point of it is drawn once (see coplanar_surfaces.h). With cut lines,
// every edge of every part is drawn as a line, and the surfaces where parts
// lie against each other, which those lines outline, are left out.
PreviewSolids BuildPreviewSolids(const std::vector<Part>& parts, const SolidBox& box,
                                 bool cut_lines);
