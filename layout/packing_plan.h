// What the packer's two searches share: the problem as they see it and the
// plan they return.
#pragma once

#include <vector>

#include "layout/packing.h"

// Every item grown by the gap on its right and top, and the sheet shrunk by
// the gap at its right and top: rectangles that merely touch then keep the
// gap between the parts, and the parts keep it from every edge once shifted
// by the gap.
struct PackProblem {
    std::vector<PackSize> items;
    PackSize bin;
    double tolerance;  // sizes closer than this count as equal
    bool rotate;
};

// Per item its sheet and the lower-left corner of its grown box in the bin;
// the sheets in any order (the caller puts the fullest first).
struct PackPlan {
    int sheets;
    std::vector<PackPlacement> placements;
};
