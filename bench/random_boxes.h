// Random boxes for the packing benchmarks, drawn the same way with every
// standard library.
#pragma once

#include <random>
#include <vector>

#include "layout/finger_joints.h"

// A length from `from` to `to` in steps of a tenth, from the generator's own
// output rather than a distribution, whose results the library chooses.
double RandomSide(std::mt19937& random, double from, double to);

// The program's own six panels of a box measured outside, as rectangles
// from the origin, with the sheet set too so that the rows layout is of
// this box.
std::vector<PanelShape> BoxPanels(double width, double height, double depth, double thickness,
                                  double sheet);
