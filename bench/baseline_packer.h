// The yardstick for packing many parts, written apart from the packer:
// plain multi-sheet MaxRects, each part in turn to the first sheet that
// holds it (else a new one), under the rules BSSF, BAF and BL, with the
// parts sorted by area, perimeter, long side and short side. The packer
// never uses more sheets than the best of these twelve passes.
#pragma once

#include <vector>

#include "bench/reference_maxrects.h"

enum BaselineRule { kBaselineBestShortSide, kBaselineBestArea, kBaselineBottomLeft };
enum BaselineOrder { kBaselineArea, kBaselinePerimeter, kBaselineLongSide, kBaselineShortSide };

// Sheets one pass uses. Every part is grown by the gap on its right and top
// and laid on the sheet less the gap; the parts are sorted from the largest
// down by the grown sizes, alike ones in the order given. Sizes closer than
// 1e-9 of the sheet's length plus width count as equal, as in the packer.
int BaselineSheets(const std::vector<ReferenceRect>& parts, double sheet_w, double sheet_h,
                   double gap, bool rotate, BaselineRule rule, BaselineOrder order);

// The fewest sheets of the twelve passes.
int BestBaselineSheets(const std::vector<ReferenceRect>& parts, double sheet_w, double sheet_h,
                       double gap, bool rotate);
