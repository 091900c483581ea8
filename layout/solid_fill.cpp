// The parts fill the solid exactly once when the count of parts at every
// point, less the solid's, is 0. On the grid that count is constant in
// each cell, and it is 0 everywhere exactly when its corner differences
// are: the sum, over the eight cells around each grid point, of their
// counts with the sign (-1) to the number of cells it lies above. A
// prism's corner differences lie only at its section's corners, at both
// ends of its depth, and a block's at its eight corners; so the check adds
// up a few numbers per corner and never visits the cells.
#include <algorithm>
#include <cmath>

#include "layout/assembly_check.h"
#include "layout/assembly_faults.h"
#include "layout/assembly_grid.h"
#include "layout/assembly_prisms.h"
#include "layout/solid_hold.h"

namespace {

// A corner difference of count at grid point at.
struct Corner {
    uint32_t at[3];
    int count;
};

// Corners are written in place, into room made for all of them first: one
// put together on the stack and copied is read back before its parts are
// stored, which stalls.
Corner* Put(Corner* at, int axis_a, uint32_t a, int axis_b, uint32_t b, int axis_c, uint32_t c,
            int n) {
    at->at[axis_a] = a;
    at->at[axis_b] = b;
    at->at[axis_c] = c;
    at->count = n;
    return at + 1;
}

// A prism's section has the winding of its edges: an edge along b adds
// its direction to the cells on its lower-a side, so its corner
// differences are -1 where it starts and +1 where it ends. Along the
// depth they come in once at c0 and taken out at c1.
Corner* PutPrismCorners(const Prism& p, Corner* at) {
    const int o = p.orientation;
    for (const PrismEdge& e : p.edges) {
        at = Put(at, p.a, e.a, p.b, e.b0, p.c, p.c0, -o);
        at = Put(at, p.a, e.a, p.b, e.b1, p.c, p.c0, o);
        at = Put(at, p.a, e.a, p.b, e.b0, p.c, p.c1, o);
        at = Put(at, p.a, e.a, p.b, e.b1, p.c, p.c1, -o);
    }
    return at;
}

// Taken away: the solid counts 1 in each of its blocks.
Corner* PutBlockCorners(const GridBlock& b, Corner* at) {
    for (int d = 0; d < 8; ++d) {
        const uint32_t x = d & 1 ? b.hi[0] : b.lo[0];
        const uint32_t y = d & 2 ? b.hi[1] : b.lo[1];
        const uint32_t z = d & 4 ? b.hi[2] : b.lo[2];
        const int highs = (d & 1) + ((d >> 1) & 1) + ((d >> 2) & 1);
        at = Put(at, 0, x, 1, y, 2, z, highs % 2 ? 1 : -1);
    }
    return at;
}

// Sorts the corners by their line along axis k, keeping the order of
// equal ones: one counting pass.
void SortAlong(int k, size_t lines, std::vector<Corner>* corners, std::vector<Corner>* spare) {
    std::vector<uint32_t> start(lines + 1, 0);
    for (const Corner& c : *corners) ++start[c.at[k] + 1];
    for (size_t i = 0; i < lines; ++i) start[i + 1] += start[i];
    spare->resize(corners->size());
    for (const Corner& c : *corners) (*spare)[start[c.at[k]]++] = c;
    corners->swap(*spare);
}

// The first grid point (in z, then y, then x order) whose corner
// differences do not cancel; false when they all do.
bool FindUncancelled(std::vector<Corner>* corners, const size_t (&lines)[3], uint32_t (&point)[3]) {
    std::vector<Corner> spare;
    for (int k = 0; k < 3; ++k) SortAlong(k, lines[k], corners, &spare);
    const std::vector<Corner>& sorted = *corners;
    const auto same = [](const Corner& a, const Corner& b) {
        return a.at[0] == b.at[0] && a.at[1] == b.at[1] && a.at[2] == b.at[2];
    };
    for (size_t r = 0; r < sorted.size();) {
        int sum = 0;
        size_t end = r;
        for (; end < sorted.size() && same(sorted[r], sorted[end]); ++end) sum += sorted[end].count;
        if (sum != 0) {
            for (int k = 0; k < 3; ++k) point[k] = sorted[r].at[k];
            return true;
        }
        r = end;
    }
    return false;
}

// Sweeps the prism's section from its highest a down: past each line of
// edges the counts of the cells below it change only where those edges
// run, so each cell is looked at once per edge over it. False at the
// first cell whose count is not 0 or 1.
bool SectionCountsOnce(const Prism& p, uint32_t* a, uint32_t* b, int* count) {
    if (p.edges.empty()) return true;
    const uint32_t a0 = p.lo[p.a], b0 = p.lo[p.b];
    std::vector<uint32_t> key(p.edges.size()), order(p.edges.size());
    for (uint32_t i = 0; i < key.size(); ++i) {
        key[i] = p.edges[i].a - a0;
        order[i] = i;
    }
    SortByKey(key, p.hi[p.a] - a0 + 1, &order);
    std::vector<int> winding(p.hi[p.b] - b0, 0);
    for (size_t end = order.size(); end > 0;) {
        size_t start = end;
        while (start > 0 && key[order[start - 1]] == key[order[end - 1]]) --start;
        for (int pass = 0; pass < 2; ++pass)
            for (size_t r = start; r < end; ++r) {
                const PrismEdge& e = p.edges[order[r]];
                const int direction = e.b1 > e.b0 ? 1 : -1;
                for (uint32_t y = std::min(e.b0, e.b1); y < std::max(e.b0, e.b1); ++y) {
                    int& w = winding[y - b0];
                    if (pass == 0) {
                        w += direction;
                    } else if (p.orientation * w != 0 && p.orientation * w != 1 && e.a > a0) {
                        *a = e.a - 1;
                        *b = y;
                        *count = p.orientation * w;
                        return false;
                    }
                }
            }
        end = start;
    }
    return true;
}

}  // namespace

bool CheckPartsFillSolid(const std::vector<Part>& parts, double thickness, double kerf,
                         const Solid& solid, double tolerance, std::string* problem, FillRule rule,
                         double* empty) {
    AxisValues values;
    size_t corners_in_all = 0;
    for (const Part& part : parts)
        for (const Outline& contour : part.contours) corners_in_all += contour.size();
    // Each edge's line goes to one of its part's two axes, alternately.
    for (std::vector<double>& axis_values : values.value)
        axis_values.reserve(corners_in_all / 2 + 2 * (parts.size() + solid.size()));
    std::vector<FramedPart> framed(parts.size());
    for (size_t i = 0; i < parts.size(); ++i)
        if (!FramePart(parts[i], thickness, kerf, tolerance, &values, &framed[i], problem))
            return false;
    for (const Block& b : solid)
        for (int k = 0; k < 3; ++k)
            values.value[k].insert(values.value[k].end(), {b.lo[k], b.hi[k]});

    AssemblyGrid grid;
    grid.parts = &parts;
    std::vector<uint32_t> line[3];
    size_t line_count[3];
    for (int k = 0; k < 3; ++k) {
        line[k] = SnapToLines(values.value[k], tolerance, &grid.lines[k]);
        line_count[k] = grid.lines[k].size();
    }
    for (const FramedPart& f : framed) grid.prisms.push_back(PrismOnGrid(f, line));
    // The blocks' values came last, two per block along each axis.
    for (size_t i = 0; i < solid.size(); ++i) {
        GridBlock b;
        for (int k = 0; k < 3; ++k) {
            const size_t slot = values.value[k].size() - 2 * (solid.size() - i);
            b.lo[k] = line[k][slot];
            b.hi[k] = line[k][slot + 1];
        }
        if (b.lo[0] < b.hi[0] && b.lo[1] < b.hi[1] && b.lo[2] < b.hi[2]) grid.blocks.push_back(b);
    }

    for (size_t i = 0; i < grid.prisms.size(); ++i) {
        uint32_t a, b;
        int count;
        if (!SectionCountsOnce(grid.prisms[i], &a, &b, &count)) {
            *problem = SectionFault(grid, i, a, b, count);
            return false;
        }
    }
    if (rule == FillRule::kAtMostOnce) {
        double unheld = 0;
        if (!HoldsAtMostOnce(grid, problem, &unheld)) return false;
        if (empty) *empty = unheld;
        return true;
    }
    size_t count = 8 * grid.blocks.size();
    for (const Prism& p : grid.prisms) count += 4 * p.edges.size();
    std::vector<Corner> corners(count);
    Corner* at = corners.data();
    for (const Prism& p : grid.prisms) at = PutPrismCorners(p, at);
    for (const GridBlock& b : grid.blocks) at = PutBlockCorners(b, at);
    uint32_t point[3];
    if (FindUncancelled(&corners, line_count, point)) {
        *problem = FillFault(grid, point);
        return false;
    }
    if (empty) *empty = 0;
    return true;
}
