// The plan readers: one fixed SELECT each, read through the statement cache, turning one table into one
// list, map or set of the plan model. None of them writes.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/date.h"
#include "db-loader/connection.h"
#include "db-loader/read_only_open.h"
#include "engine/plan_model.h"

namespace qm {

// Active accounts (is_active = 1) by id. Accounts have no sandbox column.
LoadResult<std::map<int64_t, PlanAccount>> read_accounts(db::Connection& conn);

// Every scenario by id.
LoadResult<std::map<int64_t, PlanScenario>> read_scenarios(db::Connection& conn);

// The lowest scenario id whose flag is set; NoBaseline when none is.
LoadResult<int64_t> find_baseline_scenario(const std::map<int64_t, PlanScenario>& scenarios);

// Live streams and the sandbox's, ascending id; no activity filter.
LoadResult<std::vector<PlanIncomeStream>> read_income_streams(db::Connection& conn,
                                                              std::optional<int64_t> sandbox_id);

// Amount changes of one item type ("income" or "bill") by item id, from amount_changes or, in a file that
// lacks it, from the older income_adjustments / bill_amount_schedule tables.
LoadResult<AmountChanges> read_amount_changes(db::Connection& conn, std::string_view item_type,
                                              std::optional<int64_t> sandbox_id);

// Live switches and the sandbox's, ascending switch month.
LoadResult<std::vector<ScenarioSwitch>> read_scenario_switches(db::Connection& conn,
                                                               std::optional<int64_t> sandbox_id);

// Active (is_active exactly 1) live bills and the sandbox's, ascending id.
LoadResult<std::vector<PlanBill>> read_bills(db::Connection& conn, std::optional<int64_t> sandbox_id);

// Every override row: bill id -> month number -> amount; a repeated pair keeps the later row.
LoadResult<MonthlyOverrides> read_monthly_overrides(db::Connection& conn);

// Every completion row as a key.
LoadResult<std::set<CompletionKey>> read_completions(db::Connection& conn);

LoadResult<std::vector<OneTimeIncome>> read_one_time_income(db::Connection& conn,
                                                            std::optional<int64_t> sandbox_id);
LoadResult<std::vector<OneTimeExpense>> read_one_time_expenses(db::Connection& conn,
                                                               std::optional<int64_t> sandbox_id);
LoadResult<std::vector<OneTimeTransfer>> read_one_time_transfers(db::Connection& conn,
                                                                 std::optional<int64_t> sandbox_id);

// default_account_id of the first settings row by id; absent without a row or when NULL.
LoadResult<std::optional<int64_t>> read_default_account(db::Connection& conn);

// Per bill, the sum of its spending entries whose month text is exactly the load month's "YYYY-MM-01".
LoadResult<std::map<int64_t, double>> read_spending_totals(db::Connection& conn, Date load_month);

// "raise_month" when the table has that column, "NULL" otherwise; the probe never fails.
std::string column_or_null(db::Connection& conn, std::string_view table);

}  // namespace qm
