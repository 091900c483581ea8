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

// A prism's section row by row: for each b-line from lo[b], the edges that
// cross it, so that a cell's count takes the few edges of its own row.
struct SectionRows {
    std::vector<uint32_t> start, edges;
};
SectionRows RowsOf(const Prism& p);

// The grid with each prism's rows, for asking about one cell at a time.
struct GridCells {
    const AssemblyGrid* grid;
    std::vector<SectionRows> rows;
};
GridCells CellsOf(const AssemblyGrid& grid);

// Whether prism i holds the cell: within its bounds, and its section's
// winding there (each edge of the cell's row beyond it in a adds its
// direction) counts material.
bool Holds(const GridCells& cells, size_t i, const uint32_t (&cell)[3]);

// The cell of a section's plane, of the prism at index part, where it counts
// other than 0 or 1, said as problem.
std::string SectionFault(const AssemblyGrid& grid, size_t part, uint32_t a, uint32_t b, int count);

// The fault next to grid point corner, where the parts' corners and the
// solid's do not cancel: one of the eight cells around it is held by the
// wrong number of parts.
std::string FillFault(const AssemblyGrid& grid, const uint32_t (&corner)[3]);

// The fault at a cell held by the wrong number of parts, said as problem:
// which parts, where the material they hold there reaches, and how.
std::string CellFault(const AssemblyGrid& grid, const uint32_t (&cell)[3]);
