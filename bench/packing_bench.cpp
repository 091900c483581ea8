// How often a random box fits one sheet: with the two rows, with the
// packer, with the reference MaxRects search and at all (the exact search);
// and how long the packer takes. Prints one JSON document, with the boxes, for run_benchmarks.py.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include "bench/exact_fit.h"
#include "bench/random_boxes.h"
#include "bench/reference_maxrects.h"
#include "layout/packing.h"
#include "layout/rows_layout.h"
#include "state/state.h"

namespace {

constexpr uint32_t kSeed = 20261222;
constexpr int kBoxes = 300;
constexpr double kSideMin = 40, kSideMax = 200;  // mm, outside, in steps of 0.1
constexpr double kThickness = 3;
constexpr double kSheet = 304.8;  // a 12 in square
// Slack in mm for comparing extents: the box's sizes pass through float globals, so a panel right
// at the sheet's edge can come out a hair beyond it.
constexpr double kTolerance = 1e-4;

struct BoxCase {
    double width, height, depth;
    // 0 when the packer refuses the box.
    int sheets;  // the packer's
};

double Area(const std::vector<Part>& panels) {
    double area = 0;
    for (const Part& p : panels) area += PartSize(p).x * PartSize(p).y;
    return area;
}

// The two rows fit when every panel lies on the sheet and none overlaps
// another.
bool RowsFit() {
    // Takes no box of its own: it relies on the globals that BoxPanels last set, so it has to run
    // before the next box is drawn.
    const Layout layout = CurrentPlainLayout();
    // Index 0 is the sheet and index i is part i - 1, which is why the loops below start at 1.
    auto box = [&](size_t i) {
        return OutlineExtent(i == 0 ? layout.sheets[0] : OuterOutline(layout.parts[i - 1].part));
    };
    const Extent sheet = box(0);
    for (size_t i = 1; i <= layout.parts.size(); ++i) {
        const Extent e = box(i);
        if (e.x0 < sheet.x0 - kTolerance || e.y0 < sheet.y0 - kTolerance ||
            e.x1 > sheet.x1 + kTolerance || e.y1 > sheet.y1 + kTolerance)
            return false;
        // Looking back at the earlier parts alone meets each pair once.
        for (size_t j = 1; j < i; ++j) {
            const Extent f = box(j);
            // Two panels overlap only if they share more than the tolerance in both directions.
            // Sharing 50 mm in x and 0 in y is two panels touching along an edge, which passes.
            if (std::min(e.x1, f.x1) - std::max(e.x0, f.x0) > kTolerance &&
                std::min(e.y1, f.y1) - std::max(e.y0, f.y0) > kTolerance)
                return false;
        }
    }
    return true;
}

double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

int main() {
    std::mt19937 random(kSeed);
    const PackRules rules = {{kSheet, kSheet}, kLayoutGap, true};
    int drawn = 0, rows = 0, packed = 0, reference = 0, exact = 0, missed = 0;
    int by_rule[kRefRuleCount] = {};
    double pack_total = 0, pack_max = 0, reference_total = 0;
    std::vector<BoxCase> boxes;
    // Runs until kBoxes boxes are accepted. drawn counts the rejected ones too, so drawn - kBoxes
    // of them were too large.
    while (static_cast<int>(boxes.size()) < kBoxes) {
        BoxCase box;
        box.width = RandomSide(random, kSideMin, kSideMax);
        box.height = RandomSide(random, kSideMin, kSideMax);
        box.depth = RandomSide(random, kSideMin, kSideMax);
        ++drawn;
        const std::vector<Part> panels =
            BoxPanels(box.width, box.height, box.depth, kThickness, kSheet);
        // Panels with more area than the sheet's 304.8 x 304.8 = 92903.04 square mm cannot fit by
        // any method, so such a box counts in drawn alone. One that passes may still not fit, as
        // shapes and gaps are ignored here.
        if (Area(panels) > kSheet * kSheet) continue;
        boxes.push_back(box);
        rows += RowsFit();

        // The panels are already built, so the time is the packer's alone.
        const auto start = std::chrono::steady_clock::now();
        Layout layout;
        PackRefusal refusal;
        const bool placed = PackParts(panels, rules, &layout, &refusal);
        const double ms = Milliseconds(std::chrono::steady_clock::now() - start);
        pack_total += ms;
        pack_max = std::max(pack_max, ms);
        // A refusal is stored as 0 sheets, which keeps it from counting as a fit, just as 2 sheets
        // would.
        boxes.back().sheets = placed ? static_cast<int>(layout.sheets.size()) : 0;
        const bool pack_fits = boxes.back().sheets == 1;
        packed += pack_fits;

        std::vector<ReferenceRect> parts;
        for (const Part& p : panels) parts.push_back({PartSize(p).x, PartSize(p).y});
        const auto ref_start = std::chrono::steady_clock::now();
        bool any = false;
        // No early exit at the first rule that fits: by_rule needs the result of each rule, so the
        // reference time covers the searches of all the rules.
        for (int rule = 0; rule < kRefRuleCount; ++rule) {
            const bool fits = ReferenceFitsOneSheet(parts, kSheet, kSheet, kLayoutGap,
                                                    static_cast<ReferenceRule>(rule));
            by_rule[rule] += fits;
            any = any || fits;
        }
        reference_total += Milliseconds(std::chrono::steady_clock::now() - ref_start);
        reference += any;
        // Counted box by box because totals can hide a miss: if the packer alone fits one box and
        // the reference alone another, fit_pack equals fit_reference, yet missed is 1.
        missed += any && !pack_fits;
        exact += ExactFitsOneSheet(parts, kSheet, kSheet, kLayoutGap);
    }

    printf("{\n  \"seed\": %u, \"drawn\": %d, \"boxes\": %d,\n", kSeed, drawn, kBoxes);
    printf("  \"thickness\": %g, \"sheet\": %g, \"gap\": %g,\n", kThickness, kSheet, kLayoutGap);
    printf("  \"fit_rows\": %d, \"fit_pack\": %d, \"fit_reference\": %d, \"pack_missed\": %d,\n",
           rows, packed, reference, missed);
    printf("  \"fit_exact\": %d,\n", exact);
    printf("  \"fit_reference_by_rule\": {");
    for (int rule = 0; rule < kRefRuleCount; ++rule)
        printf("%s\"%s\": %d", rule ? ", " : "", kReferenceRuleNames[rule], by_rule[rule]);
    printf("},\n");
    // The loop ends with exactly kBoxes boxes, so that is the divisor for both means.
    printf("  \"pack_ms_mean\": %.4f, \"pack_ms_max\": %.4f, \"reference_ms_mean\": %.4f,\n",
           pack_total / kBoxes, pack_max, reference_total / kBoxes);
    // One decimal is enough for sides drawn in tenths of a mm; the fourth number is the packer's
    // sheet count.
    printf("  \"box_list\": [");
    for (size_t i = 0; i < boxes.size(); ++i)
        printf("%s[%.1f, %.1f, %.1f, %d]", i ? ", " : "", boxes[i].width, boxes[i].height,
               boxes[i].depth, boxes[i].sheets);
    printf("]\n}\n");
    return 0;
}
