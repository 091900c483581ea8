// One sheet's free space for the packer's heuristic: MaxRects keeps the
// maximal free rectangles of the sheet, and a placement rule picks the one a
// rectangle goes into, at its lower-left corner. Every decision is a fixed
// sequence of comparisons, so the same calls always give the same sheet.
#pragma once

#include <vector>

struct FreeRect {
    double x, y, w, h;
};

// Jylänki's placement rules: the least left over on the short side, on the
// long side, in area, and the lowest top edge (then the leftmost).
enum MaxRectsRule {
    kBestShortSideFit,
    kBestLongSideFit,
    kBestAreaFit,
    kBottomLeftRule,
    kMaxRectsRuleCount
};

struct MaxRectsSheet {
    std::vector<FreeRect> free;  // maximal, none inside another
    double widest, tallest;      // the largest free width and height
};

MaxRectsSheet EmptyMaxRectsSheet(double w, double h);

// A place the rule rates: the free rectangle, the turn, and the rule's two
// scores (lower is better, compared in order).
struct MaxRectsFit {
    int free;
    bool turned;
    double first, second;
};

// Whether fit a is better than b; of two alike the earlier found stays.
bool BetterFit(const MaxRectsFit& a, const MaxRectsFit& b);

// The best place for a w x h rectangle (or h x w, when it may turn) on the
// sheet; false when none holds it. Sizes within tolerance count as equal.
// Adds the free rectangles looked at to *work.
bool FindFit(const MaxRectsSheet& sheet, double w, double h, bool rotate, MaxRectsRule rule,
             double tolerance, MaxRectsFit* fit, long* work);

// Takes r out of the free space: each free rectangle it cuts gives way, in
// its place in the list, to the pieces beside r (left, right, below, above),
// and a piece inside another free rectangle goes.
void Occupy(MaxRectsSheet* sheet, const FreeRect& r, double tolerance, long* work);
