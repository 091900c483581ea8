/*
 * Tracks a sheet's empty space as maximal rectangles that may overlap. FindFit scores the free
 * rectangles that can hold an item and names the winner by its index, without changing the sheet;
 * Occupy then cuts the placed rectangle out and rebuilds the list. The index is therefore good
 * only until the next Occupy on that sheet. The widest and tallest sizes are renewed with the
 * list, and FindFit uses them to turn down hopeless items early.
 */
#include "layout/max_rects.h"

#include <algorithm>

namespace {

bool Contains(const FreeRect& a, const FreeRect& b, double t) {
    return b.x >= a.x - t && b.y >= a.y - t && b.x + b.w <= a.x + a.w + t &&
           b.y + b.h <= a.y + a.h + t;
}

MaxRectsFit Rate(const FreeRect& f, double w, double h, MaxRectsRule rule) {
    const double dw = f.w - w, dh = f.h - h;
    switch (rule) {
        case kBestLongSideFit:
            return {0, false, std::max(dw, dh), std::min(dw, dh)};
        case kBestAreaFit:
            // Both turns of an item leave the same area in one free rectangle, so the shorter
            // leftover decides between them.
            return {0, false, f.w * f.h - w * h, std::min(dw, dh)};
        case kBottomLeftRule:
            return {0, false, f.y + h, f.x};
        default:
            return {0, false, std::min(dw, dh), std::max(dw, dh)};
    }
}

}  // namespace

MaxRectsSheet EmptyMaxRectsSheet(double w, double h) {
    return {{{0, 0, w, h}}, w, h};
}

bool BetterFit(const MaxRectsFit& a, const MaxRectsFit& b) {
    return a.first < b.first || (a.first == b.first && a.second < b.second);
}

bool FindFit(const MaxRectsSheet& sheet, double w, double h, bool rotate, MaxRectsRule rule,
             double tolerance, MaxRectsFit* fit, long* work) {
    const double t = tolerance;
    // The widest and the tallest may belong to different free rectangles, so passing here proves
    // nothing yet; failing spares the scan and adds no work.
    const bool may_stand = w <= sheet.widest + t && h <= sheet.tallest + t;
    // A square turned is the same square.
    const bool may_turn = rotate && w != h && h <= sheet.widest + t && w <= sheet.tallest + t;
    if (!may_stand && !may_turn) return false;
    *work += static_cast<long>(sheet.free.size());
    bool found = false;
    for (size_t i = 0; i < sheet.free.size(); ++i) {
        const FreeRect& f = sheet.free[i];
        for (int turn = 0; turn < 2; ++turn) {
            if (turn ? !may_turn : !may_stand) continue;
            const double pw = turn ? h : w, ph = turn ? w : h;
            if (pw > f.w + t || ph > f.h + t) continue;
            MaxRectsFit candidate = Rate(f, pw, ph, rule);
            candidate.free = static_cast<int>(i);
            candidate.turned = turn != 0;
            // BetterFit is strict, so on equal scores the lower index stays, and within one
            // rectangle the unturned item.
            if (!found || BetterFit(candidate, *fit)) {
                *fit = candidate;
                found = true;
            }
        }
    }
    return found;
}

void Occupy(MaxRectsSheet* sheet, const FreeRect& r, double tolerance, long* work) {
    const double t = tolerance;
    std::vector<FreeRect> next;
    std::vector<int> pieces;  // where in next the new pieces are
    next.reserve(sheet->free.size() + 8);
    for (const FreeRect& f : sheet->free) {
        // A rectangle that r merely touches, or overlaps by no more than t, is kept whole.
        if (r.x >= f.x + f.w - t || r.x + r.w <= f.x + t || r.y >= f.y + f.h - t ||
            r.y + r.h <= f.y + t) {
            next.push_back(f);
            continue;
        }
        // Each piece spans the full height or width of f, so pieces overlap. A 4 x 3 item in the
        // corner of a 10 x 10 sheet leaves 6 x 10 on the right and 10 x 7 above, sharing a 6 x 7
        // corner.
        const FreeRect beside[4] = {{f.x, f.y, r.x - f.x, f.h},
                                    {r.x + r.w, f.y, f.x + f.w - r.x - r.w, f.h},
                                    {f.x, f.y, f.w, r.y - f.y},
                                    {f.x, r.y + r.h, f.w, f.y + f.h - r.y - r.h}};
        // Strips no wider than t are dropped, or rounding would fill the list with slivers.
        const bool room[4] = {r.x > f.x + t, r.x + r.w<f.x + f.w - t, r.y> f.y + t,
                              r.y + r.h < f.y + f.h - t};
        for (int k = 0; k < 4; ++k) {
            if (!room[k]) continue;
            pieces.push_back(static_cast<int>(next.size()));
            next.push_back(beside[k]);
        }
    }
    *work += static_cast<long>(sheet->free.size() + pieces.size() * next.size());
    // The rectangles r left alone were maximal and stay so; only a new piece
    // can lie inside another, and of two equal the first stays.
    std::vector<bool> inside(next.size(), false);
    for (const int i : pieces)
        for (size_t j = 0; j < next.size() && !inside[i]; ++j) {
            if (static_cast<int>(j) == i || !Contains(next[j], next[i], t)) continue;
            // When each contains the other they count as equal, and the index decides, so that the
            // two do not remove one another.
            inside[i] = !Contains(next[i], next[j], t) || static_cast<int>(j) < i;
        }
    sheet->free.clear();
    // Starting from zero matters because sizes can shrink; on a full sheet both stay zero.
    sheet->widest = sheet->tallest = 0;
    for (size_t i = 0; i < next.size(); ++i) {
        if (inside[i]) continue;
        sheet->free.push_back(next[i]);
        sheet->widest = std::max(sheet->widest, next[i].w);
        sheet->tallest = std::max(sheet->tallest, next[i].h);
    }
}
