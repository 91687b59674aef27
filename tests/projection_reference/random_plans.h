// Small plans drawn at random for the projection's property test: few items, but every odd corner the
// loader lets through (references to missing or inactive accounts, ids of 0, transfers into no account,
// unknown type and frequency texts, items off the first of a month, debts stored positive or negative,
// several changes in one month, households of debts only, bills paid from the account they pay into), and
// amounts on half cents with several one-time items of a kind in one month, where the order of the
// additions decides a cent.
#pragma once

#include <cstdint>

#include "core/date.h"
#include "engine/plan_model.h"

namespace qm::reference {

// A run of the projection to compare: a plan with the months and sandbox id to run it for.
struct RandomRun {
  PlanModel plan;
  Date first_month;
  Date last_month;
  std::optional<int64_t> sandbox_id;
};

// The run the seed gives; the same seed always gives the same run.
RandomRun random_run(uint64_t seed);

}  // namespace qm::reference
