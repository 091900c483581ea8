// Where the parts on the grid fail to fill the solid once, in words a
// person can act on: which parts, where in the box, and whether the
// material there is doubled, missing or outside the solid.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "layout/assembly_prisms.h"
#include "layout/part.h"

// A block of the solid in grid lines: cells lo[k] <= i < hi[k].
struct GridBlock {
    uint32_t lo[3], hi[3];
};

// What the check stands on: the parts, their prisms, the solid's blocks and
// the grid lines' coordinates along each axis.
struct AssemblyGrid {
    const std::vector<Part>* parts;
    std::vector<Prism> prisms;
    std::vector<GridBlock> blocks;
    std::vector<double> lines[3];
};

// The cell of a section's plane, of the prism at index part, where it counts
// other than 0 or 1, said as problem.
std::string SectionFault(const AssemblyGrid& grid, size_t part, uint32_t a, uint32_t b, int count);

// The fault next to grid point corner, where the parts' corners and the
// solid's do not cancel: one of the eight cells around it is held by the
// wrong number of parts.
std::string FillFault(const AssemblyGrid& grid, const uint32_t (&corner)[3]);
