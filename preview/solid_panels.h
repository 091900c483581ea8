// Panels as solids: each panel's outline extruded to the material
// thickness and stood where it sits in the assembled box, centred on the
// origin as the plain preview centres its slabs. Window-free; the preview
// draws the triangles as they come.
#pragma once

#include <vector>

#include "preview/panel_faces.h"

// One corner of a triangle and the normal of its face.
struct SolidVertex {
    float normal[3];
    float position[3];
};

struct PanelSolid {
    int part;
    std::vector<SolidVertex> triangles;  // three corners each, counter-clockwise seen from outside
};

struct SolidBox {
    double size[3];    // outside width, height, depth: the box is [0, size] on each axis
    double thickness;  // of every panel
    double explode;    // each panel moves outward by explode x thickness
};

// The preview draws the panels in this order: front, back, right (side 2),
// left (side 1), top, bottom.
inline constexpr int kSolidDrawingOrder[kPartCount] = {kFront, kBack, kSide2,
                                                       kSide1, kTop,  kBottom};

// Where the point (u, v) of a part's face, depth inward from its outer face,
// lies in the preview: in the box, moved outward by the explode offset, less
// half the box.
void SolidPoint(int part, double u, double v, double depth, const SolidBox& box, double out[3]);

// The panel's outline as a closed solid: both faces and a wall along each
// edge, with outward normals.
PanelSolid ExtrudePanel(const PanelShape& shape, const SolidBox& box);

// The given panels extruded, in the preview's drawing order; a part that is
// not among them (an open top) is left out.
std::vector<PanelSolid> ExtrudePanels(const std::vector<PanelShape>& shapes, const SolidBox& box);
