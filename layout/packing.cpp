/*
 * Packs rectangles onto few sheets and lays out parts by the result. PackParts measures the box of
 * each part's outer outline, gives the sizes to PackRectangles and moves each part by the
 * placement at the same index. PackRectangles first makes sure that each item fits a sheet, which
 * the searches rely on, then picks a plan and renumbers its sheets by load.
 */
#include "layout/packing.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "layout/packing_exhaustive.h"
#include "layout/packing_heuristic.h"

PackResult PackRectangles(const std::vector<PackSize>& items, const PackRules& rules) {
    const int n = static_cast<int>(items.size());
    PackProblem p;
    p.rotate = rules.rotate;
    // Growing each item by one gap and shrinking the sheet by one turns spacing into plain
    // packing. With a sheet of 100 and a gap of 5, the bin is 95 and a part of 90 just fills it;
    // adding the gap back puts it at 5 to 95, with 5 free at both ends.
    p.bin = {rules.sheet.x - rules.gap, rules.sheet.y - rules.gap};
    // Sums of a few sizes are exact to about this; closer counts as touching.
    p.tolerance = 1e-9 * (rules.sheet.x + rules.sheet.y);
    for (const PackSize& item : items) p.items.push_back({item.x + rules.gap, item.y + rules.gap});

    PackResult result = {0, -1, {}};
    for (int i = 0; i < n; ++i) {
        const PackSize& item = p.items[i];
        const bool upright = item.x <= p.bin.x + p.tolerance && item.y <= p.bin.y + p.tolerance;
        const bool turned = item.y <= p.bin.x + p.tolerance && item.x <= p.bin.y + p.tolerance;
        if (!upright && !(rules.rotate && turned)) {
            result.unplaceable = i;
            return result;
        }
    }
    if (n == 0) return result;

    PackPlan plan = PackHeuristically(p);
    PackPlan exact;
    // On equal sheet counts the exhaustive plan wins; if its budget runs out, the heuristic plan
    // stands.
    if (n <= kExhaustiveMostItems && PackExhaustively(p, &exact) && exact.sheets <= plan.sheets)
        plan = exact;

    // The fullest sheet first.
    std::vector<double> load(plan.sheets, 0.0);
    for (int i = 0; i < n; ++i) load[plan.placements[i].sheet] += p.items[i].x * p.items[i].y;
    std::vector<int> by_load(plan.sheets);
    std::iota(by_load.begin(), by_load.end(), 0);
    std::stable_sort(by_load.begin(), by_load.end(),
                     [&load](int a, int b) { return load[a] > load[b]; });
    std::vector<int> number(plan.sheets);
    // This inverts by_load, which lists old sheet numbers by rank. Loads 30, 80 and 50 give
    // by_load 1, 2, 0, so old sheet 0 becomes 2, sheet 1 becomes 0 and sheet 2 becomes 1.
    for (int k = 0; k < plan.sheets; ++k) number[by_load[k]] = k;
    result.sheets = plan.sheets;
    for (const PackPlacement& at : plan.placements)
        result.placements.push_back(
            {number[at.sheet], at.x + rules.gap, at.y + rules.gap, at.rotated});
    return result;
}

int SheetsForArea(double area, const PackSize& sheet) {
    // Parts that fill whole sheets but for rounding need no more.
    return static_cast<int>(std::ceil(area / (sheet.x * sheet.y) - 1e-9));
}

int AreaBound(const std::vector<PackSize>& items, const PackSize& sheet) {
    double area = 0;
    for (const PackSize& item : items) area += item.x * item.y;
    return SheetsForArea(area, sheet);
}

Point SheetOrigin(int sheet, const PackSize& size) {
    // For sheets 600 long, sheet 2 starts at 1320, after two sheets and two spaces of 60.
    return {sheet * ((1 + kSheetSpacingShare) * size.x), 0.0};
}

bool PackParts(const std::vector<Part>& parts, const PackRules& rules, Layout* layout,
               PackRefusal* refusal) {
    std::vector<Extent> boxes;
    std::vector<PackSize> sizes;
    for (const Part& part : parts) {
        boxes.push_back(OutlineExtent(OuterOutline(part)));
        sizes.push_back({boxes.back().x1 - boxes.back().x0, boxes.back().y1 - boxes.back().y0});
    }
    const PackResult packed = PackRectangles(sizes, rules);
    if (packed.unplaceable >= 0) {
        *refusal = {packed.unplaceable, sizes[packed.unplaceable]};
        return false;
    }
    *layout = Layout{};
    for (int sheet = 0; sheet < packed.sheets; ++sheet) {
        const Point o = SheetOrigin(sheet, rules.sheet);
        layout->sheets.push_back({{o.x, o.y},
                                  {o.x + rules.sheet.x, o.y},
                                  {o.x + rules.sheet.x, o.y + rules.sheet.y},
                                  {o.x, o.y + rules.sheet.y}});
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        const PackPlacement& at = packed.placements[i];
        const Extent& e = boxes[i];
        const Point o = SheetOrigin(at.sheet, rules.sheet);
        const Point corner = {o.x + at.x, o.y + at.y};
        PlacedPart placed = {parts[i], at.sheet, at.rotated};
        // A quarter turn counter-clockwise takes (u, v) to (-v, u); then the
        // box's lower-left corner goes to the placement.
        for (Outline& contour : placed.part.contours)
            for (Point& q : contour) {
                // Turned, the box's upper-left corner (x0, y1) becomes the lower-left, so a 30 x
                // 10 box covers 10 x 30. Both coordinates are read before q is overwritten.
                const Point local =
                    at.rotated ? Point{e.y1 - q.y, q.x - e.x0} : Point{q.x - e.x0, q.y - e.y0};
                q = {o.x + at.x + local.x, o.y + at.y + local.y};
            }
        // The same motion written as a turn about the origin and then a shift: (x, y) goes to (-y,
        // x), and adding y1 and -x0 brings the box to the corner. It must match the contour
        // formula above, or the part's placement would no longer agree with its moved outline.
        const Point shift = at.rotated ? Point{corner.x + e.y1, corner.y - e.x0}
                                       : Point{corner.x - e.x0, corner.y - e.y0};
        placed.part.placement = MovedPlacement(parts[i].placement, at.rotated, shift);
        layout->parts.push_back(std::move(placed));
    }
    return true;
}
