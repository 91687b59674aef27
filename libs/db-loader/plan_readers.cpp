/*
 * Turns the stored plan tables into the in-memory plan model, one reader per list, map or set. A
 * reader builds its SELECT, binds the sandbox id where the query filters by it, and gives
 * for_each_row a callback that takes the columns off the RowCursor from left to right and adds the
 * finished item to a container. Wrong storage classes are noted by the cursor, while bad dates and
 * kinds are returned by the callback once the row's columns have been read. Older file shapes are
 * recognised by test-compiling small statements. The readers share no state beyond the connection
 * and its cached statements.
 */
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
  // The cast comes after the 64-bit range check. Cast first, 4294967308 (2^32 + 12) would turn
  // into 12 and pass as December.
  return static_cast<unsigned>(*stored);
}

// Whether the text compiles on this file; used to probe for tables and columns of older shapes.
bool prepares(db::Connection& conn, std::string_view sql) {
  // The statement is only compiled, no row is read, and a failure of any cause counts as no.
  // Because it goes through the statement cache, a connection that has probed once may not notice
  // a later schema change.
  return conn.prepare_cached(sql).has_value();
}

// The value as the amount-change error shows it: None, or Some(150.0).
std::string optional_value_text(std::optional<double> value) {
  if (!value) return "None";
  // Very small numbers come out in exponent form: 0.00005 gives Some(5e-5).
  return "Some(" + debug_real_text(*value) + ")";
}

// Judges a stored kind together with its value, by exact comparison, so 'Set' is not 'set'. The
// item, month and kind are passed in only to be quoted in the error.
LoadResult<AmountChangeKind> change_kind(std::string_view item_type, int64_t item_id, std::string_view month,
                                         std::string_view kind, std::optional<double> value) {
  // A set or percent row without a value falls through to the error below, so a caller that gets
  // either of these kinds may dereference the value.
  if (kind == "set" && value) return AmountChangeKind::kSet;
  if (kind == "percent" && value) return AmountChangeKind::kPercent;
  // An ends or resume row is accepted with or without a value; the caller drops a value stored
  // there.
  if (kind == "ends") return AmountChangeKind::kEnds;
  if (kind == "resume") return AmountChangeKind::kResume;
  return std::unexpected(LoaderError::month_parse(format("{} {} {}: change '{}' with value {}", item_type,
                                                         item_id, month, kind, optional_value_text(value))));
}

// The shared shape of the three one-time readers: id, label, amount, planned month, then the item's accounts.
// A month that does not read names the table and the row.
template <typename Item, typename ReadAccounts>
LoadResult<std::vector<Item>> read_one_time(db::Connection& conn, std::string_view table, std::string_view sql,
                                            std::optional<int64_t> sandbox_id, ReadAccounts read_accounts) {
  // With no sandbox id the comparison in the SELECT matches nothing, which leaves the rows whose
  // sandbox_session_id is NULL.
  const db::Value params[] = {sandbox_param(sandbox_id)};
  std::vector<Item> items;
  auto read = for_each_row(conn, sql, params, [&](RowCursor& c) -> LoadResult<void> {
    Item item;
    item.id = c.required_int();
    item.label = c.optional_text();
    item.amount = c.required_real();
    // The result is held rather than checked here, so that the account columns after it are still
    // read and a wrong storage class in them is not hidden by a bad month.
    auto planned_month = c.date();
    // This is the callable passed in, not the accounts reader further down. It has to take exactly
    // the columns that follow planned_month, in SELECT order, because the cursor hands them out by
    // position.
    read_accounts(c, item);
    if (!planned_month) {
      // item.id is already filled at this point, which lets the message name the row, as in
      // "one_time_expenses 1 planned_month: ...".
      return std::unexpected(at_place(std::move(planned_month.error()), table, item.id, "planned_month"));
    }
    item.planned_month = *planned_month;
    items.push_back(std::move(item));
    return {};
  });
  // A failure drops the items collected so far; callers get a whole list or an error.
  if (!read) return std::unexpected(std::move(read.error()));
  return items;
}

}  // namespace

std::string column_or_null(db::Connection& conn, std::string_view table) {
  // The result is spliced into a SELECT list. A literal NULL takes the column's place, so the
  // reader still finds a value at that index and optional_int yields nothing. A missing table also
  // ends up as "NULL" here. The table name goes into the SQL as it is, so pass a fixed name.
  return prepares(conn, format("SELECT {} FROM {} LIMIT 0", "raise_month", table)) ? "raise_month" : "NULL";
}

LoadResult<std::map<int64_t, PlanAccount>> read_accounts(db::Connection& conn) {
  std::map<int64_t, PlanAccount> accounts;
  auto read =
      for_each_row(conn,
                   "SELECT id, name, type, current_balance, credit_limit, cc_closing_day, cc_payment_day, "
                   "cc_payment_account_id, cc_is_autopay, cc_payment_type, cc_fixed_amount, interest_rate, "
                   "cc_monthly_payment, loc_payment_type FROM accounts WHERE is_active = 1 ORDER BY id",
                   {}, [&](RowCursor& c) -> LoadResult<void> {
                     // The reads below follow the SELECT list one for one. Adding or moving a
                     // column means changing both places in step, since the position decides which
                     // field a value lands in.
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
                     // The key is copied out first, so that it does not refer into the object
                     // being moved from.
                     const int64_t id = a.id;
                     accounts.insert_or_assign(id, std::move(a));
                     return {};
                   });
  if (!read) return std::unexpected(std::move(read.error()));
  return accounts;
}

LoadResult<std::map<int64_t, PlanScenario>> read_scenarios(db::Connection& conn) {
  std::map<int64_t, PlanScenario> scenarios;
  auto read = for_each_row(conn, "SELECT id, name, is_baseline FROM scenarios ORDER BY id", {},
                           [&](RowCursor& c) -> LoadResult<void> {
                             PlanScenario s;
                             s.id = c.required_int();
                             s.name = c.text();
                             // Any non-zero number counts as set: a stored 2 makes the scenario a
                             // baseline just as 1 does.
                             s.is_baseline = c.flag();
                             const int64_t id = s.id;
                             scenarios.insert_or_assign(id, std::move(s));
                             return {};
                           });
  if (!read) return std::unexpected(std::move(read.error()));
  return scenarios;
}

LoadResult<int64_t> find_baseline_scenario(const std::map<int64_t, PlanScenario>& scenarios) {
  // A std::map is walked in ascending key order, so the first hit is the lowest id: with 4 and 2
  // flagged and 1 not, the answer is 2.
  for (const auto& [id, scenario] : scenarios) {
    if (scenario.is_baseline) return id;
  }
  return std::unexpected(LoaderError::no_baseline());
}

LoadResult<std::vector<PlanIncomeStream>> read_income_streams(db::Connection& conn,
                                                              std::optional<int64_t> sandbox_id) {
  // raise_month stands last, at index 9, as the column itself or as NULL. The other columns keep
  // their places in both file shapes.
  const std::string sql = format(
      "SELECT id, scenario_id, label, amount, frequency, start_month, end_month, deposit_account_id, "
      "escalation_rate, {} FROM income_streams WHERE sandbox_session_id IS NULL OR sandbox_session_id = ? "
      "ORDER BY id",
      column_or_null(conn, "income_streams"));
  const db::Value params[] = {sandbox_param(sandbox_id)};
  std::vector<PlanIncomeStream> streams;
  auto read = for_each_row(conn, sql, params, [&](RowCursor& c) -> LoadResult<void> {
    PlanIncomeStream stream;
    stream.id = c.required_int();
    stream.scenario_id = c.required_int();
    stream.label = c.optional_text();
    stream.amount = c.required_real();
    stream.frequency = c.text();
    // Both dates are parsed here but judged only after the last column, so the rest of the row is
    // still checked for wrong storage classes. A NULL end month is a success holding no date,
    // unlike an empty text, which is an error.
    auto start = c.date();
    auto end = c.optional_date();
    stream.deposit_account_id = c.optional_int();
    stream.escalation_rate = c.optional_real();
    stream.raise_month = raise_month_of(c.optional_int());
    // Start is judged before end, so when both are bad the leftmost column is the one reported.
    if (!start)
      return std::unexpected(at_place(std::move(start.error()), "income_stream", stream.id, "start_month"));
    if (!end)
      return std::unexpected(at_place(std::move(end.error()), "income_stream", stream.id, "end_month"));
    stream.start_month = *start;
    stream.end_month = *end;
    streams.push_back(std::move(stream));
    return {};
  });
  if (!read) return std::unexpected(std::move(read.error()));
  return streams;
}

// Picks one of three queries by what the file contains. All of them deliver the same five columns
// (item id, month, kind, value, one-month flag), which is why a single callback can serve them.
LoadResult<AmountChanges> read_amount_changes(db::Connection& conn, std::string_view item_type,
                                              std::optional<int64_t> sandbox_id) {
  std::string sql;
  std::vector<db::Value> params;
  if (prepares(conn, "SELECT 1 FROM amount_changes LIMIT 0")) {
    // The final sort by id settles ties: two changes of one item in the same month keep the order
    // of their ids.
    sql =
        "SELECT item_id, effective_month, kind, value, one_month FROM amount_changes WHERE item_type = ?1 "
        "AND "
        "(sandbox_session_id IS NULL OR sandbox_session_id = ?2) ORDER BY item_id, effective_month, id";
    params = {std::string(item_type), sandbox_param(sandbox_id)};
  } else if (item_type == "income") {
    // The older income table has no kind column, so each row is presented as a set change that is
    // not limited to one month.
    sql =
        "SELECT income_stream_id, effective_month, 'set', new_amount, 0 FROM income_adjustments WHERE "
        "sandbox_session_id IS NULL OR sandbox_session_id = ? ORDER BY income_stream_id, effective_month";
    params = {sandbox_param(sandbox_id)};
  } else {
    // Files before the terminator flag know only set rows.
    const std::string amount = prepares(conn, "SELECT is_terminator FROM bill_amount_schedule LIMIT 0")
                                   ? "CASE WHEN is_terminator = 1 THEN NULL ELSE amount END"
                                   : "amount";
    // The amount expression is used twice, once to choose the kind and once as the value. A row
    // with is_terminator = 1 and amount 0 becomes NULL, hence 'resume' without a value; a row with
    // amount 1250 and no terminator becomes 'set' with 1250.
    sql = format(
        "SELECT bill_id, effective_month, CASE WHEN ({}) IS NULL THEN 'resume' ELSE 'set' END, {}, 0 FROM "
        "bill_amount_schedule WHERE sandbox_session_id IS NULL OR sandbox_session_id = ? ORDER BY bill_id, "
        "effective_month",
        amount, amount);
    params = {sandbox_param(sandbox_id)};
  }

  AmountChanges changes;
  auto read = for_each_row(conn, sql, params, [&](RowCursor& c) -> LoadResult<void> {
    const int64_t item_id = c.required_int();
    // The two views are used up within this row: the error text copies them, and nothing stored in
    // AmountChange refers to them.
    const std::string_view month_text = c.text_view();
    const std::string_view kind_text = c.text_view();
    const std::optional<double> value = c.optional_real();
    const bool one_month = c.required_int() != 0;
    // After a class error the values above cannot be relied on, so the row is not judged; the
    // error stays on the cursor for for_each_row to report.
    if (c.error()) return {};
    // The kind is judged before the month: its error quotes the stored texts as they are.
    auto kind = change_kind(item_type, item_id, month_text, kind_text, value);
    if (!kind) return std::unexpected(std::move(kind.error()));
    auto month = stored_date(month_text);
    if (!month) return std::unexpected(std::move(month.error()));
    AmountChange change;
    change.effective_month = *month;
    change.kind = *kind;
    // change_kind has made sure that a value exists for these two kinds. The others keep the
    // default, so an 'ends' row stored with 10 reads as 0.0.
    if (*kind == AmountChangeKind::kSet || *kind == AmountChangeKind::kPercent) change.value = *value;
    change.one_month = one_month;
    // Rows arrive sorted by month within an item, so appending keeps each item's list in order. An
    // item without changes has no entry in the map.
    changes[item_id].push_back(change);
    return {};
  });
  if (!read) return std::unexpected(std::move(read.error()));
  return changes;
}

LoadResult<std::vector<ScenarioSwitch>> read_scenario_switches(db::Connection& conn,
                                                               std::optional<int64_t> sandbox_id) {
  const db::Value params[] = {sandbox_param(sandbox_id)};
  std::vector<ScenarioSwitch> switches;
  // Sorting the month as text gives calendar order because YYYY-MM-DD texts have fixed width with
  // the year first.
  auto read = for_each_row(
      conn,
      "SELECT from_scenario_id, to_scenario_id, switch_month FROM scenario_switches WHERE sandbox_session_id "
      "IS NULL OR sandbox_session_id = ? ORDER BY switch_month",
      params, [&](RowCursor& c) -> LoadResult<void> {
        ScenarioSwitch change;
        change.from_scenario_id = c.optional_int();
        change.to_scenario_id = c.required_int();
        auto month = c.date();
        // Passed on without a place, so the message does not say which switch holds the bad month.
        if (!month) return std::unexpected(std::move(month.error()));
        change.switch_month = *month;
        switches.push_back(change);
        return {};
      });
  if (!read) return std::unexpected(std::move(read.error()));
  return switches;
}

LoadResult<std::vector<PlanBill>> read_bills(db::Connection& conn, std::optional<int64_t> sandbox_id) {
  // The parentheses around the sandbox test are needed: AND binds tighter than OR, and without
  // them a sandbox's inactive bills would be read too.
  const std::string sql = format(
      "SELECT id, label, category, default_amount, frequency, start_month, end_month, is_seasonal, "
      "pay_from_account_id, loan_is_amortized, loan_original_principal, loan_annual_rate, loan_term_months, "
      "loan_origination_date, escalation_rate, is_auto_generated, auto_source_account_id, pay_to_account_id, "
      "is_envelope, {} FROM bills WHERE is_active = 1 AND (sandbox_session_id IS NULL OR sandbox_session_id "
      "= "
      "?) ORDER BY id",
      column_or_null(conn, "bills"));
  const db::Value params[] = {sandbox_param(sandbox_id)};
  std::vector<PlanBill> bills;
  auto read = for_each_row(conn, sql, params, [&](RowCursor& c) -> LoadResult<void> {
    PlanBill b;
    b.id = c.required_int();
    b.label = c.text();
    b.category = c.optional_text();
    b.default_amount = c.required_real();
    b.frequency = c.text();
    auto start = c.date();
    auto end = c.optional_date();
    b.is_seasonal = c.flag();
    b.pay_from_account_id = c.optional_int();
    b.loan_is_amortized = c.flag();
    b.loan_original_principal = c.optional_real();
    b.loan_annual_rate = c.optional_real();
    b.loan_term_months = c.optional_int();
    // Unlike the start and end months this is a full date; its day is kept, as in 2022-06-15.
    auto origination = c.optional_date();
    b.escalation_rate = c.optional_real();
    b.is_auto_generated = c.flag();
    b.auto_source_account_id = c.optional_int();
    b.pay_to_account_id = c.optional_int();
    b.is_envelope = c.flag();
    b.raise_month = raise_month_of(c.optional_int());
    // The three dates are judged in column order after the whole row has been read, so the
    // leftmost bad one is reported.
    if (!start) return std::unexpected(at_place(std::move(start.error()), "bill", b.id, "start_month"));
    if (!end) return std::unexpected(at_place(std::move(end.error()), "bill", b.id, "end_month"));
    if (!origination) {
      return std::unexpected(at_place(std::move(origination.error()), "bill", b.id, "loan_origination_date"));
    }
    b.start_month = *start;
    b.end_month = *end;
    b.loan_origination_date = *origination;
    bills.push_back(std::move(b));
    return {};
  });
  if (!read) return std::unexpected(std::move(read.error()));
  return bills;
}

// Overrides are not filtered by bill, so the result may hold ids that read_bills leaves out, such
// as those of inactive bills.
LoadResult<MonthlyOverrides> read_monthly_overrides(db::Connection& conn) {
  MonthlyOverrides overrides;
  auto read = for_each_row(conn, "SELECT bill_id, month_number, amount FROM monthly_overrides", {},
                           [&](RowCursor& c) -> LoadResult<void> {
                             // The columns go into locals first because an assignment evaluates
                             // its right side before its left; reading them inside the statement
                             // below would take them out of order.
                             const int64_t bill_id = c.required_int();
                             const int64_t month_number = c.required_int();
                             const double amount = c.required_real();
                             // The low 32 bits, unsigned; the schema keeps the stored number within 1..12.
                             overrides[bill_id][static_cast<uint32_t>(month_number)] = amount;
                             return {};
                           });
  if (!read) return std::unexpected(std::move(read.error()));
  return overrides;
}

LoadResult<std::set<CompletionKey>> read_completions(db::Connection& conn) {
  std::set<CompletionKey> completions;
  auto read = for_each_row(conn, "SELECT event_type, event_id, month FROM event_completions", {},
                           [&](RowCursor& c) -> LoadResult<void> {
                             std::string event_type = c.text();
                             const int64_t event_id = c.required_int();
                             auto month = c.date();
                             // The month is part of the key, so a row with a bad one cannot be
                             // kept and fails the whole read. Rows that give equal keys collapse
                             // into one entry.
                             if (!month) return std::unexpected(std::move(month.error()));
                             completions.insert(CompletionKey{std::move(event_type), event_id, *month});
                             return {};
                           });
  if (!read) return std::unexpected(std::move(read.error()));
  return completions;
}

LoadResult<std::vector<OneTimeIncome>> read_one_time_income(db::Connection& conn,
                                                            std::optional<int64_t> sandbox_id) {
  return read_one_time<OneTimeIncome>(
      conn, "one_time_income",
      "SELECT id, label, amount, planned_month, deposit_account_id FROM one_time_income WHERE "
      "sandbox_session_id IS NULL OR sandbox_session_id = ? ORDER BY id",
      sandbox_id, [](RowCursor& c, OneTimeIncome& item) { item.deposit_account_id = c.optional_int(); });
}

LoadResult<std::vector<OneTimeExpense>> read_one_time_expenses(db::Connection& conn,
                                                               std::optional<int64_t> sandbox_id) {
  return read_one_time<OneTimeExpense>(
      conn, "one_time_expenses",
      "SELECT id, label, amount, planned_month, pay_from_account_id FROM one_time_expenses WHERE "
      "sandbox_session_id IS NULL OR sandbox_session_id = ? ORDER BY id",
      sandbox_id, [](RowCursor& c, OneTimeExpense& item) { item.pay_from_account_id = c.optional_int(); });
}

LoadResult<std::vector<OneTimeTransfer>> read_one_time_transfers(db::Connection& conn,
                                                                 std::optional<int64_t> sandbox_id) {
  // The transfer callback takes two account columns, from before to, matching the end of its
  // SELECT.
  return read_one_time<OneTimeTransfer>(
      conn, "one_time_transfers",
      "SELECT id, label, amount, planned_month, from_account_id, to_account_id FROM one_time_transfers WHERE "
      "sandbox_session_id IS NULL OR sandbox_session_id = ? ORDER BY id",
      sandbox_id, [](RowCursor& c, OneTimeTransfer& item) {
        item.from_account_id = c.optional_int();
        item.to_account_id = c.optional_int();
      });
}

LoadResult<std::optional<int64_t>> read_default_account(db::Connection& conn) {
  std::optional<int64_t> account;
  auto read = for_each_row(conn, "SELECT default_account_id FROM user_settings ORDER BY id LIMIT 1", {},
                           [&](RowCursor& c) -> LoadResult<void> {
                             // Runs at most once. If the first row holds NULL the result is
                             // absent; later settings rows are not consulted.
                             account = c.optional_int();
                             return {};
                           });
  if (!read) return std::unexpected(std::move(read.error()));
  return account;
}

LoadResult<std::map<int64_t, double>> read_spending_totals(db::Connection& conn, Date load_month) {
  // The month is compared as text, so a load date of 2024-05-20 looks for '2024-05-01', and
  // entries stored as '2024-05-15' or '2024-5-01' are not counted.
  const db::Value params[] = {month_text(load_month)};
  std::map<int64_t, double> totals;
  auto read = for_each_row(
      conn,
      "SELECT bill_id, COALESCE(SUM(amount), 0.0) FROM spending_entries WHERE month = ? GROUP BY bill_id",
      params, [&](RowCursor& c) -> LoadResult<void> {
        // Read in its own statement because the order in which call arguments are evaluated is not
        // fixed, and the cursor needs bill_id before the sum. A bill without entries for the month
        // gets no entry in the map.
        const int64_t bill_id = c.required_int();
        totals.insert_or_assign(bill_id, c.required_real());
        return {};
      });
  if (!read) return std::unexpected(std::move(read.error()));
  return totals;
}

}  // namespace qm
