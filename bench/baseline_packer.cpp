/*
 * Packs greedily, keeping for each sheet a list of its largest free rectangles, which may overlap
 * one another. BaselineSheets takes the parts in sorted order, Choose finds the best spot on a
 * sheet, and Split cuts that spot out of the list. Split has to follow each placement, or the next
 * part could land on the last one. BestBaselineSheets repeats the pass for each rule and order.
 */
#include "bench/baseline_packer.h"

#include <algorithm>
#include <numeric>

namespace {

struct Box {
    double x, y, w, h;
};

struct Sheet {
    std::vector<Box> free;
};

bool Within(const Box& a, const Box& b, double t) {  // a within b
    return a.x >= b.x - t && a.y >= b.y - t && a.x + a.w <= b.x + b.w + t &&
           a.y + a.h <= b.y + b.h + t;
}

// Lower is better, and s2 only breaks ties in s1. For a 4 x 3 part in a 6 x 10 rectangle the
// short-side rule gives 2 and 7, the area rule 48 and 2. The last rule takes the height the part's
// top would reach, then the leftmost place.
void Scores(BaselineRule rule, const Box& f, double w, double h, double* s1, double* s2) {
    const double dw = f.w - w, dh = f.h - h;
    if (rule == kBaselineBestShortSide) {
        *s1 = std::min(dw, dh);
        *s2 = std::max(dw, dh);
    } else if (rule == kBaselineBestArea) {
        *s1 = f.w * f.h - w * h;
        *s2 = std::min(dw, dh);
    } else {
        *s1 = f.y + h;
        *s2 = f.x;
    }
}

// The best free rectangle and turn for w x h on the sheet, upright before
// turned in each; false when none holds it.
bool Choose(const Sheet& sheet, double w, double h, bool rotate, BaselineRule rule, double t,
            Box* placed) {
    bool found = false;
    double best1 = 0, best2 = 0;
    for (const Box& f : sheet.free)
        for (int turn = 0; turn < (rotate ? 2 : 1); ++turn) {
            const double pw = turn ? h : w, ph = turn ? w : h;
            // The tolerance admits a part that rounding made a hair too large, so the differences
            // in Scores can be slightly negative.
            if (pw > f.w + t || ph > f.h + t) continue;
            double s1, s2;
            Scores(rule, f, pw, ph, &s1, &s2);
            // A full tie keeps the earlier find, so results depend on the order of the free list.
            if (!found || s1 < best1 || (s1 == best1 && s2 < best2)) {
                found = true;
                best1 = s1;
                best2 = s2;
                *placed = {f.x, f.y, pw, ph};
            }
        }
    return found;
}

// Each rectangle the part overlaps gives way to up to four strips that keep its full height or
// width. A 4 x 3 part in the corner of a 10 x 10 sheet leaves 6 x 10 beside it and 10 x 7 above,
// which share a 6 x 7 area.
void Split(Sheet& sheet, const Box& u, double t) {
    std::vector<Box> next;
    for (const Box& f : sheet.free) {
        if (u.x >= f.x + f.w - t || u.x + u.w <= f.x + t || u.y >= f.y + f.h - t ||
            u.y + u.h <= f.y + t) {
            next.push_back(f);
            continue;
        }
        if (u.x > f.x + t) next.push_back({f.x, f.y, u.x - f.x, f.h});
        if (u.x + u.w < f.x + f.w - t) next.push_back({u.x + u.w, f.y, f.x + f.w - u.x - u.w, f.h});
        if (u.y > f.y + t) next.push_back({f.x, f.y, f.w, u.y - f.y});
        if (u.y + u.h < f.y + f.h - t) next.push_back({f.x, u.y + u.h, f.w, f.y + f.h - u.y - u.h});
    }
    sheet.free.clear();
    for (size_t i = 0; i < next.size(); ++i) {
        // A rectangle inside another adds nothing. Of two that are equal within t only the later
        // goes; without the index test both would go and their space would be lost.
        bool redundant = false;
        for (size_t j = 0; j < next.size() && !redundant; ++j)
            if (i != j && Within(next[i], next[j], t))
                redundant = !Within(next[j], next[i], t) || j < i;
        if (!redundant) sheet.free.push_back(next[i]);
    }
}

double Key(BaselineOrder order, const ReferenceRect& r) {
    switch (order) {
        case kBaselineArea:
            return r.w * r.h;
        case kBaselinePerimeter:
            return r.w + r.h;
        case kBaselineLongSide:
            return std::max(r.w, r.h);
        default:
            return std::min(r.w, r.h);
    }
}

}  // namespace

int BaselineSheets(const std::vector<ReferenceRect>& parts, double sheet_w, double sheet_h,
                   double gap, bool rotate, BaselineRule rule, BaselineOrder order) {
    const double t = 1e-9 * (sheet_w + sheet_h);
    std::vector<ReferenceRect> grown;
    for (const ReferenceRect& p : parts) grown.push_back({p.w + gap, p.h + gap});
    std::vector<int> sequence(grown.size());
    std::iota(sequence.begin(), sequence.end(), 0);
    std::stable_sort(sequence.begin(), sequence.end(),
                     [&](int a, int b) { return Key(order, grown[a]) > Key(order, grown[b]); });
    // With a gap of 1 on a sheet 12 wide, a part 10 wide grows to 11 and just fills the 11 left
    // here.
    const Box whole = {0, 0, sheet_w - gap, sheet_h - gap};
    std::vector<Sheet> sheets;
    for (const int i : sequence) {
        Box placed;
        size_t s = 0;
        while (s < sheets.size() &&
               !Choose(sheets[s], grown[i].w, grown[i].h, rotate, rule, t, &placed))
            ++s;
        if (s == sheets.size()) {
            sheets.push_back({{whole}});
            // A part that does not fit an empty sheet fits none, so the whole pass fails.
            if (!Choose(sheets[s], grown[i].w, grown[i].h, rotate, rule, t, &placed)) return -1;
        }
        Split(sheets[s], placed, t);
    }
    return static_cast<int>(sheets.size());
}

int BestBaselineSheets(const std::vector<ReferenceRect>& parts, double sheet_w, double sheet_h,
                       double gap, bool rotate) {
    int best = -1;
    for (const BaselineRule rule : {kBaselineBestShortSide, kBaselineBestArea, kBaselineBottomLeft})
        for (const BaselineOrder order :
             {kBaselineArea, kBaselinePerimeter, kBaselineLongSide, kBaselineShortSide}) {
            const int sheets = BaselineSheets(parts, sheet_w, sheet_h, gap, rotate, rule, order);
            // Fitting an empty sheet depends on neither rule nor order, so either all passes give
            // -1 or none does. An empty list of parts gives 0.
            if (best < 0 || sheets < best) best = sheets;
        }
    return best;
}
