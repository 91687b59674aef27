#include "db-loader/plan_readers.h"

#include <utility>

#include "core/format.h"
#include "core/json.h"
#include "db-loader/row_reader.h"

namespace qm {

namespace {

// A stored raise month counts only when it names a calendar month.
std::optional<unsigned> raise_month_of(std::optional<int64_t> stored) {
  if (!stored || *stored < 1 || *stored > 12) return std::nullopt;
  return static_cast<unsigned>(*stored);
}

// Whether the text compiles on this file; used to probe for tables and columns of older shapes.
bool prepares(db::Connection& conn, std::string_view sql) {
  return conn.prepare_cached(sql).has_value();
}

// The value as the amount-change error shows it: None, or Some(150.0).
std::string optional_value_text(std::optional<double> value) {
  if (!value) return "None";
  return "Some(" + debug_real_text(*value) + ")";
}

LoadResult<AmountChangeKind> change_kind(std::string_view item_type, int64_t item_id, std::string_view month,
                                         std::string_view kind, std::optional<double> value) {
  if (kind == "set" && value) return AmountChangeKind::kSet;
  if (kind == "percent" && value) return AmountChangeKind::kPercent;
  if (kind == "ends") return AmountChangeKind::kEnds;
  if (kind == "resume") return AmountChangeKind::kResume;
  return std::unexpected(LoaderError::month_parse(format("{} {} {}: change '{}' with value {}", item_type,
                                                         item_id, month, kind, optional_value_text(value))));
}

// The shared shape of the three one-time readers: id, label, amount, planned month, then the item's accounts.
template <typename Item, typename ReadAccounts>
LoadResult<std::vector<Item>> read_one_time(db::Connection& conn, std::string_view sql,
                                            std::optional<int64_t> sandbox_id, ReadAccounts read_accounts) {
  struct Row {
    Item item;
    LoadResult<Date> planned_month;
  };
  const db::Value params[] = {sandbox_param(sandbox_id)};
  auto rows = read_rows<Row>(conn, sql, params, [&](RowCursor& c) {
    Row row;
    row.item.id = c.required_int();
    row.item.label = c.optional_text();
    row.item.amount = c.required_real();
    row.planned_month = c.date();
    read_accounts(c, row.item);
    return row;
  });
  if (!rows) return std::unexpected(rows.error());
  std::vector<Item> items;
  items.reserve(rows->size());
  for (Row& row : *rows) {
    if (!row.planned_month) return std::unexpected(std::move(row.planned_month.error()));
    row.item.planned_month = *row.planned_month;
    items.push_back(std::move(row.item));
  }
  return items;
}

}  // namespace

std::string column_or_null(db::Connection& conn, std::string_view table) {
  return prepares(conn, format("SELECT {} FROM {} LIMIT 0", "raise_month", table)) ? "raise_month" : "NULL";
}

LoadResult<std::map<int64_t, PlanAccount>> read_accounts(db::Connection& conn) {
  auto rows = read_rows<PlanAccount>(
      conn,
      "SELECT id, name, type, current_balance, credit_limit, cc_closing_day, cc_payment_day, "
      "cc_payment_account_id, cc_is_autopay, cc_payment_type, cc_fixed_amount, interest_rate, "
      "cc_monthly_payment, loc_payment_type FROM accounts WHERE is_active = 1 ORDER BY id",
      {}, [](RowCursor& c) {
        PlanAccount a;
        a.id = c.required_int();
        a.name = c.text();
        a.type = c.text();
        a.current_balance = c.required_real();
        a.credit_limit = c.optional_real();
        a.cc_closing_day = c.optional_int();
        a.cc_payment_day = c.optional_int();
        a.cc_payment_account_id = c.optional_int();
        a.cc_is_autopay = c.optional_flag();
        a.cc_payment_type = c.optional_text();
        a.cc_fixed_amount = c.optional_real();
        a.interest_rate = c.optional_real();
        a.cc_monthly_payment = c.optional_real();
        a.loc_payment_type = c.optional_text();
        return a;
      });
  if (!rows) return std::unexpected(rows.error());
  std::map<int64_t, PlanAccount> accounts;
  for (PlanAccount& a : *rows) accounts.insert_or_assign(a.id, std::move(a));
  return accounts;
}

LoadResult<std::map<int64_t, PlanScenario>> read_scenarios(db::Connection& conn) {
  auto rows = read_rows<PlanScenario>(conn, "SELECT id, name, is_baseline FROM scenarios ORDER BY id", {},
                                      [](RowCursor& c) {
                                        PlanScenario s;
                                        s.id = c.required_int();
                                        s.name = c.text();
                                        s.is_baseline = c.flag();
                                        return s;
                                      });
  if (!rows) return std::unexpected(rows.error());
  std::map<int64_t, PlanScenario> scenarios;
  for (PlanScenario& s : *rows) scenarios.insert_or_assign(s.id, std::move(s));
  return scenarios;
}

LoadResult<int64_t> find_baseline_scenario(const std::map<int64_t, PlanScenario>& scenarios) {
  for (const auto& [id, scenario] : scenarios) {
    if (scenario.is_baseline) return id;
  }
  return std::unexpected(LoaderError::no_baseline());
}

LoadResult<std::vector<PlanIncomeStream>> read_income_streams(db::Connection& conn,
                                                              std::optional<int64_t> sandbox_id) {
  struct Row {
    PlanIncomeStream stream;
    LoadResult<Date> start_month;
    LoadResult<std::optional<Date>> end_month;
    std::optional<int64_t> raise_month;
  };
  const std::string sql = format(
      "SELECT id, scenario_id, label, amount, frequency, start_month, end_month, deposit_account_id, "
      "escalation_rate, {} FROM income_streams WHERE sandbox_session_id IS NULL OR sandbox_session_id = ? "
      "ORDER BY id",
      column_or_null(conn, "income_streams"));
  const db::Value params[] = {sandbox_param(sandbox_id)};
  auto rows = read_rows<Row>(conn, sql, params, [](RowCursor& c) {
    Row row;
    row.stream.id = c.required_int();
    row.stream.scenario_id = c.required_int();
    row.stream.label = c.optional_text();
    row.stream.amount = c.required_real();
    row.stream.frequency = c.text();
    row.start_month = c.date();
    row.end_month = c.optional_date();
    row.stream.deposit_account_id = c.optional_int();
    row.stream.escalation_rate = c.optional_real();
    row.raise_month = c.optional_int();
    return row;
  });
  if (!rows) return std::unexpected(rows.error());
  std::vector<PlanIncomeStream> streams;
  streams.reserve(rows->size());
  for (Row& row : *rows) {
    if (!row.start_month) return std::unexpected(std::move(row.start_month.error()));
    if (!row.end_month) return std::unexpected(std::move(row.end_month.error()));
    row.stream.start_month = *row.start_month;
    row.stream.end_month = *row.end_month;
    row.stream.raise_month = raise_month_of(row.raise_month);
    streams.push_back(std::move(row.stream));
  }
  return streams;
}

LoadResult<AmountChanges> read_amount_changes(db::Connection& conn, std::string_view item_type,
                                              std::optional<int64_t> sandbox_id) {
  std::string sql;
  std::vector<db::Value> params;
  if (prepares(conn, "SELECT 1 FROM amount_changes LIMIT 0")) {
    sql =
        "SELECT item_id, effective_month, kind, value, one_month FROM amount_changes WHERE item_type = ?1 "
        "AND "
        "(sandbox_session_id IS NULL OR sandbox_session_id = ?2) ORDER BY item_id, effective_month, id";
    params = {std::string(item_type), sandbox_param(sandbox_id)};
  } else if (item_type == "income") {
    sql =
        "SELECT income_stream_id, effective_month, 'set', new_amount, 0 FROM income_adjustments WHERE "
        "sandbox_session_id IS NULL OR sandbox_session_id = ? ORDER BY income_stream_id, effective_month";
    params = {sandbox_param(sandbox_id)};
  } else {
    // Files before the terminator flag know only set rows.
    const std::string amount = prepares(conn, "SELECT is_terminator FROM bill_amount_schedule LIMIT 0")
                                   ? "CASE WHEN is_terminator = 1 THEN NULL ELSE amount END"
                                   : "amount";
    sql = format(
        "SELECT bill_id, effective_month, CASE WHEN ({}) IS NULL THEN 'resume' ELSE 'set' END, {}, 0 FROM "
        "bill_amount_schedule WHERE sandbox_session_id IS NULL OR sandbox_session_id = ? ORDER BY bill_id, "
        "effective_month",
        amount, amount);
    params = {sandbox_param(sandbox_id)};
  }

  // The kind and the month are judged while the row is read (the kind's error quotes the stored texts) and
  // reported in row order once every row is read, the kind before the month.
  struct Row {
    int64_t item_id = 0;
    LoadResult<AmountChangeKind> kind;
    LoadResult<Date> effective_month;
    std::optional<double> value;
    bool one_month = false;
  };
  auto rows = read_rows<Row>(conn, sql, params, [&](RowCursor& c) {
    Row row;
    row.item_id = c.required_int();
    const std::string_view month = c.text_view();
    const std::string_view kind = c.text_view();
    row.value = c.optional_real();
    row.one_month = c.required_int() != 0;
    if (c.error()) return row;
    row.kind = change_kind(item_type, row.item_id, month, kind, row.value);
    row.effective_month = stored_date(month);
    return row;
  });
  if (!rows) return std::unexpected(rows.error());
  AmountChanges changes;
  for (Row& row : *rows) {
    if (!row.kind) return std::unexpected(std::move(row.kind.error()));
    if (!row.effective_month) return std::unexpected(std::move(row.effective_month.error()));
    AmountChange change;
    change.effective_month = *row.effective_month;
    change.kind = *row.kind;
    if (*row.kind == AmountChangeKind::kSet || *row.kind == AmountChangeKind::kPercent) change.value = *row.value;
    change.one_month = row.one_month;
    changes[row.item_id].push_back(change);
  }
  return changes;
}

LoadResult<std::vector<ScenarioSwitch>> read_scenario_switches(db::Connection& conn,
                                                               std::optional<int64_t> sandbox_id) {
  struct Row {
    ScenarioSwitch change;
    LoadResult<Date> switch_month;
  };
  const db::Value params[] = {sandbox_param(sandbox_id)};
  auto rows = read_rows<Row>(
      conn,
      "SELECT from_scenario_id, to_scenario_id, switch_month FROM scenario_switches WHERE sandbox_session_id "
      "IS NULL OR sandbox_session_id = ? ORDER BY switch_month",
      params, [](RowCursor& c) {
        Row row;
        row.change.from_scenario_id = c.optional_int();
        row.change.to_scenario_id = c.required_int();
        row.switch_month = c.date();
        return row;
      });
  if (!rows) return std::unexpected(rows.error());
  std::vector<ScenarioSwitch> switches;
  switches.reserve(rows->size());
  for (Row& row : *rows) {
    if (!row.switch_month) return std::unexpected(std::move(row.switch_month.error()));
    row.change.switch_month = *row.switch_month;
    switches.push_back(row.change);
  }
  return switches;
}

LoadResult<std::vector<PlanBill>> read_bills(db::Connection& conn, std::optional<int64_t> sandbox_id) {
  struct Row {
    PlanBill bill;
    LoadResult<Date> start_month;
    LoadResult<std::optional<Date>> end_month;
    LoadResult<std::optional<Date>> loan_origination_date;
    std::optional<int64_t> raise_month;
  };
  const std::string sql = format(
      "SELECT id, label, category, default_amount, frequency, start_month, end_month, is_seasonal, "
      "pay_from_account_id, loan_is_amortized, loan_original_principal, loan_annual_rate, loan_term_months, "
      "loan_origination_date, escalation_rate, is_auto_generated, auto_source_account_id, pay_to_account_id, "
      "is_envelope, {} FROM bills WHERE is_active = 1 AND (sandbox_session_id IS NULL OR sandbox_session_id "
      "= "
      "?) ORDER BY id",
      column_or_null(conn, "bills"));
  const db::Value params[] = {sandbox_param(sandbox_id)};
  auto rows = read_rows<Row>(conn, sql, params, [](RowCursor& c) {
    Row row;
    PlanBill& b = row.bill;
    b.id = c.required_int();
    b.label = c.text();
    b.category = c.optional_text();
    b.default_amount = c.required_real();
    b.frequency = c.text();
    row.start_month = c.date();
    row.end_month = c.optional_date();
    b.is_seasonal = c.flag();
    b.pay_from_account_id = c.optional_int();
    b.loan_is_amortized = c.flag();
    b.loan_original_principal = c.optional_real();
    b.loan_annual_rate = c.optional_real();
    b.loan_term_months = c.optional_int();
    row.loan_origination_date = c.optional_date();
    b.escalation_rate = c.optional_real();
    b.is_auto_generated = c.flag();
    b.auto_source_account_id = c.optional_int();
    b.pay_to_account_id = c.optional_int();
    b.is_envelope = c.flag();
    row.raise_month = c.optional_int();
    return row;
  });
  if (!rows) return std::unexpected(rows.error());
  std::vector<PlanBill> bills;
  bills.reserve(rows->size());
  for (Row& row : *rows) {
    if (!row.start_month) return std::unexpected(std::move(row.start_month.error()));
    if (!row.end_month) return std::unexpected(std::move(row.end_month.error()));
    if (!row.loan_origination_date) return std::unexpected(std::move(row.loan_origination_date.error()));
    row.bill.start_month = *row.start_month;
    row.bill.end_month = *row.end_month;
    row.bill.loan_origination_date = *row.loan_origination_date;
    row.bill.raise_month = raise_month_of(row.raise_month);
    bills.push_back(std::move(row.bill));
  }
  return bills;
}

LoadResult<MonthlyOverrides> read_monthly_overrides(db::Connection& conn) {
  struct Row {
    int64_t bill_id = 0;
    int64_t month_number = 0;
    double amount = 0.0;
  };
  auto rows = read_rows<Row>(conn, "SELECT bill_id, month_number, amount FROM monthly_overrides", {},
                             [](RowCursor& c) {
                               Row row;
                               row.bill_id = c.required_int();
                               row.month_number = c.required_int();
                               row.amount = c.required_real();
                               return row;
                             });
  if (!rows) return std::unexpected(rows.error());
  MonthlyOverrides overrides;
  for (const Row& row : *rows) {
    // The low 32 bits, unsigned; the schema keeps the stored number within 1..12.
    overrides[row.bill_id][static_cast<uint32_t>(row.month_number)] = row.amount;
  }
  return overrides;
}

LoadResult<std::set<CompletionKey>> read_completions(db::Connection& conn) {
  struct Row {
    std::string event_type;
    int64_t event_id = 0;
    LoadResult<Date> month;
  };
  auto rows =
      read_rows<Row>(conn, "SELECT event_type, event_id, month FROM event_completions", {}, [](RowCursor& c) {
        Row row;
        row.event_type = c.text();
        row.event_id = c.required_int();
        row.month = c.date();
        return row;
      });
  if (!rows) return std::unexpected(rows.error());
  std::set<CompletionKey> completions;
  for (Row& row : *rows) {
    if (!row.month) return std::unexpected(std::move(row.month.error()));
    completions.insert(CompletionKey{std::move(row.event_type), row.event_id, *row.month});
  }
  return completions;
}

LoadResult<std::vector<OneTimeIncome>> read_one_time_income(db::Connection& conn,
                                                            std::optional<int64_t> sandbox_id) {
  return read_one_time<OneTimeIncome>(
      conn,
      "SELECT id, label, amount, planned_month, deposit_account_id FROM one_time_income WHERE "
      "sandbox_session_id IS NULL OR sandbox_session_id = ? ORDER BY id",
      sandbox_id, [](RowCursor& c, OneTimeIncome& item) { item.deposit_account_id = c.optional_int(); });
}

LoadResult<std::vector<OneTimeExpense>> read_one_time_expenses(db::Connection& conn,
                                                               std::optional<int64_t> sandbox_id) {
  return read_one_time<OneTimeExpense>(
      conn,
      "SELECT id, label, amount, planned_month, pay_from_account_id FROM one_time_expenses WHERE "
      "sandbox_session_id IS NULL OR sandbox_session_id = ? ORDER BY id",
      sandbox_id, [](RowCursor& c, OneTimeExpense& item) { item.pay_from_account_id = c.optional_int(); });
}

LoadResult<std::vector<OneTimeTransfer>> read_one_time_transfers(db::Connection& conn,
                                                                 std::optional<int64_t> sandbox_id) {
  return read_one_time<OneTimeTransfer>(
      conn,
      "SELECT id, label, amount, planned_month, from_account_id, to_account_id FROM one_time_transfers WHERE "
      "sandbox_session_id IS NULL OR sandbox_session_id = ? ORDER BY id",
      sandbox_id, [](RowCursor& c, OneTimeTransfer& item) {
        item.from_account_id = c.optional_int();
        item.to_account_id = c.optional_int();
      });
}

LoadResult<std::optional<int64_t>> read_default_account(db::Connection& conn) {
  auto rows = read_rows<std::optional<int64_t>>(
      conn, "SELECT default_account_id FROM user_settings ORDER BY id LIMIT 1", {},
      [](RowCursor& c) { return c.optional_int(); });
  if (!rows) return std::unexpected(rows.error());
  if (rows->empty()) return std::optional<int64_t>();
  return rows->front();
}

LoadResult<std::map<int64_t, double>> read_spending_totals(db::Connection& conn, Date load_month) {
  const db::Value params[] = {month_text(load_month)};
  auto rows = read_rows<std::pair<int64_t, double>>(
      conn,
      "SELECT bill_id, COALESCE(SUM(amount), 0.0) FROM spending_entries WHERE month = ? GROUP BY bill_id",
      params, [](RowCursor& c) {
        const int64_t bill_id = c.required_int();
        return std::pair{bill_id, c.required_real()};
      });
  if (!rows) return std::unexpected(rows.error());
  std::map<int64_t, double> totals;
  for (const auto& [bill_id, total] : *rows) totals.insert_or_assign(bill_id, total);
  return totals;
}

}  // namespace qm
