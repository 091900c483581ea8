#include "layout/packing_exhaustive.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// MaxRects: the free space of a sheet is kept as the list of its maximal
// free rectangles, and each item goes into one of them by a placement rule.
namespace {

struct Rect {
    double x, y, w, h;
};

// The most maximal free rectangles a sheet of a box's parts can have, with
// room for the pieces a split makes before they are pruned.
constexpr int kMaxFree = 96;

struct FreeSpace {
    int count;
    Rect rect[kMaxFree];
};

// Placement rules, tried in this order; each is a full search of its own.
enum Rule { kBestShortSide, kBottomLeft, kContactPoint, kBestArea, kRuleCount };

struct Score {
    double first, second;  // lower is better, compared in that order
};

bool Better(const Score& a, const Score& b) {
    return a.first < b.first || (a.first == b.first && a.second < b.second);
}

double Overlap(double a0, double a1, double b0, double b1) {
    return std::max(0.0, std::min(a1, b1) - std::max(a0, b0));
}

struct Item {
    int index;  // among the items given
    double w, h;
};

struct Search {
    std::vector<Item> items;  // in the order the search tries them
    PackSize bin;
    double tolerance;
    bool rotate;
    Rule rule;
    std::vector<Rect> placed;  // per entry of items, while on the current path
    std::vector<bool> turned;
    long* budget;  // placements still allowed
};

// How much of a rectangle's edge lies against the bin's edges and the
// rectangles placed so far; a higher contact scores better.
double Contact(const Search& s, const Rect& r, uint32_t used) {
    double contact = 0;
    const double t = s.tolerance;
    if (r.x <= t) contact += r.h;
    if (r.x + r.w >= s.bin.x - t) contact += r.h;
    if (r.y <= t) contact += r.w;
    if (r.y + r.h >= s.bin.y - t) contact += r.w;
    for (size_t i = 0; i < s.items.size(); ++i) {
        if (!(used >> i & 1)) continue;
        const Rect& p = s.placed[i];
        if (std::abs(p.x - (r.x + r.w)) <= t || std::abs(p.x + p.w - r.x) <= t)
            contact += Overlap(p.y, p.y + p.h, r.y, r.y + r.h);
        if (std::abs(p.y - (r.y + r.h)) <= t || std::abs(p.y + p.h - r.y) <= t)
            contact += Overlap(p.x, p.x + p.w, r.x, r.x + r.w);
    }
    return contact;
}

Score Rate(const Search& s, const Rect& free, const Rect& r, uint32_t used) {
    const double short_left = std::min(free.w - r.w, free.h - r.h);
    const double long_left = std::max(free.w - r.w, free.h - r.h);
    switch (s.rule) {
        case kBottomLeft:
            return {r.y + r.h, r.x};
        case kContactPoint:
            return {-Contact(s, r, used), r.y};
        case kBestArea:
            return {free.w * free.h - r.w * r.h, short_left};
        default:
            return {short_left, long_left};
    }
}

// The free rectangle the rule picks for a w x h rectangle, placed at its
// lower-left corner; false when none holds it.
bool Choose(const Search& s, const FreeSpace& space, double w, double h, uint32_t used,
            Rect* chosen) {
    bool found = false;
    Score best = {0, 0};
    for (int i = 0; i < space.count; ++i) {
        const Rect& f = space.rect[i];
        if (w > f.w + s.tolerance || h > f.h + s.tolerance) continue;
        const Rect r = {f.x, f.y, w, h};
        const Score score = Rate(s, f, r, used);
        if (!found || Better(score, best)) {
            found = true;
            best = score;
            *chosen = r;
        }
    }
    return found;
}

bool Contains(const Rect& a, const Rect& b, double t) {
    return b.x >= a.x - t && b.y >= a.y - t && b.x + b.w <= a.x + a.w + t &&
           b.y + b.h <= a.y + a.h + t;
}

// The free space once r is taken: every free rectangle r cuts is replaced by
// the up to four maximal pieces beside it, and pieces inside others go.
bool Take(const FreeSpace& space, const Rect& r, double t, FreeSpace* out) {
    Rect pieces[4 * kMaxFree];
    int n = 0;
    for (int i = 0; i < space.count; ++i) {
        const Rect& f = space.rect[i];
        if (r.x >= f.x + f.w - t || r.x + r.w <= f.x + t || r.y >= f.y + f.h - t ||
            r.y + r.h <= f.y + t) {
            pieces[n++] = f;
            continue;
        }
        if (r.y > f.y + t) pieces[n++] = {f.x, f.y, f.w, r.y - f.y};
        if (r.y + r.h < f.y + f.h - t) pieces[n++] = {f.x, r.y + r.h, f.w, f.y + f.h - r.y - r.h};
        if (r.x > f.x + t) pieces[n++] = {f.x, f.y, r.x - f.x, f.h};
        if (r.x + r.w < f.x + f.w - t) pieces[n++] = {r.x + r.w, f.y, f.x + f.w - r.x - r.w, f.h};
    }
    out->count = 0;
    for (int i = 0; i < n; ++i) {
        bool inside = false;
        for (int j = 0; j < n && !inside; ++j) {
            if (j == i || !Contains(pieces[j], pieces[i], t)) continue;
            // Of two equal pieces the first stays.
            inside = !Contains(pieces[i], pieces[j], t) || j < i;
        }
        if (inside) continue;
        if (out->count == kMaxFree) return false;
        out->rect[out->count++] = pieces[i];
    }
    return true;
}

bool SameSize(const Item& a, const Item& b, double t) {
    return std::abs(a.w - b.w) <= t && std::abs(a.h - b.h) <= t;
}

// Depth first over every order and turn of the items still to place, the
// orders sharing their common beginnings. Items of one size are taken in
// their given order, since swapping them places the same rectangles.
bool PlaceRest(Search& s, const FreeSpace& space, uint32_t used) {
    const int n = static_cast<int>(s.items.size());
    if (used == (1u << n) - 1) return true;
    if (--*s.budget < 0) return false;
    for (int i = 0; i < n; ++i) {
        if (used >> i & 1) continue;
        bool twin_waits = false;
        for (int j = 0; j < i && !twin_waits; ++j)
            twin_waits = !(used >> j & 1) && SameSize(s.items[j], s.items[i], s.tolerance);
        if (twin_waits) continue;
        const Item& item = s.items[i];
        const bool square = std::abs(item.w - item.h) <= s.tolerance;
        for (int turn = 0; turn < (s.rotate && !square ? 2 : 1); ++turn) {
            Rect r;
            if (!Choose(s, space, turn ? item.h : item.w, turn ? item.w : item.h, used, &r))
                continue;
            FreeSpace rest;
            if (!Take(space, r, s.tolerance, &rest)) continue;
            s.placed[i] = r;
            s.turned[i] = turn != 0;
            if (PlaceRest(s, rest, used | 1u << i)) return true;
        }
    }
    return false;
}

// The items with their places in the problem, and its bin, for the search.
struct Problem {
    std::vector<Item> items;
    PackSize bin;
    double tolerance;
    bool rotate;
    long* budget;
};

double Area(const Problem& p, uint32_t mask) {
    double area = 0;
    for (size_t i = 0; i < p.items.size(); ++i)
        if (mask >> i & 1) area += p.items[i].w * p.items[i].h;
    return area;
}

// One sheet for the items of mask: placements by item index.
bool FitOneSheet(const Problem& p, uint32_t mask, std::vector<PackPlacement>* placements) {
    if (Area(p, mask) > p.bin.x * p.bin.y + p.tolerance) return false;
    Search s;
    for (size_t i = 0; i < p.items.size(); ++i)
        if (mask >> i & 1) s.items.push_back(p.items[i]);
    // Larger parts first finds a fit soonest.
    std::stable_sort(s.items.begin(), s.items.end(),
                     [](const Item& a, const Item& b) { return a.w * a.h > b.w * b.h; });
    s.bin = p.bin;
    s.tolerance = p.tolerance;
    s.rotate = p.rotate;
    s.placed.resize(s.items.size());
    s.turned.resize(s.items.size());
    s.budget = p.budget;
    FreeSpace start;
    start.count = 1;
    start.rect[0] = {0, 0, p.bin.x, p.bin.y};
    for (int rule = 0; rule < kRuleCount; ++rule) {
        s.rule = static_cast<Rule>(rule);
        if (!PlaceRest(s, start, 0)) continue;
        for (size_t i = 0; i < s.items.size(); ++i)
            (*placements)[s.items[i].index] = {0, s.placed[i].x, s.placed[i].y, s.turned[i]};
        return true;
    }
    return false;
}

// Which subsets of the items one sheet holds, each found at most once.
struct SheetFits {
    const Problem* problem;
    std::vector<int> known;  // per mask: 0 not yet tried, 1 fits, -1 does not
    std::vector<std::vector<PackPlacement>> placements;
};

bool Fits(SheetFits& f, uint32_t mask) {
    if (!f.known[mask]) {
        f.placements[mask].resize(f.problem->items.size());
        f.known[mask] = FitOneSheet(*f.problem, mask, &f.placements[mask]) ? 1 : -1;
    }
    return f.known[mask] > 0;
}

// Splits the items of mask into at most sheets subsets that each fit a
// sheet; the subset holding the lowest item comes first.
bool Partition(SheetFits& f, uint32_t mask, int sheets, std::vector<uint32_t>* blocks) {
    if (mask == 0) return true;
    const Problem& p = *f.problem;
    if (sheets == 0 || Area(p, mask) > sheets * (p.bin.x * p.bin.y) + p.tolerance) return false;
    const uint32_t low = mask & (~mask + 1);
    for (uint32_t s = mask; s; s = (s - 1) & mask) {
        if (!(s & low) || !Fits(f, s)) continue;
        blocks->push_back(s);
        if (Partition(f, mask ^ s, sheets - 1, blocks)) return true;
        blocks->pop_back();
    }
    return false;
}

}  // namespace

bool PackExhaustively(const PackProblem& problem, PackPlan* plan) {
    const int n = static_cast<int>(problem.items.size());
    long budget = n <= 6 ? kSixItemPlacementBudget : kSevenItemPlacementBudget;
    Problem p = {{}, problem.bin, problem.tolerance, problem.rotate, &budget};
    for (int i = 0; i < n; ++i) p.items.push_back({i, problem.items[i].x, problem.items[i].y});
    SheetFits fits = {&p, std::vector<int>(1u << n, 0),
                      std::vector<std::vector<PackPlacement>>(1u << n)};
    std::vector<uint32_t> blocks;
    // Every item fits a sheet of its own, so n sheets always do.
    for (int sheets = 1; sheets <= n; ++sheets)
        if (Partition(fits, (1u << n) - 1, sheets, &blocks)) break;
    if (budget < 0) return false;
    plan->sheets = static_cast<int>(blocks.size());
    plan->placements.assign(n, {});
    for (int sheet = 0; sheet < plan->sheets; ++sheet)
        for (int i = 0; i < n; ++i)
            if (blocks[sheet] >> i & 1) {
                plan->placements[i] = fits.placements[blocks[sheet]][i];
                plan->placements[i].sheet = sheet;
            }
    return true;
}
