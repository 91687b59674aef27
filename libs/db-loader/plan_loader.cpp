#include "db-loader/plan_loader.h"

#include "db-loader/plan_readers.h"
#include "db-loader/row_reader.h"

namespace qm {

LoadResult<PlanModel> read_plan(db::Connection& conn, Date load_month, std::optional<int64_t> sandbox_id) {
  PlanModel m;
  if (auto e = fill(m.accounts, read_accounts(conn))) return std::unexpected(*e);
  if (auto e = fill(m.scenarios, read_scenarios(conn))) return std::unexpected(*e);
  if (auto e = fill(m.baseline_scenario_id, find_baseline_scenario(m.scenarios))) return std::unexpected(*e);
  if (auto e = fill(m.income_streams, read_income_streams(conn, sandbox_id))) return std::unexpected(*e);
  if (auto e = fill(m.income_changes, read_amount_changes(conn, "income", sandbox_id))) return std::unexpected(*e);
  if (auto e = fill(m.scenario_switches, read_scenario_switches(conn, sandbox_id))) return std::unexpected(*e);
  if (auto e = fill(m.bills, read_bills(conn, sandbox_id))) return std::unexpected(*e);
  if (auto e = fill(m.monthly_overrides, read_monthly_overrides(conn))) return std::unexpected(*e);
  if (auto e = fill(m.bill_changes, read_amount_changes(conn, "bill", sandbox_id))) return std::unexpected(*e);
  if (auto e = fill(m.completions, read_completions(conn))) return std::unexpected(*e);
  if (auto e = fill(m.one_time_income, read_one_time_income(conn, sandbox_id))) return std::unexpected(*e);
  if (auto e = fill(m.one_time_expenses, read_one_time_expenses(conn, sandbox_id))) return std::unexpected(*e);
  if (auto e = fill(m.one_time_transfers, read_one_time_transfers(conn, sandbox_id))) return std::unexpected(*e);
  if (auto e = fill(m.default_account_id, read_default_account(conn))) return std::unexpected(*e);
  if (auto e = fill(m.spending_totals, read_spending_totals(conn, load_month))) return std::unexpected(*e);
  return m;
}

LoadResult<PlanModel> load_plan(std::string_view path, Date load_month, std::optional<int64_t> sandbox_id) {
  return with_read_only(path, [&](db::Connection& conn) { return read_plan(conn, load_month, sandbox_id); });
}

}  // namespace qm
