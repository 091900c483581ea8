// The packer for any number of items: MaxRects over several sort orders,
// placement rules and ways of choosing the sheet, the best of them improved
// by laying the emptiest sheets anew, all under a budget of work.
#pragma once

#include "layout/packing_plan.h"

// Never more sheets than the best of MaxRects-BSSF, -BAF and -BL, each item
// to the first sheet that holds it, over the orders by area, perimeter,
// long side and short side: those twelve passes always run. The rest stops
// once it has looked at a fixed number of free rectangles per item, so its
// time is bounded and its result the same on every machine.
PackPlan PackHeuristically(const PackProblem& problem);
