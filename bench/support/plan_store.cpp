/*
 * Turns a plan held in memory into table rows, and adds further cards or sandboxes to a database
 * made earlier. Small helpers convert model fields into bind values, and Writer runs the
 * statements and remembers the first failure, so each function checks for errors once, after its
 * last insert. store_plan comes first, because it creates the file and its schema. The two add
 * functions reopen that file and point their rows at account 1 and, for sandboxes, scenario 1, so
 * the stored plan must hold these.
 */
#include "bench/support/plan_store.h"

#include <array>
#include <initializer_list>
#include <optional>

#include "core/date.h"
#include "db-loader/connection.h"
#include "db-writer/schema/schema.h"

namespace qm::bench {
namespace {

using db::Value;

// An absent optional becomes an empty Value, which is bound as NULL; a present one is passed on as
// it is. The two overloads below take the types that need a conversion first.
template <typename T>
Value opt(const std::optional<T>& value) {
  if (!value) return Value();
  return Value(*value);
}
// More specialised than the template above, so overload resolution picks it for stored enums and
// binds their text.
template <typename Enum>
Value opt(const std::optional<StoredEnum<Enum>>& value) {
  if (!value) return Value();
  return Value(value->text());
}
// A non-template overload wins over the templates for the same argument, so unsigned fields are
// widened to the signed 64-bit integer that the other integer values use.
Value opt(const std::optional<unsigned>& value) {
  if (!value) return Value();
  return Value(int64_t{*value});
}
// Keeps only year and month: 2026-03-17 is bound as 2026-03-01.
Value opt_month(const std::optional<Date>& month) {
  if (!month) return Value();
  return Value(month_text(*month));
}
Value flag(bool value) {
  return Value(int64_t{value ? 1 : 0});
}

const char* kind_text(AmountChangeKind kind) {
  switch (kind) {
    case AmountChangeKind::kSet:
      return "set";
    case AmountChangeKind::kPercent:
      return "percent";
    case AmountChangeKind::kEnds:
      return "ends";
    case AmountChangeKind::kResume:
      return "resume";
  }
  // Reached only by a value outside the four enumerators.
  return "set";
}

// Runs statements on a borrowed connection, which must outlive it, and keeps the first error. Once
// one is set, run does nothing, so a long series of inserts needs no check in between and the
// reported message belongs to the statement that failed first.
class Writer {
 public:
  explicit Writer(db::Connection& conn) : conn_(conn) {}
  void run(std::string_view sql, std::initializer_list<Value> params) {
    if (error_) return;
    std::vector<Value> values(params);
    auto done = conn_.execute(sql, values);
    // The SQL is added to the message because the caller asks for the error only after many
    // statements.
    if (!done) error_ = done.error().message + " in: " + std::string(sql);
  }
  const std::optional<std::string>& error() const { return error_; }

 private:
  db::Connection& conn_;
  std::optional<std::string> error_;
};

// Writes the changes of one kind of item. Bills and income streams share the table, so item_type
// tells apart a bill and a stream with the same id.
void store_changes(Writer& w, const char* item_type, const AmountChanges& changes) {
  for (const auto& [id, list] : changes) {
    for (const AmountChange& c : list) {
      // Only a set or percent change carries an amount; for ends and resume the value column gets
      // NULL, whatever c.value holds.
      const bool has_value = c.kind == AmountChangeKind::kSet || c.kind == AmountChangeKind::kPercent;
      // The unique key keeps one change per item, month and one-month flag, as the writers do.
      w.run(
          "INSERT OR IGNORE INTO amount_changes (item_type, item_id, effective_month, kind, value, "
          "one_month) "
          "VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
          {std::string(item_type), id, month_text(c.effective_month), std::string(kind_text(c.kind)),
           has_value ? Value(c.value) : Value(), flag(c.one_month)});
    }
  }
}

}  // namespace

std::expected<void, std::string> store_plan(const std::string& path, const PlanModel& plan, Date load_month,
                                            int end_year) {
  auto opened = db::Connection::open(path, db::OpenMode::kCreate);
  if (!opened) return std::unexpected(opened.error().message);
  db::Connection& conn = *opened;
  if (auto schema = schema::apply_fresh_schema(conn); !schema) return std::unexpected(schema.error().text());
  // Rows go in table by table, so references between them are checked by nothing here.
  if (auto off = conn.execute_batch("PRAGMA foreign_keys = OFF; BEGIN"); !off) {
    return std::unexpected(off.error().message);
  }
  Writer w(conn);
  // OR REPLACE lets the plan's scenario take the place of a row that already has its id.
  for (const auto& [id, s] : plan.scenarios) {
    w.run("INSERT OR REPLACE INTO scenarios (id, name, is_baseline) VALUES (?1, ?2, ?3)",
          {id, s.name, flag(s.is_baseline)});
  }
  for (const auto& [id, a] : plan.accounts) {
    // Values are bound by position, so the list must follow the order of ?1 to ?14. The COALESCE
    // turns a missing card mode into 'full' before it reaches the column.
    w.run(
        "INSERT INTO accounts (id, name, type, current_balance, credit_limit, cc_closing_day, "
        "cc_payment_day, "
        "cc_payment_account_id, cc_is_autopay, cc_payment_type, cc_fixed_amount, interest_rate, "
        "cc_monthly_payment, loc_payment_type) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, "
        "COALESCE(?10, 'full'), ?11, ?12, ?13, ?14)",
        {id, a.name, a.type.text(), a.current_balance, opt(a.credit_limit), opt(a.cc_closing_day),
         opt(a.cc_payment_day), opt(a.cc_payment_account_id), flag(a.cc_is_autopay), opt(a.cc_payment_type),
         opt(a.cc_fixed_amount), opt(a.interest_rate), opt(a.cc_monthly_payment), opt(a.loc_payment_type)});
  }
  for (const PlanIncomeStream& s : plan.income_streams) {
    w.run(
        "INSERT INTO income_streams (id, scenario_id, label, amount, frequency, start_month, end_month, "
        "deposit_account_id, escalation_rate, raise_month) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)",
        {s.id, s.scenario_id, opt(s.label), s.amount, s.frequency.text(), month_text(s.start_month),
         opt_month(s.end_month), opt(s.deposit_account_id), opt(s.escalation_rate), opt(s.raise_month)});
  }
  for (const ScenarioSwitch& s : plan.scenario_switches) {
    w.run(
        "INSERT INTO scenario_switches (from_scenario_id, to_scenario_id, switch_month) VALUES (?1, ?2, ?3)",
        {opt(s.from_scenario_id), s.to_scenario_id, month_text(s.switch_month)});
  }
  for (const PlanBill& b : plan.bills) {
    // Twenty values for twenty placeholders, in column order; a new column needs its name, its
    // placeholder and its value at the same position. The loan origination date keeps its day,
    // while start and end are cut to the first of the month.
    w.run(
        "INSERT INTO bills (id, label, category, default_amount, frequency, start_month, end_month, "
        "is_seasonal, pay_from_account_id, loan_is_amortized, loan_original_principal, loan_annual_rate, "
        "loan_term_months, loan_origination_date, escalation_rate, is_auto_generated, "
        "auto_source_account_id, "
        "pay_to_account_id, is_envelope, raise_month) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, "
        "?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20)",
        {b.id,
         b.label,
         opt(b.category),
         b.default_amount,
         b.frequency.text(),
         month_text(b.start_month),
         opt_month(b.end_month),
         flag(b.is_seasonal),
         opt(b.pay_from_account_id),
         flag(b.loan_is_amortized),
         opt(b.loan_original_principal),
         opt(b.loan_annual_rate),
         opt(b.loan_term_months),
         b.loan_origination_date ? Value(date_text(*b.loan_origination_date)) : Value(),
         opt(b.escalation_rate),
         flag(b.is_auto_generated),
         opt(b.auto_source_account_id),
         opt(b.pay_to_account_id),
         flag(b.is_envelope),
         opt(b.raise_month)});
  }
  // The outer map is keyed by bill and the inner one by month number, so each pair gives one row.
  for (const auto& [bill, months] : plan.monthly_overrides) {
    for (const auto& [month, amount] : months) {
      w.run("INSERT INTO monthly_overrides (bill_id, month_number, amount) VALUES (?1, ?2, ?3)",
            {bill, int64_t{month}, amount});
    }
  }
  store_changes(w, "bill", plan.bill_changes);
  store_changes(w, "income", plan.income_changes);
  // Uses date_text, not month_text, so the day survives: a completion dated 2026-01-15 is stored
  // as such and not as 2026-01-01.
  for (const CompletionKey& c : plan.completions) {
    w.run("INSERT INTO event_completions (event_type, event_id, month) VALUES (?1, ?2, ?3)",
          {c.event_type, c.event_id, date_text(c.month)});
  }
  // In the three one-time tables a missing label is bound as text and never as NULL, unlike the
  // label of an income stream.
  for (const OneTimeIncome& i : plan.one_time_income) {
    w.run(
        "INSERT INTO one_time_income (id, label, amount, planned_month, deposit_account_id) "
        "VALUES (?1, ?2, ?3, ?4, ?5)",
        {i.id, i.label.value_or(""), i.amount, month_text(i.planned_month), opt(i.deposit_account_id)});
  }
  for (const OneTimeExpense& e : plan.one_time_expenses) {
    w.run(
        "INSERT INTO one_time_expenses (id, label, amount, planned_month, pay_from_account_id) "
        "VALUES (?1, ?2, ?3, ?4, ?5)",
        {e.id, e.label.value_or(""), e.amount, month_text(e.planned_month), opt(e.pay_from_account_id)});
  }
  for (const OneTimeTransfer& t : plan.one_time_transfers) {
    w.run(
        "INSERT INTO one_time_transfers (id, label, amount, planned_month, from_account_id, to_account_id) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
        {t.id, t.label.value_or(""), t.amount, month_text(t.planned_month), opt(t.from_account_id),
         opt(t.to_account_id)});
  }
  for (const auto& [bill, total] : plan.spending_totals) {
    w.run("INSERT INTO spending_entries (bill_id, month, amount) VALUES (?1, ?2, ?3)",
          {bill, month_text(load_month), total});
  }
  // An UPDATE adds no row, so the settings row must already exist once the schema is applied.
  // Without a WHERE it covers the whole table.
  w.run("UPDATE user_settings SET projection_end_year = ?1, default_account_id = ?2",
        {int64_t{end_year}, opt(plan.default_account_id)});
  // Must come before COMMIT: after a failed insert the function returns with the transaction still
  // open, so no part of the plan is committed.
  if (w.error()) return std::unexpected(*w.error());
  if (auto done = conn.execute_batch("COMMIT"); !done) return std::unexpected(done.error().message);
  conn.close();
  return {};
}

std::expected<void, std::string> add_paid_cards(const std::string& path, int count, int64_t first_id, Date start) {
  auto opened = db::Connection::open(path, db::OpenMode::kReadWrite);
  if (!opened) return std::unexpected(opened.error().message);
  db::Connection& conn = *opened;
  // No transaction is opened here, so each insert commits by itself and the rows before a failure
  // stay in the file.
  Writer w(conn);
  for (int i = 0; i < count; ++i) {
    const int64_t id = first_id + i;
    const std::string name = "Card " + std::to_string(i + 1);
    // For the third card i is 2: its id is first_id + 2, its name "Card 3" and its balance 1000 +
    // 500 x 2 = 2000. The rate is stored as a fraction.
    w.run(
        "INSERT INTO accounts (id, name, type, current_balance, interest_rate, cc_payment_type) "
        "VALUES (?1, ?2, 'credit_card', ?3, 0.12, 'fixed')",
        {id, name, 1000.0 + 500.0 * i});
    // The bill names no id of its own; pay_to_account_id links it to the card inserted just
    // before.
    w.run(
        "INSERT INTO bills (label, default_amount, start_month, pay_from_account_id, pay_to_account_id) "
        "VALUES (?1, 60, ?2, 1, ?3)",
        {name + " payment", month_text(start), id});
  }
  if (w.error()) return std::unexpected(*w.error());
  conn.close();
  return {};
}

std::expected<void, std::string> add_sandboxes(const std::string& path, int count, Date start) {
  auto opened = db::Connection::open(path, db::OpenMode::kReadWrite);
  if (!opened) return std::unexpected(opened.error().message);
  db::Connection& conn = *opened;
  Writer w(conn);
  // Counts from 1, so i serves as id, label number and factor of the amount: sandbox 3 gets 300 a
  // month. The ids start at 1 on every call, so the file must not hold them yet.
  for (int i = 1; i <= count; ++i) {
    const int64_t id = i;
    w.run("INSERT INTO sandbox_sessions (id, label) VALUES (?1, ?2)", {id, "What if " + std::to_string(i)});
    // sandbox_session_id is what ties the stream to the sandbox inserted above.
    w.run(
        "INSERT INTO income_streams (scenario_id, label, amount, frequency, start_month, deposit_account_id, "
        "sandbox_session_id) VALUES (1, ?1, ?2, 'monthly', ?3, 1, ?4)",
        {"What-if income " + std::to_string(i), 100.0 * i, month_text(start), id});
  }
  if (w.error()) return std::unexpected(*w.error());
  conn.close();
  return {};
}

}  // namespace qm::bench
