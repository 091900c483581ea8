// The packer's full search for a handful of items: every order and turn of
// the items of each subset, under each of four placement rules, and the
// fewest sheets such subsets cover the items with.
#pragma once

#include "layout/packing_plan.h"

// The most items the search takes; its cost grows as the factorial.
constexpr int kExhaustiveMostItems = 7;

// Placements the search may try before it gives up: for up to six items
// twice the most that any six took in our trials, so that it runs to its
// end for them; for seven about 20 ms of search, since in trials a budget
// 25 times larger found fewer sheets for one set in 600 more.
constexpr long kSixItemPlacementBudget = 200000;
constexpr long kSevenItemPlacementBudget = 40000;

// False when the budget ran out before the search ended; *plan is then
// left as it was.
bool PackExhaustively(const PackProblem& problem, PackPlan* plan);
