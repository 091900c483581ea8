/*
 * Reduces line segments to those worth drawing. MergeEdges joins the pieces that share a line and
 * drops repeats; LinesOnSurfaces cuts lines down to the stretches that surfaces still hold. Both
 * turn a segment along an axis into a Span, work on its one running coordinate and turn it back,
 * while slanted segments go round this. Coordinates are compared exactly, without tolerance, so
 * points meant to coincide must carry identical values.
 */
#include "preview/cut_lines.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

namespace {

// The axis a segment runs along, or -1 when it runs along none.
int SegmentAxis(const Segment& s) {
    // Finds the one coordinate in which the ends differ. A second difference means slanted, but a
    // segment of no length also gives -1, so callers that care must tell the two apart.
    int differ = -1;
    for (int k = 0; k < 3; ++k) {
        if (s.a.x[k] == s.b.x[k]) continue;
        if (differ >= 0) return -1;
        differ = k;
    }
    return differ;
}

// A segment along an axis: the line it lies on, and where on it.
struct Span {
    int axis;
    double across[2];  // the other two coordinates
    double from, to;
    // The line comes before the position on it, so sorting puts the spans of one line side by side
    // by their start. The joining in MergeEdges and the search in Holding both rely on this.
    bool operator<(const Span& o) const {
        return std::tie(axis, across[0], across[1], from, to) <
               std::tie(o.axis, o.across[0], o.across[1], o.from, o.to);
    }
    bool SameLine(const Span& o) const {
        return axis == o.axis && across[0] == o.across[0] && across[1] == o.across[1];
    }
};

Span ToSpan(const Segment& e, int axis) {
    // The other two axes are taken in cyclic order, so for axis 1 across holds the coordinates of
    // axes 2 and 0. ToSegment and Holding must use the same order.
    const int p = (axis + 1) % 3, q = (axis + 2) % 3;
    return {axis,
            {e.a.x[p], e.a.x[q]},
            std::min(e.a.x[axis], e.b.x[axis]),
            std::max(e.a.x[axis], e.b.x[axis])};
}

Segment ToSegment(const Span& s) {
    Segment out;
    const int p = (s.axis + 1) % 3, q = (s.axis + 2) % 3;
    out.a.x[s.axis] = s.from;
    out.b.x[s.axis] = s.to;
    out.a.x[p] = out.b.x[p] = s.across[0];
    out.a.x[q] = out.b.x[q] = s.across[1];
    return out;
}

bool Before(const Vec3& a, const Vec3& b) {
    return std::tie(a.x[0], a.x[1], a.x[2]) < std::tie(b.x[0], b.x[1], b.x[2]);
}

bool Same(const Vec3& a, const Vec3& b) {
    return !Before(a, b) && !Before(b, a);
}

}  // namespace

std::vector<Segment> MergeEdges(const std::vector<Segment>& edges) {
    std::vector<Span> spans;
    std::vector<Segment> slanted, out;
    for (const Segment& e : edges) {
        const int axis = SegmentAxis(e);
        if (axis >= 0) {
            spans.push_back(ToSpan(e, axis));
        } else if (!Same(e.a, e.b)) {
            // Slanted edges are only freed of repeats, not joined. Putting the lesser end first
            // makes an edge and its reverse equal; one of no length is dropped.
            slanted.push_back(Before(e.a, e.b) ? e : Segment{e.b, e.a});
        }
    }
    std::sort(spans.begin(), spans.end());
    for (size_t i = 0; i < spans.size();) {
        Span run = spans[i++];
        // Spans that merely touch are joined too: 0 to 2, 2 to 5 and 6 to 7 become 0 to 5 and 6 to
        // 7. The maximum keeps a span lying inside the run from shortening it.
        while (i < spans.size() && spans[i].SameLine(run) && spans[i].from <= run.to)
            run.to = std::max(run.to, spans[i++].to);
        out.push_back(ToSegment(run));
    }
    std::sort(slanted.begin(), slanted.end(), [](const Segment& s, const Segment& t) {
        return Before(s.a, t.a) || (!Before(t.a, s.a) && Before(s.b, t.b));
    });
    // After the sort equal edges are neighbours, so comparing with the one before is enough.
    for (size_t i = 0; i < slanted.size(); ++i) {
        if (i == 0 || !Same(slanted[i - 1].a, slanted[i].a) ||
            !Same(slanted[i - 1].b, slanted[i].b))
            out.push_back(slanted[i]);
    }
    return out;
}

namespace {

struct Box3 {
    double low[3], high[3];
};

// The surfaces that are rectangles square to the axes, by their plane; the
// edges of every other surface, by their line.
class SurfaceIndex {
  public:
    explicit SurfaceIndex(const std::vector<Surface>& surfaces) {
        for (const Surface& s : surfaces) {
            const int axis = RectangleAxis(s);
            if (axis >= 0) {
                Box3 box;
                for (int k = 0; k < 3; ++k) {
                    box.low[k] = box.high[k] = s.contours[0][0].x[k];
                    for (const Vec3& p : s.contours[0]) {
                        box.low[k] = std::min(box.low[k], p.x[k]);
                        box.high[k] = std::max(box.high[k], p.x[k]);
                    }
                }
                // The box is flat along axis, so its low there is the plane's position and serves
                // as the key.
                planes_[{axis, box.low[axis]}].push_back(box);
                continue;
            }
            // Other surfaces hold a line only along their contours' edges, holes included, not
            // across their inside. Slanted edges are left out, since only spans are looked up.
            for (const std::vector<Vec3>& c : s.contours)
                for (size_t i = 0; i < c.size(); ++i) {
                    const Segment e = {c[i], c[(i + 1) % c.size()]};
                    const int along = SegmentAxis(e);
                    if (along >= 0) edges_.push_back(ToSpan(e, along));
                }
        }
        std::sort(edges_.begin(), edges_.end());
    }

    // Where along the line's axis the surfaces hold the line.
    std::vector<std::pair<double, double>> Holding(const Span& line) const {
        std::vector<std::pair<double, double>> held;
        const int a = line.axis;
        const int other[2] = {(a + 1) % 3, (a + 2) % 3};
        // A line lies in two planes square to the axes, one for each coordinate in across. In
        // each, a rectangle holds it over its own extent along the line, provided the line's other
        // coordinate is within the rectangle, borders included.
        for (int k = 0; k < 2; ++k) {
            const int plane = other[k], across = other[1 - k];
            const auto found = planes_.find({plane, line.across[k]});
            if (found == planes_.end()) continue;
            for (const Box3& b : found->second)
                if (b.low[across] <= line.across[1 - k] && line.across[1 - k] <= b.high[across])
                    held.push_back({b.low[a], b.high[a]});
        }
        // Starting at minus infinity, this sorts before every finite edge of the same line, so the
        // search lands on the first of them.
        const Span first = {a, {line.across[0], line.across[1]}, -HUGE_VAL, -HUGE_VAL};
        for (auto e = std::lower_bound(edges_.begin(), edges_.end(), first);
             e != edges_.end() && e->SameLine(line); ++e)
            held.push_back({e->from, e->to});
        // LinesOnSurfaces joins the stretches in one pass, which needs them ordered by start.
        std::sort(held.begin(), held.end());
        return held;
    }

  private:
    // The axis a rectangle square to the axes is square to, or -1.
    static int RectangleAxis(const Surface& s) {
        if (s.contours.size() != 1 || s.contours[0].size() != 4) return -1;
        for (int k = 0; k < 3; ++k) {
            const double v = s.contours[0][0].x[k];
            bool flat = true;
            for (const Vec3& p : s.contours[0]) flat = flat && p.x[k] == v;
            if (!flat) continue;
            // Four points in one plane are not enough: a side that is slanted or has no length
            // rules the surface out, and its edges are indexed instead.
            for (size_t i = 0; i < 4; ++i)
                if (SegmentAxis({s.contours[0][i], s.contours[0][(i + 1) % 4]}) < 0) return -1;
            return k;
        }
        return -1;
    }

    std::map<std::pair<int, double>, std::vector<Box3>> planes_;
    std::vector<Span> edges_;
};

}  // namespace

std::vector<Segment> LinesOnSurfaces(const std::vector<Segment>& lines,
                                     const std::vector<Surface>& surfaces) {
    const SurfaceIndex index(surfaces);
    std::vector<Segment> out;
    for (const Segment& line : lines) {
        const int axis = SegmentAxis(line);
        if (axis < 0) {
            // The index knows nothing of slanted lines, so they pass through whole, even where no
            // surface holds them.
            out.push_back(line);
            continue;
        }
        const Span span = ToSpan(line, axis);
        auto keep = [&](double from, double to) {
            Span piece = span;
            piece.from = std::max(from, span.from);
            piece.to = std::min(to, span.to);
            // A stretch that misses the line, or only touches its end, leaves nothing after
            // clipping and is dropped.
            if (piece.to > piece.from) out.push_back(ToSegment(piece));
        };
        // The held stretches come sorted; joined where they overlap or meet.
        bool open = false;
        double from = 0, to = 0;
        // For a line from 0 to 10 held over -1 to 3, 2 to 5 and 7 to 12, the first two join and
        // the pieces kept are 0 to 5 and 7 to 10.
        for (const auto& [f, t] : index.Holding(span)) {
            if (open && f <= to) {
                to = std::max(to, t);
                continue;
            }
            if (open) keep(from, to);
            open = true;
            from = f;
            to = t;
        }
        // The last stretch has no successor to close it; a line held nowhere never opens one and
        // vanishes.
        if (open) keep(from, to);
    }
    return out;
}
