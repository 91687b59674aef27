#include "db-loader/month_inputs.h"

#include <optional>
#include <string>

#include "db-loader/plan_readers.h"
#include "db-loader/row_reader.h"

namespace qm {

LoadResult<MonthViewModel> read_month_inputs(db::Connection& conn) {
  // Not read_plan's order: switches come before the streams and the locks follow the bills.
  constexpr std::optional<int64_t> kLive;
  MonthViewModel m;
  std::map<int64_t, PlanScenario> scenarios;
  if (auto e = fill_field(m.accounts, read_accounts(conn))) return std::unexpected(*e);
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

LoadResult<MonthViewModel> load_month_inputs(std::string_view path) {
  return with_read_only(path, read_month_inputs);
}

LoadResult<std::map<int64_t, bool>> read_bill_locks(db::Connection& conn) {
  auto rows = read_rows<std::pair<int64_t, bool>>(
      conn, "SELECT id, is_locked FROM bills WHERE is_active = 1 AND sandbox_session_id IS NULL", {},
      [](RowCursor& c) {
        const int64_t id = c.required_int();
        return std::pair{id, c.flag()};
      });
  if (!rows) return std::unexpected(rows.error());
  std::map<int64_t, bool> locks;
  for (const auto& [id, locked] : *rows) locks.insert_or_assign(id, locked);
  return locks;
}

LoadResult<std::map<CompletionKey, int64_t>> read_completion_ids(db::Connection& conn) {
  struct Row {
    std::string event_type;
    int64_t event_id = 0;
    LoadResult<Date> month;
    int64_t id = 0;
  };
  auto rows = read_rows<Row>(conn, "SELECT event_type, event_id, month, id FROM event_completions", {},
                             [](RowCursor& c) {
                               Row row;
                               row.event_type = c.text();
                               row.event_id = c.required_int();
                               row.month = c.date();
                               row.id = c.required_int();
                               return row;
                             });
  if (!rows) return std::unexpected(rows.error());
  std::map<CompletionKey, int64_t> ids;
  for (Row& row : *rows) {
    if (!row.month) return std::unexpected(std::move(row.month.error()));
    ids.insert_or_assign(CompletionKey{std::move(row.event_type), row.event_id, *row.month}, row.id);
  }
  return ids;
}

LoadResult<std::map<std::pair<int64_t, Date>, std::vector<SpendingEntry>>> read_spending_entries(
    db::Connection& conn) {
  struct Row {
    int64_t bill_id = 0;
    LoadResult<Date> month;
    SpendingEntry entry;
  };
  auto rows =
      read_rows<Row>(conn, "SELECT bill_id, month, id, amount, label FROM spending_entries ORDER BY id", {},
                     [](RowCursor& c) {
                       Row row;
                       row.bill_id = c.required_int();
                       row.month = c.date();
                       row.entry.id = c.required_int();
                       row.entry.amount = c.required_real();
                       row.entry.label = c.optional_text();
                       return row;
                     });
  if (!rows) return std::unexpected(rows.error());
  std::map<std::pair<int64_t, Date>, std::vector<SpendingEntry>> spending;
  for (Row& row : *rows) {
    if (!row.month) return std::unexpected(std::move(row.month.error()));
    spending[{row.bill_id, *row.month}].push_back(std::move(row.entry));
  }
  return spending;
}

}  // namespace qm
