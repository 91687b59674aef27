// Deterministic generated plans for benchmarks: the same shape and seed always give the same plan, with a
// mix of every kind of account, frequency, amount change, payment bill and one-time item.
#pragma once

#include <cstdint>

#include "core/date.h"
#include "engine/plan_model.h"

namespace qm::bench {

struct PlanShape {
  int accounts = 0;
  int income_streams = 0;
  int bills = 0;           // payment bills of cards and credit lines included
  int one_time_items = 0;  // income, expenses and transfers together
  int amount_changes = 0;  // of bills and streams together
};

inline constexpr PlanShape kP1{10, 8, 60, 40, 80};
inline constexpr PlanShape kP2{50, 40, 400, 500, 1000};
// Five times P2 in every count, to see how the costs grow with the plan.
inline constexpr PlanShape kP2x5{250, 200, 2000, 2500, 5000};

// A plan of the shape whose dated items fall within `months` months from `start` (a first of a month).
PlanModel generate_plan(const PlanShape& shape, Date start, int months, uint64_t seed = 1);

// The same plan with what generate_plan leaves out, for tests that must reach every rule: a sandbox's
// streams, bills, one-time items and switch beside the live ones, later paychecks and one-time items marked
// complete, bills and expenses paid from a card, a card with no payment mode, a credit line in "fixed"
// mode, a switch to a scenario the plan lacks, and amounts on half cents with one-time items crowded
// several of a kind into a month. The benches' plans stay as they are.
PlanModel generate_varied_plan(const PlanShape& shape, Date start, int months, uint64_t seed);

}  // namespace qm::bench
