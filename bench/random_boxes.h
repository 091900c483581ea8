// Random boxes for the packing benchmarks, drawn the same way with every
// standard library.
#pragma once

#include <random>
#include <vector>

#include "layout/packing.h"
#include "layout/part.h"

// A length from `from` to `to` in steps of a tenth, from the generator's own
// output rather than a distribution, whose results the library chooses.
double RandomSide(std::mt19937& random, double from, double to);

// The program's own plain parts of a box measured outside, as rectangles
// from the origin, with the sheet set too so that the rows layout is of
// this box.
std::vector<Part> BoxPanels(double width, double height, double depth, double thickness,
                            double sheet);

// The size of the box of a part's outline.
PackSize PartSize(const Part& part);
