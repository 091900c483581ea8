#include "layout/assembly_grid.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr int kDigitBits = 11;

// Beyond this many tolerances from the lowest value the steps no longer fit
// a 64-bit count exactly; a comparison sort takes over there, and for so
// few values that the radix sort's buckets would cost more than sorting.
constexpr double kMostSteps = 1e15;
constexpr size_t kFewestForRadix = 1024;

// The values' indices in increasing order of their step, the whole
// tolerances from the lowest value: a radix sort, digit by digit.
std::vector<uint32_t> OrderBySteps(const std::vector<double>& values, double lowest,
                                   double tolerance, std::vector<uint64_t>* step) {
    const size_t n = values.size();
    std::vector<uint32_t> order(n);
    std::iota(order.begin(), order.end(), 0u);
    step->resize(n);
    uint64_t highest = 0;
    for (size_t i = 0; i < n; ++i) {
        (*step)[i] = static_cast<uint64_t>((values[i] - lowest) / tolerance);
        highest = std::max(highest, (*step)[i]);
    }
    std::vector<uint32_t> digit(n);
    for (int shift = 0; shift == 0 || (shift < 64 && (highest >> shift) != 0);
         shift += kDigitBits) {
        for (size_t i = 0; i < n; ++i)
            digit[i] = static_cast<uint32_t>(((*step)[i] >> shift) & ((1u << kDigitBits) - 1));
        SortByKey(digit, 1u << kDigitBits, &order);
    }
    return order;
}

}  // namespace

void SortByKey(const std::vector<uint32_t>& key, uint32_t buckets, std::vector<uint32_t>* order) {
    std::vector<uint32_t> start(buckets + 1, 0);
    for (uint32_t i : *order) ++start[key[i] + 1];
    for (uint32_t b = 0; b < buckets; ++b) start[b + 1] += start[b];
    std::vector<uint32_t> sorted(order->size());
    for (uint32_t i : *order) sorted[start[key[i]]++] = i;
    order->swap(sorted);
}

std::vector<uint32_t> SnapToLines(const std::vector<double>& values, double tolerance,
                                  std::vector<double>* lines) {
    lines->clear();
    std::vector<uint32_t> line(values.size());
    if (values.empty()) return line;
    const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
    std::vector<uint64_t> step;
    std::vector<uint32_t> order;
    if (tolerance > 0 && values.size() >= kFewestForRadix &&
        (*highest - *lowest) / tolerance < kMostSteps) {
        order = OrderBySteps(values, *lowest, tolerance, &step);
    } else {
        std::vector<std::pair<double, uint32_t>> sorted(values.size());
        for (uint32_t i = 0; i < sorted.size(); ++i) sorted[i] = {values[i], i};
        std::sort(sorted.begin(), sorted.end());
        order.resize(values.size());
        step.resize(values.size());
        for (size_t r = 0; r < order.size(); ++r) {
            order[r] = sorted[r].second;
            step[order[r]] = r;
        }
    }
    // Values of one step lie within a tolerance of each other, in any order;
    // between steps, a line ends where the gap exceeds the tolerance.
    std::vector<std::pair<uint64_t, double>> sorted(order.size());
    for (size_t r = 0; r < order.size(); ++r) sorted[r] = {step[order[r]], values[order[r]]};
    double line_low = 0, line_high = 0;
    for (size_t g = 0; g < sorted.size();) {
        size_t end = g;
        double low = sorted[g].second, high = low;
        for (; end < sorted.size() && sorted[end].first == sorted[g].first; ++end) {
            low = std::min(low, sorted[end].second);
            high = std::max(high, sorted[end].second);
        }
        if (lines->empty() || low - line_high > tolerance) {
            if (!lines->empty()) lines->back() = (line_low + line_high) / 2;
            lines->push_back(0);
            line_low = low;
            line_high = high;
        }
        line_high = std::max(line_high, high);
        for (; g < end; ++g) line[order[g]] = static_cast<uint32_t>(lines->size() - 1);
    }
    lines->back() = (line_low + line_high) / 2;
    return line;
}
