/*
 * Searches exhaustively for a way to place all parts on one sheet. Each order and each choice of
 * turns starts with an empty Bin whose free list is the whole usable area. Insert then places the
 * parts one by one where the rule scores best, and updates the free and used lists that the next
 * part depends on. The first part that finds no place ends that attempt; the first attempt that
 * places them all ends the search.
 */
#include "bench/reference_maxrects.h"

#include <algorithm>
#include <numeric>

// Indexed by ReferenceRule, so the order must match the enum.
const char* const kReferenceRuleNames[kRefRuleCount] = {
    "best short side", "best long side", "best area", "bottom left", "contact point"};

namespace {

constexpr double kEps = 1e-9;

struct R {
    double x, y, w, h;
};

// Equal rectangles lie within each other, which the pruning in Insert has to allow for.
bool Inside(const R& a, const R& b) {  // a within b
    return a.x >= b.x - kEps && a.y >= b.y - kEps && a.x + a.w <= b.x + b.w + kEps &&
           a.y + a.h <= b.y + b.h + kEps;
}

double Common(double a0, double a1, double b0, double b1) {
    const double d = std::min(a1, b1) - std::max(a0, b0);
    return d > 0 ? d : 0;
}

// The free rectangles may overlap one another; the used ones include the gap.
struct Bin {
    double w, h;
    std::vector<R> free, used;
};

// Sums the lengths of r's edges that touch the bin's border or a placed part. A 10 x 5 part in the
// corner of a larger empty bin scores 5 + 10 = 15.
double ContactScore(const Bin& bin, const R& r) {
    double s = 0;
    if (r.x < kEps || r.x + r.w > bin.w - kEps) s += r.h;
    if (r.y < kEps || r.y + r.h > bin.h - kEps) s += r.w;
    for (const R& u : bin.used) {
        if (std::abs(u.x - r.x - r.w) < kEps || std::abs(u.x + u.w - r.x) < kEps)
            s += Common(u.y, u.y + u.h, r.y, r.y + r.h);
        if (std::abs(u.y - r.y - r.h) < kEps || std::abs(u.y + u.h - r.y) < kEps)
            s += Common(u.x, u.x + u.w, r.x, r.x + r.w);
    }
    return s;
}

bool Insert(Bin& bin, double w, double h, ReferenceRule rule) {
    int best = -1;
    double best1 = 0, best2 = 0;
    for (size_t i = 0; i < bin.free.size(); ++i) {
        const R& f = bin.free[i];
        if (w > f.w + kEps || h > f.h + kEps) continue;
        const double dw = f.w - w, dh = f.h - h;
        double s1, s2;
        // Lower is better for s1, and s2 breaks ties.
        switch (rule) {
            case kRefBestShortSide:
                s1 = std::min(dw, dh);
                s2 = std::max(dw, dh);
                break;
            case kRefBestLongSide:
                s1 = std::max(dw, dh);
                s2 = std::min(dw, dh);
                break;
            case kRefBestArea:
                s1 = f.w * f.h - w * h;
                s2 = std::min(dw, dh);
                break;
            case kRefBottomLeft:
                s1 = f.y + h;
                s2 = f.x;
                break;
            default:
                // Negated, because more contact is better but the smallest score wins.
                s1 = -ContactScore(bin, {f.x, f.y, w, h});
                s2 = f.y;
                break;
        }
        if (best < 0 || s1 < best1 || (s1 == best1 && s2 < best2)) {
            best = static_cast<int>(i);
            best1 = s1;
            best2 = s2;
        }
    }
    if (best < 0) return false;
    // Copied out before the free list is rebuilt.
    const R u = {bin.free[best].x, bin.free[best].y, w, h};
    std::vector<R> next;
    // Each free rectangle that u cuts is replaced by the strips left around it, at full height or
    // width. A 4 x 3 part in the corner of a 10 x 10 one leaves 6 x 10 beside it and 10 x 7 beyond
    // it, overlapping.
    for (const R& f : bin.free) {
        const bool apart = u.x >= f.x + f.w - kEps || u.x + u.w <= f.x + kEps ||
                           u.y >= f.y + f.h - kEps || u.y + u.h <= f.y + kEps;
        if (apart) {
            next.push_back(f);
            continue;
        }
        if (u.x > f.x + kEps) next.push_back({f.x, f.y, u.x - f.x, f.h});
        if (u.x + u.w < f.x + f.w - kEps)
            next.push_back({u.x + u.w, f.y, f.x + f.w - u.x - u.w, f.h});
        if (u.y > f.y + kEps) next.push_back({f.x, f.y, f.w, u.y - f.y});
        if (u.y + u.h < f.y + f.h - kEps)
            next.push_back({f.x, u.y + u.h, f.w, f.y + f.h - u.y - u.h});
    }
    bin.free.clear();
    // Drops rectangles that lie within another. Of two equal ones the earlier stays, since
    // dropping both would lose free space.
    for (size_t i = 0; i < next.size(); ++i) {
        bool redundant = false;
        for (size_t j = 0; j < next.size() && !redundant; ++j)
            if (i != j && Inside(next[i], next[j])) redundant = !Inside(next[j], next[i]) || j < i;
        if (!redundant) bin.free.push_back(next[i]);
    }
    bin.used.push_back(u);
    return true;
}

}  // namespace

bool ReferenceFitsOneSheet(const std::vector<ReferenceRect>& parts, double sheet_w, double sheet_h,
                           double gap, ReferenceRule rule) {
    const int n = static_cast<int>(parts.size());
    std::vector<int> order(n);
    // next_permutation reaches every order only when it starts from the sorted one.
    std::iota(order.begin(), order.end(), 0);
    do {
        // Bit k turns the part in place k of the order. Six parts give up to 720 x 64 = 46080
        // attempts.
        for (int turns = 0; turns < 1 << n; ++turns) {
            // Each part grows by one gap and the sheet shrinks by one, which leaves a gap at both
            // edges too: on 100 with gap 2, two parts of 47 take 49 + 49 = 98.
            Bin bin = {sheet_w - gap, sheet_h - gap, {{0, 0, sheet_w - gap, sheet_h - gap}}, {}};
            bool all = true;
            for (int k = 0; k < n && all; ++k) {
                const ReferenceRect& p = parts[order[k]];
                const bool turn = turns >> k & 1;
                all = Insert(bin, (turn ? p.h : p.w) + gap, (turn ? p.w : p.h) + gap, rule);
            }
            if (all) return true;
        }
    } while (std::next_permutation(order.begin(), order.end()));
    return false;
}
