/*
 * Reads the rows behind a month view into one model and can derive the live plan from the same
 * reads, so that shared tables are not queried twice. The readers run one after another and the
 * first error ends the work, so their order decides which error a caller sees when several would
 * fail. read_month_inputs keeps only the model, while read_month_inputs_and_plan passes the model
 * and the scenarios on to live_plan_of, which runs two more readers. No transaction is opened
 * here; whether all reads see the same state of the database is up to the caller.
 */
#include "db-loader/month_inputs.h"

#include <optional>
#include <string>

#include "db-loader/plan_readers.h"
#include "db-loader/row_reader.h"

namespace qm {

namespace {

// The month inputs, handing back the scenarios that they read only to find the baseline.
LoadResult<MonthViewModel> read_inputs(db::Connection& conn, std::map<int64_t, PlanScenario>& scenarios) {
  // Not read_plan's order: switches come before the streams and the locks follow the bills.
  constexpr std::optional<int64_t> kLive;
  MonthViewModel m;
  // Each step either fills its field or yields an error that is returned at once, and the partly
  // filled model is dropped with it.
  if (auto e = fill_field(m.accounts, read_accounts(conn))) return std::unexpected(*e);
  // The scenarios go into the caller's map because the model has no place for them. They must be
  // read before the next step, which looks for the baseline among them.
  if (auto e = fill_field(scenarios, read_scenarios(conn))) return std::unexpected(*e);
  if (auto e = fill_field(m.baseline_scenario_id, find_baseline_scenario(scenarios)))
    return std::unexpected(*e);
  if (auto e = fill_field(m.scenario_switches, read_scenario_switches(conn, kLive)))
    return std::unexpected(*e);
  if (auto e = fill_field(m.income_streams, read_income_streams(conn, kLive))) return std::unexpected(*e);
  if (auto e = fill_field(m.income_changes, read_amount_changes(conn, "income", kLive)))
    return std::unexpected(*e);
  if (auto e = fill_field(m.bills, read_bills(conn, kLive))) return std::unexpected(*e);
  if (auto e = fill_field(m.bill_locks, read_bill_locks(conn))) return std::unexpected(*e);
  if (auto e = fill_field(m.monthly_overrides, read_monthly_overrides(conn))) return std::unexpected(*e);
  if (auto e = fill_field(m.bill_changes, read_amount_changes(conn, "bill", kLive)))
    return std::unexpected(*e);
  if (auto e = fill_field(m.one_time_income, read_one_time_income(conn, kLive))) return std::unexpected(*e);
  if (auto e = fill_field(m.one_time_expenses, read_one_time_expenses(conn, kLive)))
    return std::unexpected(*e);
  if (auto e = fill_field(m.one_time_transfers, read_one_time_transfers(conn, kLive)))
    return std::unexpected(*e);
  if (auto e = fill_field(m.completion_ids, read_completion_ids(conn))) return std::unexpected(*e);
  if (auto e = fill_field(m.spending, read_spending_entries(conn))) return std::unexpected(*e);
  return m;
}

// read_plan's model of the live plan from what the month inputs read with the same readers and the same
// rows; the two readers the inputs lack run here, in read_plan's order.
LoadResult<PlanModel> live_plan_of(db::Connection& conn, const MonthViewModel& m,
                                   std::map<int64_t, PlanScenario> scenarios, Date load_month) {
  // The shared fields are copied, not moved, because the caller returns the month inputs as well.
  // Only the scenarios can be moved, as nobody else needs them afterwards.
  PlanModel plan;
  plan.accounts = m.accounts;
  plan.scenarios = std::move(scenarios);
  plan.baseline_scenario_id = m.baseline_scenario_id;
  plan.income_streams = m.income_streams;
  plan.income_changes = m.income_changes;
  plan.scenario_switches = m.scenario_switches;
  plan.bills = m.bills;
  plan.monthly_overrides = m.monthly_overrides;
  plan.bill_changes = m.bill_changes;
  // The map yields its keys in ascending order, so each one belongs at the end. The plan takes
  // only the keys; the row ids stay with the month inputs.
  for (const auto& entry : m.completion_ids) plan.completions.insert(plan.completions.end(), entry.first);
  plan.one_time_income = m.one_time_income;
  plan.one_time_expenses = m.one_time_expenses;
  plan.one_time_transfers = m.one_time_transfers;
  if (auto e = fill_field(plan.default_account_id, read_default_account(conn))) return std::unexpected(*e);
  // The spending totals are the only part of the plan here that depends on load_month.
  if (auto e = fill_field(plan.spending_totals, read_spending_totals(conn, load_month)))
    return std::unexpected(*e);
  return plan;
}

}  // namespace

LoadResult<MonthViewModel> read_month_inputs(db::Connection& conn) {
  // The map serves only the search for the baseline and is discarded on return.
  std::map<int64_t, PlanScenario> scenarios;
  return read_inputs(conn, scenarios);
}

MonthInputsAndPlan read_month_inputs_and_plan(db::Connection& conn, Date load_month) {
  std::map<int64_t, PlanScenario> scenarios;
  LoadResult<MonthViewModel> inputs = read_inputs(conn, scenarios);
  // Without inputs there is nothing to build a plan from, so both results carry the same error.
  // The reverse does not hold: if one of the plan's own readers fails, the inputs are still
  // returned intact.
  if (!inputs) return {inputs, std::unexpected(inputs.error())};
  // The plan has to be finished before the inputs are moved out below, since it copies from them.
  LoadResult<PlanModel> plan = live_plan_of(conn, *inputs, std::move(scenarios), load_month);
  return {std::move(inputs), std::move(plan)};
}

// A bill that is inactive or belongs to a sandbox has no entry at all, which is different from an
// entry holding false.
LoadResult<std::map<int64_t, bool>> read_bill_locks(db::Connection& conn) {
  std::map<int64_t, bool> locks;
  auto read =
      for_each_row(conn, "SELECT id, is_locked FROM bills WHERE is_active = 1 AND sandbox_session_id IS NULL",
                   {}, [&](RowCursor& c) -> LoadResult<void> {
                     // The cursor's reads take no index, so they must follow the order of the
                     // SELECT list. The id gets a line of its own because two reads within one
                     // call's arguments could run in either order.
                     const int64_t id = c.required_int();
                     locks.insert_or_assign(id, c.flag());
                     return {};
                   });
  if (!read) return std::unexpected(std::move(read.error()));
  return locks;
}

LoadResult<std::map<CompletionKey, int64_t>> read_completion_ids(db::Connection& conn) {
  std::map<CompletionKey, int64_t> ids;
  auto read = for_each_row(conn, "SELECT event_type, event_id, month, id FROM event_completions", {},
                           [&](RowCursor& c) -> LoadResult<void> {
                             std::string event_type = c.text();
                             const int64_t event_id = c.required_int();
                             auto month = c.date();
                             const int64_t id = c.required_int();
                             // The date comes back as a result of its own, so it is checked before
                             // it is dereferenced; a month that cannot be read fails the whole
                             // read instead of skipping the row.
                             if (!month) return std::unexpected(std::move(month.error()));
                             // If two rows share type, event and month, the one visited later
                             // replaces the id of the earlier one.
                             ids.insert_or_assign(CompletionKey{std::move(event_type), event_id, *month}, id);
                             return {};
                           });
  if (!read) return std::unexpected(std::move(read.error()));
  return ids;
}

// Groups the entries of all bills by bill and month. ORDER BY id makes each group ascend by id: if
// bill 3 has entries 5 and 9 in one month, its key holds 5, then 9. A bill and month without
// spending have no key, so a lookup must allow for a missing one.
LoadResult<std::map<std::pair<int64_t, Date>, std::vector<SpendingEntry>>> read_spending_entries(
    db::Connection& conn) {
  std::map<std::pair<int64_t, Date>, std::vector<SpendingEntry>> spending;
  auto read = for_each_row(conn, "SELECT bill_id, month, id, amount, label FROM spending_entries ORDER BY id",
                           {}, [&](RowCursor& c) -> LoadResult<void> {
                             const int64_t bill_id = c.required_int();
                             auto month = c.date();
                             SpendingEntry entry;
                             entry.id = c.required_int();
                             entry.amount = c.required_real();
                             entry.label = c.optional_text();
                             if (!month) return std::unexpected(std::move(month.error()));
                             // The first entry of a bill and month creates the empty group that it
                             // is then added to.
                             spending[{bill_id, *month}].push_back(std::move(entry));
                             return {};
                           });
  if (!read) return std::unexpected(std::move(read.error()));
  return spending;
}

}  // namespace qm
