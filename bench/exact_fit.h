// Whether rectangles fit one sheet at all, decided exactly for a handful:
// an upper bound on what any packer can fit, to measure the packer against.
#pragma once

#include <vector>

#include "bench/reference_maxrects.h"

// Every packing can be pushed left and down until each rectangle touches
// the sheet's edge or a neighbour, so each corner lies at a sum of other
// rectangles' sides (a normal pattern); the search tries every such corner
// for every rectangle, turned and not. Exponential: for six, not sixty.
bool ExactFitsOneSheet(const std::vector<ReferenceRect>& parts, double sheet_w, double sheet_h,
                       double gap);
