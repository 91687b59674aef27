// The month checklist's inputs: the live plan, every month of it, with completion ids, each spending entry
// and the bills' lock flags.
#pragma once

#include <cstdint>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "core/date.h"
#include "db-loader/connection.h"
#include "db-loader/read_only_open.h"
#include "engine/plan_model.h"

namespace qm {

// Reads the live plan for the month view on a connection the caller holds; always no sandbox.
LoadResult<MonthViewModel> read_month_inputs(db::Connection& conn);

// The month inputs and read_plan's model of the live plan for the load month, in one pass over the tables:
// every reader the two share would read the same rows again on the same connection, so the plan takes
// theirs and reads only the default account and the load month's spending totals itself. When the inputs
// fail, the plan carries their error too.
struct MonthInputsAndPlan {
  LoadResult<MonthViewModel> inputs;
  LoadResult<PlanModel> plan;
};
MonthInputsAndPlan read_month_inputs_and_plan(db::Connection& conn, Date load_month);

// is_locked of every live active bill (is_active exactly 1), by bill id.
LoadResult<std::map<int64_t, bool>> read_bill_locks(db::Connection& conn);

// Every completion row (sandbox items' too) mapped to its row id.
LoadResult<std::map<CompletionKey, int64_t>> read_completion_ids(db::Connection& conn);

// Every spending entry, grouped by bill and stored date (its own day kept), each list in ascending id.
LoadResult<std::map<std::pair<int64_t, Date>, std::vector<SpendingEntry>>> read_spending_entries(
    db::Connection& conn);

}  // namespace qm
