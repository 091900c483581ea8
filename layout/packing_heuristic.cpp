#include "layout/packing_heuristic.h"

#include <algorithm>
#include <iterator>
#include <numeric>
#include <utility>

#include "layout/max_rects.h"

namespace {

// Orders the items are placed in, each from the largest down; items alike
// keep the order they were given in.
enum PackOrder {
    kByArea,
    kByPerimeter,
    kByLongSide,
    kByShortSide,
    kByWidth,  // along the sheet's length
    kByHeight,
    kBySides,  // the long side, then the short side
    kPackOrderCount
};

// The passes that always run: each of these rules over each of these
// orders, each item to the first sheet that holds it. The packer never
// uses more sheets than the best of them.
constexpr MaxRectsRule kBaselineRules[] = {kBestShortSideFit, kBestAreaFit, kBottomLeftRule};
constexpr PackOrder kBaselineOrders[] = {kByArea, kByPerimeter, kByLongSide, kByShortSide};

// Work per item the passes and the improvement may spend beyond those.
constexpr long kBudgetPerItem = 20000;

// The most sheets the improvement lays anew at once, beside the lightest.
constexpr int kMostSheetsLaidAnew = 8;

double Area(const PackSize& s) {
    return s.x * s.y;
}

// Each sheet's load: the area of its items.
std::vector<double> Loads(const PackProblem& p, const PackPlan& plan) {
    std::vector<double> load(plan.sheets, 0.0);
    for (size_t i = 0; i < plan.placements.size(); ++i)
        load[plan.placements[i].sheet] += Area(p.items[i]);
    return load;
}

double LightestLoad(const PackProblem& p, const PackPlan& plan) {
    const std::vector<double> load = Loads(p, plan);
    return *std::min_element(load.begin(), load.end());
}

// Fewer sheets first; then the emptier lightest sheet, the nearer to
// being emptied.
bool BetterPlan(const PackProblem& p, const PackPlan& a, const PackPlan& b) {
    if (a.sheets != b.sheets) return a.sheets < b.sheets;
    return LightestLoad(p, a) < LightestLoad(p, b);
}

std::vector<int> SortedItems(const std::vector<PackSize>& items, PackOrder order) {
    auto key = [order](const PackSize& s) -> std::pair<double, double> {
        const double long_side = std::max(s.x, s.y), short_side = std::min(s.x, s.y);
        switch (order) {
            case kByPerimeter:
                return {s.x + s.y, 0};
            case kByLongSide:
                return {long_side, 0};
            case kByShortSide:
                return {short_side, 0};
            case kByWidth:
                return {s.x, 0};
            case kByHeight:
                return {s.y, 0};
            case kBySides:
                return {long_side, short_side};
            default:
                return {s.x * s.y, 0};
        }
    };
    std::vector<int> sorted(items.size());
    std::iota(sorted.begin(), sorted.end(), 0);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](int a, int b) { return key(items[a]) > key(items[b]); });
    return sorted;
}

// One greedy pass: each item in turn to the first sheet that holds it, or
// to the sheet where the rule rates it best (best_sheet), else a new sheet.
PackPlan PackGreedily(const PackProblem& p, const std::vector<int>& order, MaxRectsRule rule,
                      bool best_sheet, long* work) {
    PackPlan plan = {0, std::vector<PackPlacement>(p.items.size(), {0, 0, 0, false})};
    std::vector<MaxRectsSheet> sheets;
    for (const int i : order) {
        const PackSize& item = p.items[i];
        int chosen = -1;
        MaxRectsFit best = {0, false, 0, 0};
        for (size_t s = 0; s < sheets.size(); ++s) {
            MaxRectsFit fit;
            if (!FindFit(sheets[s], item.x, item.y, p.rotate, rule, p.tolerance, &fit, work))
                continue;
            if (chosen < 0 || BetterFit(fit, best)) {
                chosen = static_cast<int>(s);
                best = fit;
            }
            if (!best_sheet) break;
        }
        if (chosen < 0) {
            // The caller made sure that a sheet of its own holds every item.
            sheets.push_back(EmptyMaxRectsSheet(p.bin.x, p.bin.y));
            chosen = static_cast<int>(sheets.size()) - 1;
            FindFit(sheets.back(), item.x, item.y, p.rotate, rule, p.tolerance, &best, work);
        }
        const FreeRect& f = sheets[chosen].free[best.free];
        const FreeRect r = {f.x, f.y, best.turned ? item.y : item.x, best.turned ? item.x : item.y};
        plan.placements[i] = {chosen, r.x, r.y, best.turned};
        Occupy(&sheets[chosen], r, p.tolerance, work);
    }
    plan.sheets = static_cast<int>(sheets.size());
    return plan;
}

// The passes the heuristic tries, the baseline's first.
struct Pass {
    PackOrder order;
    MaxRectsRule rule;
    bool best_sheet;
};

std::vector<Pass> Passes() {
    std::vector<Pass> passes;
    for (const PackOrder order : kBaselineOrders)
        for (const MaxRectsRule rule : kBaselineRules) passes.push_back({order, rule, false});
    for (int best_sheet = 0; best_sheet < 2; ++best_sheet)
        for (int order = 0; order < kPackOrderCount; ++order)
            for (int rule = 0; rule < kMaxRectsRuleCount; ++rule) {
                const Pass pass = {static_cast<PackOrder>(order), static_cast<MaxRectsRule>(rule),
                                   best_sheet != 0};
                const bool baseline =
                    !pass.best_sheet &&
                    std::count(std::begin(kBaselineOrders), std::end(kBaselineOrders), order) &&
                    std::count(std::begin(kBaselineRules), std::end(kBaselineRules), rule);
                if (!baseline) passes.push_back(pass);
            }
    return passes;
}

constexpr int kBaselinePasses = std::size(kBaselineOrders) * std::size(kBaselineRules);

// Lays the items of the lightest sheet and the k next lightest anew, by
// every pass, for k = 1, 2, ...; keeps the first layout that needs fewer
// sheets or leaves its lightest sheet lighter than the lightest was, and
// starts again. Every step keeps the sheets or empties one, and leaves the
// lightest sheet lighter, so the search ends.
class Improvement {
  public:
    Improvement(const PackProblem& p, const PackPlan& plan, long* work, long budget)
        : p_(p), plan_(plan), work_(work), budget_(budget), passes_(Passes()) {
        // Loads that differ by less than this are sums of the same items.
        least_gain_ = 1e-9 * p.bin.x * p.bin.y;
    }

    PackPlan Run() {
        const int lower = AreaBound(p_.items, p_.bin);
        while (plan_.sheets > lower && Step()) {
        }
        return plan_;
    }

  private:
    bool Step() {
        const std::vector<double> load = Loads(p_, plan_);
        std::vector<int> by_load(plan_.sheets);
        std::iota(by_load.begin(), by_load.end(), 0);
        std::stable_sort(by_load.begin(), by_load.end(),
                         [&load](int a, int b) { return load[a] < load[b]; });
        for (int k = 1; k < plan_.sheets && k <= kMostSheetsLaidAnew; ++k) {
            std::vector<int> group(by_load.begin(), by_load.begin() + k + 1);
            std::sort(group.begin(), group.end());
            PackProblem sub = p_;
            sub.items.clear();
            std::vector<int> items;  // the sub-problem's, in item order
            for (size_t i = 0; i < p_.items.size(); ++i)
                if (std::binary_search(group.begin(), group.end(), plan_.placements[i].sheet)) {
                    items.push_back(static_cast<int>(i));
                    sub.items.push_back(p_.items[i]);
                }
            for (const Pass& pass : passes_) {
                if (*work_ >= budget_) return false;
                const PackPlan laid = PackGreedily(sub, SortedItems(sub.items, pass.order),
                                                   pass.rule, pass.best_sheet, work_);
                if (laid.sheets > k + 1) continue;
                if (laid.sheets == k + 1 &&
                    !(LightestLoad(sub, laid) < load[by_load[0]] - least_gain_))
                    continue;
                Apply(group, items, laid);
                return true;
            }
        }
        return false;
    }

    // The group's sheets take the new layout in their order; any left over
    // go, and the sheets after them move up.
    void Apply(const std::vector<int>& group, const std::vector<int>& items, const PackPlan& laid) {
        for (size_t j = 0; j < items.size(); ++j) {
            plan_.placements[items[j]] = laid.placements[j];
            plan_.placements[items[j]].sheet = group[laid.placements[j].sheet];
        }
        std::vector<int> number(plan_.sheets, -1);
        for (const PackPlacement& at : plan_.placements) number[at.sheet] = 0;
        int used = 0;
        for (int& n : number)
            if (n == 0) n = used++;
        for (PackPlacement& at : plan_.placements) at.sheet = number[at.sheet];
        plan_.sheets = used;
    }

    const PackProblem& p_;
    PackPlan plan_;
    long* work_;
    long budget_;
    std::vector<Pass> passes_;
    double least_gain_;
};

}  // namespace

PackPlan PackHeuristically(const PackProblem& p) {
    long work = 0;
    std::vector<std::vector<int>> orders;
    for (int order = 0; order < kPackOrderCount; ++order)
        orders.push_back(SortedItems(p.items, static_cast<PackOrder>(order)));
    const std::vector<Pass> passes = Passes();
    PackPlan best = {0, {}};
    long budget = 0;
    for (size_t k = 0; k < passes.size(); ++k) {
        if (k == kBaselinePasses)
            budget = work + kBudgetPerItem * static_cast<long>(p.items.size());
        if (k >= kBaselinePasses && work >= budget) break;
        const Pass& pass = passes[k];
        const PackPlan plan =
            PackGreedily(p, orders[pass.order], pass.rule, pass.best_sheet, &work);
        if (best.placements.empty() || BetterPlan(p, plan, best)) best = plan;
    }
    return Improvement(p, best, &work, budget).Run();
}
