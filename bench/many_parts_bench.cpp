// How many sheets the packer uses for sets of 6 to 1,000 parts, against the
// plain MaxRects passes of bench/baseline_packer and the area bound, and
// how long it takes. Each set is the panels of random boxes, whole boxes
// and then part of one, on one sheet size. Prints one JSON document for
// run_benchmarks.py.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <random>
#include <vector>

#include "bench/baseline_packer.h"
#include "bench/random_boxes.h"
#include "layout/packing.h"
#include "layout/rows_layout.h"

namespace {

constexpr uint32_t kSeed = 20260122;
constexpr double kSideMin = 100, kSideMax = 600;  // mm, outside, in steps of 0.1
constexpr double kThickness = 6;
constexpr PackSize kSheet = {1220, 610};  // a quarter of a 2440 x 1220 board
constexpr int kRuns = 3;                  // per set; the fastest is the set's time

struct SizeCase {
    int parts, sets;
};
constexpr SizeCase kSizes[] = {{6, 50}, {30, 50}, {60, 50}, {200, 20}, {500, 10}, {1000, 5}};

std::vector<PackSize> RandomParts(std::mt19937& random, int count) {
    std::vector<PackSize> parts;
    while (static_cast<int>(parts.size()) < count) {
        const double w = RandomSide(random, kSideMin, kSideMax);
        const double h = RandomSide(random, kSideMin, kSideMax);
        const double d = RandomSide(random, kSideMin, kSideMax);
        for (const Part& panel : BoxPanels(w, h, d, kThickness, kSheet.x))
            if (static_cast<int>(parts.size()) < count) parts.push_back(PartSize(panel));
    }
    return parts;
}

double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

int main() {
    const PackRules rules = {kSheet, kLayoutGap, true};
    printf("{\n  \"seed\": %u, \"sheet\": [%g, %g], \"gap\": %g, \"thickness\": %g,\n", kSeed,
           kSheet.x, kSheet.y, kLayoutGap, kThickness);
    printf("  \"sizes\": [");
    for (size_t k = 0; k < std::size(kSizes); ++k) {
        const SizeCase& size = kSizes[k];
        // A generator per size, so that each size's sets stay as they are.
        std::mt19937 random(kSeed + size.parts);
        int sheets = 0, baseline = 0, bound = 0, fewer = 0;
        double total = 0, slowest = 0, baseline_total = 0;
        for (int set = 0; set < size.sets; ++set) {
            const std::vector<PackSize> parts = RandomParts(random, size.parts);
            double fastest = 0;
            PackResult packed;
            for (int run = 0; run < kRuns; ++run) {
                const auto start = std::chrono::steady_clock::now();
                packed = PackRectangles(parts, rules);
                const double ms = Milliseconds(std::chrono::steady_clock::now() - start);
                fastest = run == 0 ? ms : std::min(fastest, ms);
            }
            total += fastest;
            slowest = std::max(slowest, fastest);
            std::vector<ReferenceRect> reference;
            for (const PackSize& p : parts) reference.push_back({p.x, p.y});
            const auto start = std::chrono::steady_clock::now();
            const int base =
                BestBaselineSheets(reference, kSheet.x, kSheet.y, kLayoutGap, rules.rotate);
            baseline_total += Milliseconds(std::chrono::steady_clock::now() - start);
            sheets += packed.sheets;
            baseline += base;
            fewer += packed.sheets < base;
            bound += AreaBound(parts, kSheet);
        }
        printf(
            "%s\n    {\"parts\": %d, \"sets\": %d, \"sheets\": %d, \"baseline\": %d, "
            "\"area_bound\": %d, \"fewer_than_baseline\": %d, \"ms_mean\": %.4f, "
            "\"ms_max\": %.4f, \"baseline_ms_mean\": %.4f}",
            k ? "," : "", size.parts, size.sets, sheets, baseline, bound, fewer, total / size.sets,
            slowest, baseline_total / size.sets);
    }
    printf("\n  ]\n}\n");
    return 0;
}
