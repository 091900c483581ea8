/*
 * Puts into words where and how a count on the grid went wrong. FillFault looks around a grid
 * point for a faulty cell, while CellFault is handed one; both index the prisms' edges by row
 * first, then pass the cell to Describe. That floods outwards through neighbours in the same state
 * and picks a sentence from the state, the extent found and the parts around it. SectionFault
 * needs no flood, since its caller already knows the part and the count.
 */
#include "layout/assembly_faults.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <unordered_set>

SectionRows RowsOf(const Prism& p) {
    const uint32_t b0 = p.lo[p.b];
    SectionRows rows;
    rows.start.assign(p.hi[p.b] - b0 + 1, 0);
    for (const PrismEdge& e : p.edges)
        for (uint32_t y = std::min(e.b0, e.b1); y < std::max(e.b0, e.b1); ++y)
            ++rows.start[y - b0 + 1];
    for (size_t y = 1; y < rows.start.size(); ++y) rows.start[y] += rows.start[y - 1];
    rows.edges.resize(rows.start.back());
    std::vector<uint32_t> fill(rows.start.begin(), rows.start.end() - 1);
    for (uint32_t i = 0; i < p.edges.size(); ++i)
        for (uint32_t y = std::min(p.edges[i].b0, p.edges[i].b1);
             y < std::max(p.edges[i].b0, p.edges[i].b1); ++y)
            rows.edges[fill[y - b0]++] = i;
    return rows;
}

// Keeps a pointer to the grid, which must outlive the result and keep its prisms in order, as rows
// match them by index.
GridCells CellsOf(const AssemblyGrid& grid) {
    GridCells cells = {&grid, {}};
    cells.rows.reserve(grid.prisms.size());
    for (const Prism& p : grid.prisms) cells.rows.push_back(RowsOf(p));
    return cells;
}

bool Holds(const GridCells& cells, size_t i, const uint32_t (&cell)[3]) {
    const Prism& p = cells.grid->prisms[i];
    for (int k = 0; k < 3; ++k)
        if (cell[k] < p.lo[k] || cell[k] >= p.hi[k]) return false;
    const SectionRows& rows = cells.rows[i];
    const uint32_t row = cell[p.b] - p.lo[p.b];
    int winding = 0;
    for (uint32_t r = rows.start[row]; r < rows.start[row + 1]; ++r) {
        const PrismEdge& e = p.edges[rows.edges[r]];
        if (e.a > cell[p.a]) winding += e.b1 > e.b0 ? 1 : -1;
    }
    // A placement that mirrors the section reverses its winding; the orientation's sign turns it
    // back, so material is positive either way.
    return p.orientation * winding > 0;
}

namespace {

// How many cells of a fault the search for its extent takes in before it
// stops: a joint's fault whole, and enough of a part's to say where it is.
constexpr size_t kFloodCells = 1 << 15;

const char kAxisNames[] = "xyz";

struct CellState {
    std::vector<size_t> holders;  // the parts holding the cell, in part order
    int solid = 0;                // how many blocks of the solid hold it
    bool operator==(const CellState& o) const { return holders == o.holders && solid == o.solid; }
    // Two overlapping blocks held by two parts pass for sound here, so FillFault tests solid > 1
    // as well.
    bool Faulty() const { return holders.size() != static_cast<size_t>(solid); }
};

CellState StateAt(const GridCells& cells, const uint32_t (&cell)[3]) {
    CellState state;
    for (size_t i = 0; i < cells.grid->prisms.size(); ++i)
        if (Holds(cells, i, cell)) state.holders.push_back(i);
    for (const GridBlock& b : cells.grid->blocks) {
        bool in = true;
        for (int k = 0; k < 3; ++k) in = in && b.lo[k] <= cell[k] && cell[k] < b.hi[k];
        state.solid += in;
    }
    return state;
}

struct Region {
    uint32_t lo[3], hi[3];  // cells lo[k] <= i <= hi[k]
};

// A line's coordinate as a person writes it: what arithmetic leaves of a
// 0, such as 3.6e-15, is 0.
double Tidy(double v) {
    // Adding 0.0 turns a negative zero into a plain one, which would otherwise print as -0.
    return std::round(v * 1e9) / 1e9 + 0.0;
}

std::string Span(const AssemblyGrid& grid, const Region& r, int k) {
    char text[100];
    snprintf(text, sizeof text, "%c %g to %g", kAxisNames[k], Tidy(grid.lines[k][r.lo[k]]),
             Tidy(grid.lines[k][r.hi[k] + 1]));
    return text;
}

std::string Spans(const AssemblyGrid& grid, const Region& r, int except = -1) {
    std::string text;
    for (int k = 0; k < 3; ++k) {
        if (k == except) continue;
        if (!text.empty()) text += ", ";
        text += Span(grid, r, k);
    }
    return text;
}

std::string Names(const AssemblyGrid& grid, const std::vector<size_t>& parts) {
    const auto name = [&](size_t i) { return (*grid.parts)[i].name; };
    if (parts.size() == 2 && name(parts[0]) == name(parts[1]))
        return "two parts named " + name(parts[0]);
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) text += i + 1 == parts.size() ? " and " : ", ";
        text += name(parts[i]);
    }
    return text;
}

// The axis along which the two parts' faces meet, or -1 when they lie in
// parallel planes.
int EdgeAxis(const AssemblyGrid& grid, const std::vector<size_t>& two) {
    if (two.size() != 2) return -1;
    const int c0 = grid.prisms[two[0]].c, c1 = grid.prisms[two[1]].c;
    // The three axes sum to 3, so normals along 0 and 2 leave 1, the one direction lying in both
    // parts' planes.
    return c0 == c1 ? -1 : 3 - c0 - c1;
}

// The cells in the seed's state that it reaches from neighbour to
// neighbour, and the parts that hold the cells around them.
struct Flood {
    Region bounds;
    std::vector<size_t> beside;
    bool whole = true;  // false when cut short at kFloodCells
};

Flood FloodFrom(const GridCells& cells, const uint32_t (&seed)[3], const CellState& state) {
    const AssemblyGrid& grid = *cells.grid;
    Flood flood;
    for (int k = 0; k < 3; ++k) flood.bounds.lo[k] = flood.bounds.hi[k] = seed[k];
    const uint64_t nx = grid.lines[0].size(), ny = grid.lines[1].size();
    const auto key = [&](const uint32_t(&c)[3]) { return (c[2] * ny + c[1]) * nx + c[0]; };
    std::unordered_set<uint64_t> seen = {key(seed)};
    std::vector<std::array<uint32_t, 3>> todo = {{seed[0], seed[1], seed[2]}};
    for (size_t next = 0; next < todo.size(); ++next) {
        if (next == kFloodCells) {
            flood.whole = false;
            break;
        }
        for (int k = 0; k < 3; ++k) {
            flood.bounds.lo[k] = std::min(flood.bounds.lo[k], todo[next][k]);
            flood.bounds.hi[k] = std::max(flood.bounds.hi[k], todo[next][k]);
        }
        for (int k = 0; k < 3; ++k)
            for (int d = -1; d <= 1; d += 2) {
                uint32_t cell[3] = {todo[next][0], todo[next][1], todo[next][2]};
                // Along an axis of 5 lines the cells are 0 to 3, so from cell 3 there is no step
                // up.
                if ((d < 0 && cell[k] == 0) || (d > 0 && cell[k] + 2 >= grid.lines[k].size()))
                    continue;
                cell[k] += d;
                // Marked before its state is known, so that a cell is evaluated once, whichever
                // side it is met from.
                if (!seen.insert(key(cell)).second) continue;
                CellState there = StateAt(cells, cell);
                if (there == state)
                    todo.push_back({cell[0], cell[1], cell[2]});
                else
                    flood.beside.insert(flood.beside.end(), there.holders.begin(),
                                        there.holders.end());
            }
    }
    std::sort(flood.beside.begin(), flood.beside.end());
    flood.beside.erase(std::unique(flood.beside.begin(), flood.beside.end()), flood.beside.end());
    return flood;
}

std::string Within(const AssemblyGrid& grid, const Flood& f) {
    return "within " + Spans(grid, f.bounds) + (f.whole ? "" : " and beyond");
}

// Expects a cell in a faulty state. The order of the tests matters: once overlapping blocks and
// material outside the solid are dealt with, solid is 1, and the cell has either several holders
// or none.
std::string Describe(const GridCells& cells, const uint32_t (&seed)[3], const CellState& state) {
    const AssemblyGrid& grid = *cells.grid;
    const Flood f = FloodFrom(cells, seed, state);
    const std::vector<size_t>& holders = state.holders;
    if (state.solid > 1) return "the intended solid's blocks overlap " + Within(grid, f);
    if (!state.solid)
        return Names(grid, holders) + (holders.size() == 1 ? " holds" : " hold") +
               " material where the box has none, " + Within(grid, f);
    // Along an edge where two parts meet, the fault is a stretch of it;
    // beside a fault cut short, more parts may lie further on.
    const bool doubled = !holders.empty();
    const int edge = doubled || f.whole ? EdgeAxis(grid, doubled ? holders : f.beside) : -1;
    if (edge >= 0)
        return "along the edge of " + Names(grid, doubled ? holders : f.beside) +
               (doubled ? ", both hold" : ", neither holds") + " the material from " +
               Span(grid, f.bounds, edge) + " (at " + Spans(grid, f.bounds, edge) +
               (f.whole ? ")" : " and beyond)");
    if (doubled)
        return Names(grid, holders) + (holders.size() == 2 ? " both" : " all") +
               " hold the material " + Within(grid, f);
    return "no part holds the material " + Within(grid, f) +
           (f.beside.empty() ? "" : ", beside " + Names(grid, f.beside));
}

}  // namespace

std::string SectionFault(const AssemblyGrid& grid, size_t part, uint32_t a, uint32_t b, int count) {
    const Prism& p = grid.prisms[part];
    Region r;
    r.lo[p.a] = r.hi[p.a] = a;
    r.lo[p.b] = r.hi[p.b] = b;
    r.lo[p.c] = p.c0;
    // c1 is a line, so the last cell is one below it; a prism flattened to no depth keeps cell c0,
    // so that the region does not end before it starts.
    r.hi[p.c] = p.c1 > p.c0 ? p.c1 - 1 : p.c0;
    const std::string& name = (*grid.parts)[part].name;
    if (count > 1)
        return "the " + name + ", brought back from the kerf, holds the material at " +
               Spans(grid, r) + " " + std::to_string(count) + " times: its contours overlap";
    return "the " + name + ", brought back from the kerf, turns inside out at " + Spans(grid, r) +
           ": a finger, wall or hole narrower than the kerf, or a hole outside its outline";
}

std::string FillFault(const AssemblyGrid& grid, const uint32_t (&corner)[3]) {
    const GridCells cells = CellsOf(grid);
    // The bits of d choose the cell: a set bit steps back one along its axis, so 5 is the cell
    // before the corner in x and z and after it in y.
    for (int d = 0; d < 8; ++d) {
        uint32_t cell[3];
        bool valid = true;
        for (int k = 0; k < 3; ++k) {
            const uint32_t back = (d >> k) & 1;
            valid = valid && corner[k] >= back && corner[k] - back + 1 < grid.lines[k].size();
            cell[k] = corner[k] - back;
        }
        if (!valid) continue;
        const CellState state = StateAt(cells, cell);
        if (state.Faulty() || state.solid > 1) return Describe(cells, cell, state);
    }
    return "the parts do not fill the intended solid exactly once";
}

std::string CellFault(const AssemblyGrid& grid, const uint32_t (&cell)[3]) {
    const GridCells cells = CellsOf(grid);
    return Describe(cells, cell, StateAt(cells, cell));
}
