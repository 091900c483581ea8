// The six faces of the box as the preview's solids know them, and the
// design's parts turned into them: a stopgap until the solids are stood
// where each part's placement says.
#pragma once

#include <vector>

#include "layout/part.h"

constexpr int kFront = 0;
constexpr int kBack = 1;
constexpr int kSide1 = 2;
constexpr int kSide2 = 3;
constexpr int kTop = 4;
constexpr int kBottom = 5;
constexpr int kPartCount = 6;

// Which face is which and where it lies in the assembled box (axis 0 = x
// right, 1 = y up, 2 = z towards the viewer of the front). A panel's own
// coordinates (u, v) run along u_axis and v_axis from that corner of the
// box; its outer face is the plane normal_axis = 0, or = the box's size
// there when on_far_side, and its material reaches one thickness inward.
struct PartInfo {
    const char* name;
    int u_axis, v_axis, normal_axis;
    bool on_far_side;
};

inline constexpr PartInfo kParts[kPartCount] = {
    {"front", 0, 1, 2, true},  {"back", 0, 1, 2, false}, {"side 1", 2, 1, 0, false},
    {"side 2", 2, 1, 0, true}, {"top", 0, 2, 1, true},   {"bottom", 0, 2, 1, false},
};

// One panel in its own coordinates: the face [0, a] x [0, b] and the
// outline within it.
struct PanelShape {
    int part;  // kFront ... kBottom
    double a, b;
    Outline outline;
};

// The parts that stand on a face of the box, by their placements, each
// with its outline and the face it spans.
inline std::vector<PanelShape> PanelShapesOf(const std::vector<Part>& parts) {
    std::vector<PanelShape> shapes;
    for (const Part& part : parts) {
        const Placement& p = part.placement;
        const int normal = AxisOf(p.z);
        for (int face = 0; face < kPartCount; ++face) {
            const PartInfo& info = kParts[face];
            if (info.u_axis != AxisOf(p.x) || info.v_axis != AxisOf(p.y) ||
                info.normal_axis != normal || info.on_far_side != (p.z[normal] < 0))
                continue;
            const Extent e = OutlineExtent(OuterOutline(part));
            shapes.push_back({face, e.x1, e.y1, OuterOutline(part)});
        }
    }
    return shapes;
}
