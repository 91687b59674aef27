/*
 * Builds the plan by running one reader after another on the caller's connection, each filling one
 * field of a local model. A failing reader returns at once, so the half-filled model is dropped.
 * With several faulty rows the order decides which error is reported, so moving a line changes
 * what callers see.
 */
#include "db-loader/plan_loader.h"

#include "db-loader/plan_readers.h"
#include "db-loader/row_reader.h"

namespace qm {

LoadResult<PlanModel> read_plan(db::Connection& conn, Date load_month, std::optional<int64_t> sandbox) {
  PlanModel m;
  if (auto e = fill_field(m.accounts, read_accounts(conn))) return std::unexpected(*e);
  if (auto e = fill_field(m.scenarios, read_scenarios(conn))) return std::unexpected(*e);
  // Searches the scenarios filled just above and takes no connection, so it must stay after them.
  if (auto e = fill_field(m.baseline_scenario_id, find_baseline_scenario(m.scenarios)))
    return std::unexpected(*e);
  if (auto e = fill_field(m.income_streams, read_income_streams(conn, sandbox))) return std::unexpected(*e);
  if (auto e = fill_field(m.income_changes, read_amount_changes(conn, "income", sandbox)))
    return std::unexpected(*e);
  if (auto e = fill_field(m.scenario_switches, read_scenario_switches(conn, sandbox)))
    return std::unexpected(*e);
  if (auto e = fill_field(m.bills, read_bills(conn, sandbox))) return std::unexpected(*e);
  // Takes no sandbox id, like the completions below, so the same rows are read for each session.
  if (auto e = fill_field(m.monthly_overrides, read_monthly_overrides(conn))) return std::unexpected(*e);
  if (auto e = fill_field(m.bill_changes, read_amount_changes(conn, "bill", sandbox)))
    return std::unexpected(*e);
  if (auto e = fill_field(m.completions, read_completions(conn))) return std::unexpected(*e);
  if (auto e = fill_field(m.one_time_income, read_one_time_income(conn, sandbox))) return std::unexpected(*e);
  if (auto e = fill_field(m.one_time_expenses, read_one_time_expenses(conn, sandbox)))
    return std::unexpected(*e);
  if (auto e = fill_field(m.one_time_transfers, read_one_time_transfers(conn, sandbox)))
    return std::unexpected(*e);
  // The last two readers come after everything else, so their errors show only when all the
  // earlier parts have loaded.
  if (auto e = fill_field(m.default_account_id, read_default_account(conn))) return std::unexpected(*e);
  if (auto e = fill_field(m.spending_totals, read_spending_totals(conn, load_month)))
    return std::unexpected(*e);
  return m;
}

}  // namespace qm
