/*
 * Searches by backtracking for a way to lay all the parts on one sheet. ExactFitsOneSheet grows
 * the parts by the gap and builds one sorted list of candidate coordinates. PlaceFrom then lays
 * the parts in turn, and takes one back when the rest cannot follow.
 */
#include "bench/exact_fit.h"

#include <algorithm>
#include <cmath>

namespace {

// An absolute length, not scaled to the sheet: overlaps and overhangs up to this size count as
// touching.
constexpr double kEps = 1e-9;

struct Placed {
    double x, y, w, h;
};

struct ExactSearch {
    std::vector<ReferenceRect> parts;  // grown by the gap
    double w, h;                       // the sheet less one gap
    std::vector<double> corners;       // every sum of sides that stays on the sheet
    std::vector<Placed> placed;
};

bool Free(const ExactSearch& s, const Placed& r) {
    for (const Placed& p : s.placed)
        if (r.x < p.x + p.w - kEps && p.x < r.x + r.w - kEps && r.y < p.y + p.h - kEps &&
            p.y < r.y + r.h - kEps)
            return false;
    return true;
}

// Expects the parts before k in placed. On false placed is as it was on entry; on true it holds
// the full packing.
bool PlaceFrom(ExactSearch& s, size_t k) {
    if (k == s.parts.size()) return true;
    const ReferenceRect& part = s.parts[k];
    for (int turn = 0; turn < 2; ++turn) {
        if (turn && part.w == part.h) break;
        const double w = turn ? part.h : part.w;
        const double h = turn ? part.w : part.h;
        for (double x : s.corners) {
            // The corners ascend, so all later ones would overhang too.
            if (x + w > s.w + kEps) break;
            for (double y : s.corners) {
                if (y + h > s.h + kEps) break;
                const Placed r = {x, y, w, h};
                if (!Free(s, r)) continue;
                s.placed.push_back(r);
                if (PlaceFrom(s, k + 1)) return true;
                s.placed.pop_back();
            }
        }
    }
    return false;
}

}  // namespace

bool ExactFitsOneSheet(const std::vector<ReferenceRect>& parts, double sheet_w, double sheet_h,
                       double gap) {
    ExactSearch s;
    s.w = sheet_w - gap;
    s.h = sheet_h - gap;
    for (const ReferenceRect& p : parts) s.parts.push_back({p.w + gap, p.h + gap});
    // Larger first: they fail soonest.
    std::sort(s.parts.begin(), s.parts.end(),
              [](const ReferenceRect& a, const ReferenceRect& b) { return a.w * a.h > b.w * b.h; });
    // The sums of any sides of any parts: a superset of the normal pattern,
    // which leaves the search exact.
    s.corners = {0};
    // One list serves both x and y, so sums run up to the longer side; PlaceFrom skips those too
    // long for the shorter.
    const double most = std::max(s.w, s.h);
    for (const ReferenceRect& p : s.parts) {
        // Extending a copy lets each part add at most one side to a sum: 2 x 3 turns {0} into {0,
        // 2, 3}, and a 2 x 2 part then gives {0, 2, 3, 4, 5}.
        std::vector<double> more = s.corners;
        for (double c : s.corners)
            for (double side : {p.w, p.h})
                if (c + side <= most + kEps) more.push_back(c + side);
        std::sort(more.begin(), more.end());
        s.corners.clear();
        for (double c : more)
            if (s.corners.empty() || c - s.corners.back() > kEps) s.corners.push_back(c);
    }
    return PlaceFrom(s, 0);
}
