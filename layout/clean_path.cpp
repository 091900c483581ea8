#include "layout/clean_path.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "layout/arc_path.h"

namespace {

std::string At(const char* what, const Point& p) {
    char text[160];
    snprintf(text, sizeof text, "%s at (%g, %g)", what, p.x, p.y);
    return text;
}

double Cross(const Point& o, const Point& a, const Point& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

double Distance2(const Point& a, const Point& b) {
    return (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
}

// Segments that cross, or come closer than tolerance.
bool SegmentsMeet(const Point& a, const Point& b, const Point& c, const Point& d,
                  double tolerance) {
    // Most pairs on a grid cell are apart by their boxes alone.
    if (std::max(a.x, b.x) + tolerance < std::min(c.x, d.x) ||
        std::max(c.x, d.x) + tolerance < std::min(a.x, b.x) ||
        std::max(a.y, b.y) + tolerance < std::min(c.y, d.y) ||
        std::max(c.y, d.y) + tolerance < std::min(a.y, b.y))
        return false;
    const double d1 = Cross(c, d, a), d2 = Cross(c, d, b);
    const double d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    return DistanceToSegment(a, c, d) < tolerance || DistanceToSegment(b, c, d) < tolerance ||
           DistanceToSegment(c, a, b) < tolerance || DistanceToSegment(d, a, b) < tolerance;
}

// Whether pieces i and j of an arc path meet anywhere but at a corner they
// share.
bool PiecesMeet(const std::vector<PreparedPiece>& pieces, size_t i, size_t j, double tolerance) {
    const size_t n = pieces.size();
    const bool after = After(i, n) == j, before = After(j, n) == i;
    const PreparedPiece &p = pieces[i], &q = pieces[j];
    const PathPiece &pp = p.piece, &qp = q.piece;
    if (pp.bulge == 0 && qp.bulge == 0) {
        // Neighbouring segments share a corner by design.
        if (after || before) return false;
        return SegmentsMeet(pp.a, pp.b, qp.a, qp.b, tolerance);
    }
    if (!after && !before) return PiecesNear(p, q, tolerance);
    return NeighboursMeet(p, q, after, before, tolerance);
}

// A box with its upper ends moved out by the tolerance, once: two boxes
// come within tolerance of each other unless one's grown upper end lies
// below the other's lower one, the same sum compared as when the tolerance
// is added at each comparison.
Extent Grown(const Extent& box, double tolerance) {
    return {box.x0, box.y0, box.x1 + tolerance, box.y1 + tolerance};
}

// Whether two grown boxes lie farther than the tolerance apart.
bool Apart(const Extent& p, const Extent& q) {
    return p.x1 < q.x0 || q.x1 < p.x0 || p.y1 < q.y0 || q.y1 < p.y0;
}

// The cells of a grid that a box, grown by tolerance, covers.
struct Cells {
    uint32_t i0, i1, j0, j1;
};

// The cells that hold a box, hashed: each slot the cell's latest entry,
// each entry the one before it in the same cell.
constexpr uint32_t kNoEntry = UINT32_MAX;

struct CellEntry {
    uint64_t cell;
    uint32_t box, before;
};

// For each grown box, the earlier ones that come within tolerance of it: first
// holds where each box's list begins in earlier, and one more. The boxes
// are bucketed on a grid whose cells are about twice a box's mean size,
// so that only neighbours are compared, and only the cells that hold a
// box are kept: the boxes lie along a contour, a thin band of a grid over
// its whole box.
void EarlierNeighbours(const std::vector<Extent>& boxes, double tolerance,
                       std::vector<uint32_t>* first, std::vector<uint32_t>* earlier) {
    const size_t n = boxes.size();
    Extent e = boxes[0];
    double sizes = 0;
    for (const Extent& b : boxes) {
        e = {std::min(e.x0, b.x0), std::min(e.y0, b.y0), std::max(e.x1, b.x1),
             std::max(e.y1, b.y1)};
        sizes += std::max(b.x1 - b.x0, b.y1 - b.y0);
    }
    // No index of a cell beyond 32 bits.
    const double span = std::max(e.x1 - e.x0, e.y1 - e.y0) + 2 * tolerance;
    double cell = std::max({2 * sizes / n, 4 * tolerance, span / (1u << 30)});
    std::vector<Cells> covers(n);
    size_t covered = 0;
    for (;;) {
        covered = 0;
        for (size_t i = 0; i < n; ++i) {
            const auto at = [&](double v, double origin) {
                return static_cast<uint32_t>(std::max(0.0, (v - origin + tolerance) / cell));
            };
            const Extent& b = boxes[i];
            Cells& c = covers[i];
            c = {at(b.x0 - tolerance, e.x0), at(b.x1, e.x0), at(b.y0 - tolerance, e.y0),
                 at(b.y1, e.y0)};
            covered += static_cast<size_t>(c.i1 - c.i0 + 1) * (c.j1 - c.j0 + 1);
        }
        // Long boxes among short ones would cover many cells: fewer, larger
        // ones then.
        if (covered <= 8 * n) break;
        cell *= 2;
    }
    int bits = 4;
    while ((size_t{1} << bits) < 2 * covered) ++bits;
    const uint64_t mask = (uint64_t{1} << bits) - 1;
    std::vector<uint32_t> slots(mask + 1, kNoEntry);
    std::vector<CellEntry> entries;
    entries.reserve(covered);
    first->assign(1, 0);
    earlier->clear();
    for (size_t i = 0; i < n; ++i) {
        const Cells& c = covers[i];
        for (uint32_t gj = c.j0; gj <= c.j1; ++gj)
            for (uint32_t gi = c.i0; gi <= c.i1; ++gi) {
                const uint64_t key = static_cast<uint64_t>(gj) << 32 | gi;
                uint64_t slot = (key * 0x9E3779B97F4A7C15u) >> (64 - bits);
                while (slots[slot] != kNoEntry && entries[slots[slot]].cell != key)
                    slot = (slot + 1) & mask;
                for (uint32_t k = slots[slot]; k != kNoEntry; k = entries[k].before) {
                    const uint32_t j = entries[k].box;
                    // A pair that shares several cells is met in the first.
                    const Cells& d = covers[j];
                    if (gi == std::max(c.i0, d.i0) && gj == std::max(c.j0, d.j0) &&
                        !Apart(boxes[j], boxes[i]))
                        earlier->push_back(j);
                }
                entries.push_back({key, static_cast<uint32_t>(i), slots[slot]});
                slots[slot] = static_cast<uint32_t>(entries.size() - 1);
            }
        first->push_back(static_cast<uint32_t>(earlier->size()));
    }
}

// Whether pieces of a path meet, other than as neighbours should: boxes
// holds each piece's, grown, and meet(j, i) tells whether pieces j and i, whose
// boxes come within tolerance, meet. Finger outlines have thousands of
// pieces, and a path's neighbours along it are mostly its neighbours in the
// plane: runs of consecutive pieces are compared by their boxes first, and
// only the pieces of runs that come close. Every pair of pieces whose boxes
// come within tolerance is compared, each when the later is reached, so
// the first piece found to meet an earlier one is always the same.
template <typename Meet>
bool FindCrossing(const Outline& o, const std::vector<Extent>& boxes, double tolerance,
                  const Meet& meet, std::string* problem) {
    constexpr size_t kRun = 8;
    const size_t n = boxes.size(), runs = (n + kRun - 1) / kRun;
    std::vector<Extent> run_boxes(runs);
    for (size_t r = 0; r < runs; ++r) {
        Extent& e = run_boxes[r];
        e = boxes[r * kRun];
        for (size_t i = r * kRun + 1; i < std::min(n, (r + 1) * kRun); ++i) {
            const Extent& b = boxes[i];
            e = {std::min(e.x0, b.x0), std::min(e.y0, b.y0), std::max(e.x1, b.x1),
                 std::max(e.y1, b.y1)};
        }
    }
    std::vector<uint32_t> first, earlier;
    EarlierNeighbours(run_boxes, tolerance, &first, &earlier);
    // The boxes through plain pointers: the meet calls between their reads
    // would otherwise have them looked up in their vectors each time again.
    const Extent* const box = boxes.data();
    const Extent* const run_box = run_boxes.data();
    const uint32_t* const close = earlier.data();
    for (size_t r = 0; r < runs; ++r)
        for (size_t i = r * kRun; i < std::min(n, (r + 1) * kRun); ++i) {
            const Extent here = box[i];
            const auto meets_run = [&](size_t run, size_t end) {
                for (size_t j = run * kRun; j < end; ++j)
                    if (!Apart(box[j], here) && meet(j, i)) return true;
                return false;
            };
            bool met = meets_run(r, i);
            for (uint32_t k = first[r]; k < first[r + 1] && !met; ++k)
                met = !Apart(run_box[close[k]], here) && meets_run(close[k], (close[k] + 1) * kRun);
            if (!met) continue;
            *problem = At("the path crosses or touches itself", o[i]);
            return true;
        }
    return false;
}

// Whether the corner between two straight pieces turns: one within
// tolerance of the line through its neighbours, on it or doubled back
// along it, turns nothing.
bool Turns(const Point& prev, const Point& here, const Point& next, double tolerance2) {
    const double cross = Cross(prev, here, next);
    const double base2 = Distance2(prev, next);
    return !(base2 < tolerance2 || cross * cross < tolerance2 * base2);
}

const char kNoTurn[] = "a corner on a straight line, or a doubled-back segment,";

// Clean, and running the way turning says: 1 counter-clockwise, -1 clockwise.
bool IsCleanContour(const Outline& o, double tolerance, int turning, std::string* problem) {
    const size_t n = o.size();
    if (n < 3) {
        *problem = "the path has fewer than 3 corners";
        return false;
    }
    const double tolerance2 = tolerance * tolerance;
    for (size_t i = 0; i < n; ++i) {
        const Point& prev = o[Before(i, n)];
        const Point& here = o[i];
        const Point& next = o[After(i, n)];
        if (Distance2(here, next) < tolerance2) {
            *problem = At("a segment of zero length", here);
            return false;
        }
        if (!Turns(prev, here, next, tolerance2)) {
            *problem = At(kNoTurn, here);
            return false;
        }
    }
    if (TwiceSignedArea(o) * turning <= 0) {
        *problem = turning > 0 ? "the path runs clockwise" : "the path runs counter-clockwise";
        return false;
    }
    std::vector<Extent> boxes(n);
    for (size_t i = 0; i < n; ++i) {
        const Point& a = o[i];
        const Point& b = o[After(i, n)];
        boxes[i] =
            Grown({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)},
                  tolerance);
    }
    const auto meet = [&](size_t i, size_t j) {
        // Neighbouring segments share a corner by design.
        if (After(i, n) == j || After(j, n) == i) return false;
        return SegmentsMeet(o[i], o[After(i, n)], o[j], o[After(j, n)], tolerance);
    };
    return !FindCrossing(o, boxes, tolerance, meet, problem);
}

}  // namespace

bool IsCleanArcPath(const ArcPath& path, const std::vector<PreparedPiece>& pieces, double tolerance,
                    int turning, std::string* problem) {
    const Outline& o = path.corners;
    const size_t n = o.size();
    bool curved = false;
    for (const double bulge : path.bulges) curved = curved || bulge != 0;
    if (n < (curved ? 2u : 3u) || path.bulges.size() != n) {
        *problem = "the path has too few corners";
        return false;
    }
    const double tolerance2 = tolerance * tolerance;
    for (size_t i = 0; i < n; ++i) {
        const PreparedPiece& before = pieces[Before(i, n)];
        const PreparedPiece& after = pieces[i];
        const PathPiece &b = before.piece, &a = after.piece;
        if (Distance2(a.a, a.b) < tolerance2) {
            *problem = At("a piece of zero length", a.a);
            return false;
        }
        if (b.bulge == 0 && a.bulge == 0) {
            if (!Turns(b.a, a.a, a.b, tolerance2)) {
                *problem = At(kNoTurn, a.a);
                return false;
            }
            continue;
        }
        // Turned back where the unit directions are opposed to within 1e-9.
        const Point in = EndTangent(before), out = StartTangent(after);
        const double cross = in.x * out.y - in.y * out.x, dot = in.x * out.x + in.y * out.y;
        const double lengths2 = (in.x * in.x + in.y * in.y) * (out.x * out.x + out.y * out.y);
        if (dot < 0 && cross * cross < 1e-18 * lengths2) {
            *problem = At("the path doubles back", a.a);
            return false;
        }
    }
    if (TwiceSignedArea(path, pieces) * turning <= 0) {
        *problem = turning > 0 ? "the path runs clockwise" : "the path runs counter-clockwise";
        return false;
    }
    std::vector<Extent> boxes(n);
    for (size_t i = 0; i < n; ++i) boxes[i] = Grown(pieces[i].box, tolerance);
    const auto meet = [&](size_t i, size_t j) { return PiecesMeet(pieces, i, j, tolerance); };
    return !FindCrossing(o, boxes, tolerance, meet, problem);
}

bool IsCleanArcPath(const ArcPath& path, double tolerance, int turning, std::string* problem) {
    // A path of more bulges than corners, or fewer, is refused before its pieces are asked for.
    const bool whole = path.bulges.size() == path.corners.size();
    return IsCleanArcPath(path, whole ? PreparedPieces(path) : std::vector<PreparedPiece>{},
                          tolerance, turning, problem);
}

bool IsCleanPath(const Outline& o, double tolerance, std::string* problem) {
    return IsCleanContour(o, tolerance, 1, problem);
}

bool IsCleanPart(const Part& part, double tolerance, std::string* problem) {
    if (part.contours.empty()) {
        *problem = "the part has no outline";
        return false;
    }
    for (size_t i = 0; i < part.contours.size(); ++i) {
        if (IsCleanContour(part.contours[i], tolerance, i == 0 ? 1 : -1, problem)) continue;
        if (i > 0) *problem = "hole " + std::to_string(i) + ": " + *problem;
        return false;
    }
    return true;
}
