// A prism's cells within a box of cells are counted from its section's
// edges, without visiting them: an edge along b adds its direction to the
// cells on its lower-a side. So a part's cells outside the solid, the
// solid's blocks being disjoint, are its cells less those within each
// block. Two parts can only share cells where their bounds meet, which
// for parts that meet at joints is a strip one thickness square along the
// joint: those cells are few, and are visited.
#include "layout/solid_hold.h"

#include <algorithm>
#include <cstdint>

namespace {

struct CellBox {
    uint32_t lo[3], hi[3];  // cells lo[k] <= i < hi[k]
};

int64_t Overlap(uint32_t lo0, uint32_t hi0, uint32_t lo1, uint32_t hi1) {
    const uint32_t lo = std::max(lo0, lo1), hi = std::min(hi0, hi1);
    return hi > lo ? static_cast<int64_t>(hi - lo) : 0;
}

// How many of the prism's cells lie within the box.
int64_t CellsWithin(const Prism& p, const CellBox& box) {
    const int64_t depth = Overlap(p.c0, p.c1, box.lo[p.c], box.hi[p.c]);
    if (depth == 0) return 0;
    int64_t cells = 0;
    for (const PrismEdge& e : p.edges) {
        const int64_t rows =
            Overlap(std::min(e.b0, e.b1), std::max(e.b0, e.b1), box.lo[p.b], box.hi[p.b]);
        const uint32_t below = std::min(e.a, box.hi[p.a]);
        if (rows == 0 || below <= box.lo[p.a]) continue;
        cells += (e.b1 > e.b0 ? 1 : -1) * static_cast<int64_t>(below - box.lo[p.a]) * rows;
    }
    return p.orientation * cells * depth;
}

// The prism's cells within the box that lie outside every block.
int64_t CellsOutside(const Prism& p, const std::vector<GridBlock>& blocks, const CellBox& box) {
    int64_t outside = CellsWithin(p, box);
    for (const GridBlock& b : blocks) {
        CellBox both;
        for (int k = 0; k < 3; ++k) {
            both.lo[k] = std::max(box.lo[k], b.lo[k]);
            both.hi[k] = std::min(box.hi[k], b.hi[k]);
            if (both.hi[k] <= both.lo[k]) both.hi[k] = both.lo[k];
        }
        outside -= CellsWithin(p, both);
    }
    return outside;
}

// A cell of the prism outside the solid: the box halved, each time keeping
// a half that still holds one.
void FindOutside(const Prism& p, const std::vector<GridBlock>& blocks, CellBox box,
                 uint32_t (&cell)[3]) {
    for (;;) {
        int widest = 0;
        for (int k = 1; k < 3; ++k)
            if (box.hi[k] - box.lo[k] > box.hi[widest] - box.lo[widest]) widest = k;
        if (box.hi[widest] - box.lo[widest] <= 1) break;
        CellBox half = box;
        half.hi[widest] = box.lo[widest] + (box.hi[widest] - box.lo[widest]) / 2;
        if (CellsOutside(p, blocks, half) == 0) {
            half.lo[widest] = half.hi[widest];
            half.hi[widest] = box.hi[widest];
        }
        box = half;
    }
    for (int k = 0; k < 3; ++k) cell[k] = box.lo[k];
}

bool SharedCell(const GridCells& cells, size_t i, size_t j, const CellBox& both,
                uint32_t (&cell)[3]) {
    for (cell[0] = both.lo[0]; cell[0] < both.hi[0]; ++cell[0])
        for (cell[1] = both.lo[1]; cell[1] < both.hi[1]; ++cell[1])
            for (cell[2] = both.lo[2]; cell[2] < both.hi[2]; ++cell[2])
                if (Holds(cells, i, cell) && Holds(cells, j, cell)) return true;
    return false;
}

double Span(const AssemblyGrid& grid, int k, uint32_t lo, uint32_t hi) {
    return grid.lines[k][hi] - grid.lines[k][lo];
}

// The prism's volume: its section's area, from its edges, times its depth.
double Volume(const AssemblyGrid& grid, const Prism& p) {
    double area = 0;
    for (const PrismEdge& e : p.edges)
        area += (e.b1 > e.b0 ? 1 : -1) * Span(grid, p.a, p.lo[p.a], e.a) *
                Span(grid, p.b, std::min(e.b0, e.b1), std::max(e.b0, e.b1));
    return p.orientation * area * Span(grid, p.c, p.c0, p.c1);
}

}  // namespace

bool HoldsAtMostOnce(const AssemblyGrid& grid, std::string* problem, double* empty) {
    const std::vector<Prism>& prisms = grid.prisms;
    for (const Prism& p : prisms) {
        CellBox bounds;
        std::copy(std::begin(p.lo), std::end(p.lo), bounds.lo);
        std::copy(std::begin(p.hi), std::end(p.hi), bounds.hi);
        if (p.edges.empty() || CellsOutside(p, grid.blocks, bounds) == 0) continue;
        uint32_t cell[3];
        FindOutside(p, grid.blocks, bounds, cell);
        *problem = CellFault(grid, cell);
        return false;
    }
    const GridCells cells = CellsOf(grid);
    for (size_t i = 0; i < prisms.size(); ++i) {
        for (size_t j = i + 1; j < prisms.size(); ++j) {
            CellBox both;
            bool meet = true;
            for (int k = 0; k < 3 && meet; ++k) {
                both.lo[k] = std::max(prisms[i].lo[k], prisms[j].lo[k]);
                both.hi[k] = std::min(prisms[i].hi[k], prisms[j].hi[k]);
                meet = both.hi[k] > both.lo[k];
            }
            uint32_t cell[3];
            if (meet && SharedCell(cells, i, j, both, cell)) {
                *problem = CellFault(grid, cell);
                return false;
            }
        }
    }
    double held = 0, solid = 0;
    for (const Prism& p : prisms) held += Volume(grid, p);
    for (const GridBlock& b : grid.blocks)
        solid += Span(grid, 0, b.lo[0], b.hi[0]) * Span(grid, 1, b.lo[1], b.hi[1]) *
                 Span(grid, 2, b.lo[2], b.hi[2]);
    *empty = solid - held;
    return true;
}
