// Nesting the parts onto sheets by their bounding boxes: the fewest sheets,
// a gap between any two parts and between each part and the sheet's edge,
// and a quarter turn of a part where that helps (unless it is ruled out).
#pragma once

#include <vector>

#include "layout/part.h"

struct PackSize {
    double x, y;  // along the sheet's length and its width
};

struct PackRules {
    PackSize sheet;  // every sheet alike
    double gap;      // at least this between parts, and from each part to the edge
    bool rotate;     // a part may be turned a quarter
};

// Where one rectangle lies: the lower-left corner of its box on its sheet,
// as placed (turned or not), in the sheet's own coordinates.
struct PackPlacement {
    int sheet;
    double x, y;
    bool rotated;  // its x and y sizes are swapped
};

struct PackResult {
    int sheets;                             // used; 0 when refused
    int unplaceable;                        // the first item no sheet can hold, or -1
    std::vector<PackPlacement> placements;  // per item, in item order; empty when refused
};

// Fewest sheets for the rectangles, the fullest first, the same for the
// same input on every machine. Up to seven rectangles it tries every order
// and turn of them with each of four placement rules, so a fit that such a
// search finds is found; beyond that, and where that search would take too
// long, MaxRects heuristics under a fixed budget of work, never more sheets
// than the best of MaxRects-BSSF, -BAF and -BL over the orders by area,
// perimeter, long side and short side. Its time is bounded for any number
// of rectangles, well under a second for a thousand.
PackResult PackRectangles(const std::vector<PackSize>& items, const PackRules& rules);

// The fewest sheets the rectangles' area allows: their summed area over one
// sheet's, rounded up. No packing uses fewer sheets.
int AreaBound(const std::vector<PackSize>& items, const PackSize& sheet);

// The fewest sheets that an area of material fits, rounded as AreaBound.
int SheetsForArea(double area, const PackSize& sheet);

// Space between neighbouring sheets of a layout, as a share of a sheet's
// length: sheet s starts at x = s * (1 + kSheetSpacingShare) * length.
constexpr double kSheetSpacingShare = 0.1;

// Why parts could not be packed: the first one no sheet can hold, with the
// size of its box.
struct PackRefusal {
    int part;  // index into the parts given
    PackSize size;
};

// Places the parts (each as cut, in its own coordinates) by the boxes of
// their outer outlines on sheets laid side by side along x, each sheet with
// its outline from its own origin; each placement then starts from the
// layout's coordinates. False, with the refusal filled in, when a part is
// larger than the sheet in every orientation it may take.
bool PackParts(const std::vector<Part>& parts, const PackRules& rules, Layout* layout,
               PackRefusal* refusal);

// The origin of sheet s of a packed layout, in the layout's coordinates.
Point SheetOrigin(int sheet, const PackSize& size);
