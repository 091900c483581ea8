// How many sheets the packer uses for sets of 6 to 1,000 parts, against the
// plain MaxRects passes of bench/baseline_packer and the area bound, and
// how long it takes. Each set is the finger-jointed parts of random boxes,
// whole boxes (closed, and as many open ones as make the count), on one
// sheet size. Prints one JSON document for many_parts.py, with each set's
// boxes, which it exports in one process too.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "bench/baseline_packer.h"
#include "bench/random_boxes.h"
#include "layout/jointed_layout.h"
#include "layout/packing.h"

namespace {

constexpr uint32_t kSeed = 20260122;
constexpr double kSideMin = 100, kSideMax = 600;  // mm, outside, in steps of 0.1
constexpr double kThickness = 6;
constexpr double kFinger = 2 * kThickness;  // the exporter's default
// A 2440 x 1220 mm board, quartered, as the exporter's largest sheet in mm
// (48 x 24 in) takes it; the sheet and the gap are floats there, as all
// its lengths are.
constexpr PackSize kSheet = {static_cast<float>(1219.2), static_cast<float>(609.6)};
constexpr double kGap = static_cast<float>(0.1);
constexpr int kRuns = 3;  // per set; the fastest is the set's time

struct SizeCase {
    int parts, sets;
};
constexpr SizeCase kSizes[] = {{6, 50}, {30, 50}, {60, 50}, {200, 20}, {500, 10}, {1000, 5}};

// A box as the exporter takes it: its sides are floats, in mm.
struct RandomBox {
    float width, height, depth;
    bool open_top;
};

// Whole boxes of count parts: six for a closed one, five for an open one,
// and as few open ones as make the count (5 x open is count, modulo 6).
std::vector<RandomBox> RandomBoxes(std::mt19937& random, int count) {
    const int open = (6 - count % 6) % 6;
    std::vector<RandomBox> boxes;
    for (int i = 0; i < open + (count - 5 * open) / 6; ++i) {
        const double w = RandomSide(random, kSideMin, kSideMax);
        const double h = RandomSide(random, kSideMin, kSideMax);
        const double d = RandomSide(random, kSideMin, kSideMax);
        boxes.push_back(
            {static_cast<float>(w), static_cast<float>(h), static_cast<float>(d), i < open});
    }
    return boxes;
}

// The boxes of the boxes' parts as the exporter cuts them, without a kerf.
std::vector<PackSize> PartsOf(const std::vector<RandomBox>& boxes) {
    std::vector<PackSize> parts;
    for (const RandomBox& b : boxes) {
        const BoxDesign design = {b.width, b.height, b.depth, kThickness, kFinger, b.open_top};
        std::vector<Part> cut;
        std::vector<BoxEdge> edges;
        std::string message;
        if (!CutJointedParts(design, 0, &cut, &edges, &message)) {
            fprintf(stderr, "many_parts_bench: %s\n", message.c_str());
            std::exit(1);
        }
        for (const Part& part : cut) parts.push_back(PartSize(part));
    }
    return parts;
}

double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

// many_parts_bench [SETS]: at most SETS sets of each size, the first ones
// of the full run.
int main(int argc, char** argv) {
    const int most_sets = argc > 1 ? std::atoi(argv[1]) : 0;
    const PackRules rules = {kSheet, kGap, true};
    printf("{\n  \"seed\": %u, \"sheet\": [%g, %g], \"gap\": %g, \"thickness\": %g,\n", kSeed,
           kSheet.x, kSheet.y, kGap, kThickness);
    printf("  \"sizes\": [");
    for (size_t k = 0; k < std::size(kSizes); ++k) {
        SizeCase size = kSizes[k];
        if (most_sets > 0) size.sets = std::min(size.sets, most_sets);
        // A generator per size, so that each size's sets stay as they are.
        std::mt19937 random(kSeed + size.parts);
        int sheets = 0, baseline = 0, bound = 0, fewer = 0;
        double total = 0, slowest = 0, baseline_total = 0;
        std::string sets;
        for (int set = 0; set < size.sets; ++set) {
            const std::vector<RandomBox> boxes = RandomBoxes(random, size.parts);
            const std::vector<PackSize> parts = PartsOf(boxes);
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
            const int base = BestBaselineSheets(reference, kSheet.x, kSheet.y, kGap, rules.rotate);
            baseline_total += Milliseconds(std::chrono::steady_clock::now() - start);
            sheets += packed.sheets;
            baseline += base;
            fewer += packed.sheets < base;
            bound += AreaBound(parts, kSheet);
            // Each set's boxes (outside width, height, depth in mm, and
            // whether open) with the sheets it took, for the whole process.
            std::string list;
            for (const RandomBox& b : boxes) {
                char text[96];
                snprintf(text, sizeof text, "%s[%.1f, %.1f, %.1f, %s]", list.empty() ? "" : ", ",
                         b.width, b.height, b.depth, b.open_top ? "true" : "false");
                list += text;
            }
            sets += (set ? ",\n       {\"sheets\": " : "{\"sheets\": ") +
                    std::to_string(packed.sheets) + ", \"boxes\": [" + list + "]}";
        }
        printf(
            "%s\n    {\"parts\": %d, \"sets\": %d, \"sheets\": %d, \"baseline\": %d, "
            "\"area_bound\": %d, \"fewer_than_baseline\": %d, \"ms_mean\": %.4f, "
            "\"ms_max\": %.4f, \"baseline_ms_mean\": %.4f,\n     \"set_list\": [%s]}",
            k ? "," : "", size.parts, size.sets, sheets, baseline, bound, fewer, total / size.sets,
            slowest, baseline_total / size.sets, sets.c_str());
    }
    printf("\n  ]\n}\n");
    return 0;
}
