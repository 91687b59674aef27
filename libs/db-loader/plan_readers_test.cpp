/*
 * Checks the plan readers against real SQLite files, from single fields up to the exact error text
 * of a failed load. Tests of one reader call it on db.conn() and compare the returned model
 * values; tests of failures go through load_after, which runs some SQL on a freshly seeded file,
 * loads the whole plan and turns the result into one string. The error tests also fix which
 * failure is reported when several are present: a wrong storage class first, then the earliest
 * row, then the leftmost column. Older file shapes are made by dropping tables or columns before
 * the readers probe for them.
 */
#include "db-loader/plan_readers.h"

#include <gtest/gtest.h>

#include "db-loader/plan_db_test_util.h"
#include "db-loader/plan_loader.h"

namespace qm {
namespace {

using testing::load_plan;
using testing::month;
using testing::PlanDb;

// Loads from the file's path for May 2024 without a sandbox, and reduces the result to "loaded" or
// the error's text, so that success and failure fit in one table of cases.
std::string load_outcome(const PlanDb& db) {
  return testing::outcome_text(load_plan(db.path(), month(2024, 5), std::nullopt));
}

// The outcome of loading the small plan after sql has run on it.
std::string load_after(const std::string& sql) {
  // A new database for each call keeps one case's damage from reaching the next.
  PlanDb db;
  db.seed_small_plan();
  db.exec(sql);
  return load_outcome(db);
}

// The small plan also holds an account 3 that is not active, so a size of 2 shows that the filter
// works.
TEST(ReadAccounts, ActiveOnlyWithTheirCardFields) {
  PlanDb db;
  db.seed_small_plan();
  auto accounts = read_accounts(db.conn());
  ASSERT_TRUE(accounts.has_value()) << accounts.error().text();
  ASSERT_EQ(accounts->size(), 2u);
  const PlanAccount& card = accounts->at(2);
  EXPECT_EQ(card.name, "Card");
  EXPECT_EQ(card.type, "credit_card");
  EXPECT_EQ(card.current_balance, 250.5);
  EXPECT_EQ(card.credit_limit, 3000.0);
  EXPECT_TRUE(card.cc_is_autopay);
  EXPECT_EQ(card.cc_payment_type, "minimum");
  // Columns left NULL come back as absent rather than as 0 or an empty text.
  EXPECT_EQ(card.cc_closing_day, std::nullopt);
  EXPECT_EQ(card.loc_payment_type, std::nullopt);
  EXPECT_FALSE(accounts->at(1).cc_is_autopay);
}

// Each column is read by its own rule, and the error names the column's place in its reader's SELECT.
TEST(PlanReaders, StoredValuesOfTheWrongClassFailTheLoad) {
  // Indexes in the expected texts count from 0 in the SELECT list, so reordering a reader's
  // columns changes them. The inactive account's bad balance loads because the WHERE clause keeps
  // that row from being read. The default account case switches foreign keys off for a moment,
  // since the text 'one' matches no account and could not be stored otherwise.
  struct Case {
    const char* name;
    const char* sql;
    const char* want;
  } cases[] = {
      {"whole real stored as integer", "UPDATE accounts SET current_balance = 100 WHERE id = 1", "loaded"},
      {"text balance", "UPDATE accounts SET current_balance = 'lots' WHERE id = 2",
       "sqlite: Invalid column type Text at index: 3, name: current_balance"},
      {"text closing day", "UPDATE accounts SET cc_closing_day = 'fifth' WHERE id = 2",
       "sqlite: Invalid column type Text at index: 5, name: cc_closing_day"},
      {"inactive account is not read", "UPDATE accounts SET current_balance = 'lots' WHERE id = 3", "loaded"},
      {"blob scenario name", "UPDATE scenarios SET name = x'00'",
       "sqlite: Invalid column type Blob at index: 1, name: name"},
      {"text stream amount", "UPDATE income_streams SET amount = 'much'",
       "sqlite: Invalid column type Text at index: 3, name: amount"},
      {"text escalation rate", "UPDATE income_streams SET escalation_rate = 'fast'",
       "sqlite: Invalid column type Text at index: 8, name: escalation_rate"},
      {"blob bill label", "UPDATE bills SET label = x'00'",
       "sqlite: Invalid column type Blob at index: 1, name: label"},
      {"fractional seasonal flag", "UPDATE bills SET is_seasonal = 1.5",
       "sqlite: Invalid column type Real at index: 7, name: is_seasonal"},
      {"text raise month", "UPDATE bills SET raise_month = 'june'",
       "sqlite: Invalid column type Text at index: 19, name: raise_month"},
      {"fractional override month",
       "INSERT INTO monthly_overrides (bill_id, month_number, amount) VALUES (1, 1.5, 9)",
       "sqlite: Invalid column type Real at index: 1, name: month_number"},
      {"text override amount",
       "INSERT INTO monthly_overrides (bill_id, month_number, amount) VALUES (1, 2, 'x')",
       "sqlite: Invalid column type Text at index: 2, name: amount"},
      {"text default account",
       "UPDATE user_settings SET default_account_id = NULL; PRAGMA foreign_keys = OFF; "
       "UPDATE user_settings SET default_account_id = 'one'; PRAGMA foreign_keys = ON",
       "sqlite: Invalid column type Text at index: 0, name: default_account_id"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The whole plan is loaded rather than one reader called, so a case also shows that no earlier
    // step of the load fails with something else.
    EXPECT_EQ(load_after(c.sql), c.want);
  }
}

TEST(FindBaselineScenario, LowestFlaggedIdAndAnyNonZeroFlag) {
  // Builds the map directly, which lets the choice of the baseline be tested without a database.
  auto scenarios = [](std::initializer_list<std::pair<int64_t, bool>> flags) {
    std::map<int64_t, PlanScenario> map;
    for (auto [id, flag] : flags) map[id] = PlanScenario{id, "s", flag};
    return map;
  };
  // The ids are given out of order on purpose: 4 comes first in the list, but the map is walked by
  // key, passes over the unflagged 1 and stops at 2.
  EXPECT_EQ(find_baseline_scenario(scenarios({{4, true}, {2, true}, {1, false}})), 2);
  EXPECT_EQ(find_baseline_scenario(scenarios({{1, false}})).error().text(),
            "no baseline scenario found (set is_baseline = 1 on one scenario)");
  EXPECT_EQ(find_baseline_scenario({}).error(), LoaderError::no_baseline());

  PlanDb db;
  // The stored 2 shows that the flag is read as non-zero and not compared with 1. The new database
  // already has scenario 1 without any seeding.
  db.exec("UPDATE scenarios SET is_baseline = 2");
  auto read = read_scenarios(db.conn());
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(find_baseline_scenario(*read), 1);
}

TEST(ReadIncomeStreams, FieldsAndOptionalEndMonth) {
  PlanDb db;
  db.seed_small_plan();
  // The deposit account is left out of this row, while the end month, escalation rate and raise
  // month are filled, the opposite of what the seeded stream is checked for.
  db.exec(R"sql(
    INSERT INTO income_streams (id, scenario_id, label, amount, frequency, start_month, end_month,
                                escalation_rate, raise_month)
      VALUES (2, 1, 'Side', 300, 'weekly', '2024-03-01', '2025-02-01', 0.03, 7);
  )sql");
  auto streams = read_income_streams(db.conn(), std::nullopt);
  ASSERT_TRUE(streams.has_value()) << streams.error().text();
  ASSERT_EQ(streams->size(), 2u);
  // Ascending id puts the seeded stream 1 before the added stream 2, so the indexes below are
  // stable.
  const PlanIncomeStream& pay = (*streams)[0];
  EXPECT_EQ(pay.id, 1);
  EXPECT_EQ(pay.frequency, "biweekly");
  EXPECT_EQ(pay.start_month, month(2024, 1));
  // A NULL end month means no end, and must not turn into an error or a default date.
  EXPECT_EQ(pay.end_month, std::nullopt);
  EXPECT_EQ(pay.deposit_account_id, 1);
  const PlanIncomeStream& side = (*streams)[1];
  EXPECT_EQ(side.amount, 300.0);
  EXPECT_EQ(side.end_month, month(2025, 2));
  EXPECT_EQ(side.escalation_rate, 0.03);
  EXPECT_EQ(side.raise_month, 7u);
}

TEST(RaiseMonth, OnlyCalendarMonthsCountAndAMissingColumnGivesNone) {
  // The values sit on both sides of each limit: 0 and 1, 12 and 13. Values outside the range have
  // to load as absent, not fail.
  struct Case {
    const char* stored;
    std::optional<unsigned> want;
  } cases[] = {{"NULL", std::nullopt},
               {"0", std::nullopt},
               {"1", 1u},
               {"12", 12u},
               {"13", std::nullopt},
               {"-3", std::nullopt},
               // 2^32 + 12: its low 32 bits would read as 12
               {"4294967308", std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    PlanDb db;
    db.seed_small_plan();
    // The same value goes into both tables because bills and income streams convert the raise
    // month separately, each in its own reader.
    db.exec(std::string("UPDATE bills SET raise_month = ") + c.stored +
            "; UPDATE income_streams SET raise_month = " + c.stored);
    auto bills = read_bills(db.conn(), std::nullopt);
    auto streams = read_income_streams(db.conn(), std::nullopt);
    ASSERT_TRUE(bills.has_value() && streams.has_value());
    EXPECT_EQ(bills->at(0).raise_month, c.want);
    EXPECT_EQ(streams->at(0).raise_month, c.want);
  }

  PlanDb old;
  old.seed_small_plan();
  // A valid 6 is stored before the column is dropped, so the absent values below come from the
  // missing column and not from a NULL in it.
  old.exec("UPDATE bills SET raise_month = 6; UPDATE income_streams SET raise_month = 6");
  // The drop comes before the first read on this connection, since a probe that is already cached
  // would not see the column go.
  old.exec("ALTER TABLE bills DROP COLUMN raise_month; ALTER TABLE income_streams DROP COLUMN raise_month");
  EXPECT_EQ(column_or_null(old.conn(), "bills"), "NULL");
  // A table that does not exist gives the same answer as one without the column, with no error.
  EXPECT_EQ(column_or_null(old.conn(), "no_such_table"), "NULL");
  auto bills = read_bills(old.conn(), std::nullopt);
  auto streams = read_income_streams(old.conn(), std::nullopt);
  ASSERT_TRUE(bills.has_value() && streams.has_value());
  EXPECT_EQ(bills->at(0).raise_month, std::nullopt);
  EXPECT_EQ(streams->at(0).raise_month, std::nullopt);
}

TEST(ReadBills, ActiveExactlyOneWithLoanFieldsAndTheOriginationDay) {
  PlanDb db;
  db.seed_small_plan();
  // Bills 3 and 4 differ from an active bill only in is_active, 0 and 2. Neither may be read: the
  // filter asks for exactly 1, unlike the baseline flag, where any non-zero number counts.
  db.exec(R"sql(
    INSERT INTO bills (id, label, category, default_amount, frequency, start_month, end_month, is_seasonal,
                       loan_is_amortized, loan_original_principal, loan_annual_rate, loan_term_months,
                       loan_origination_date, escalation_rate, is_auto_generated, auto_source_account_id,
                       pay_to_account_id, is_envelope)
      VALUES (2, 'Car', 'loans', 410, 'monthly', '2024-02-01', '2027-01-01', 1, 1, 20000, 0.0675, 60,
              '2022-06-15', 0.01, 1, 2, 2, 1);
    INSERT INTO bills (id, label, default_amount, start_month, is_active) VALUES (3, 'Gym', 40, '2024-01-01', 0);
    INSERT INTO bills (id, label, default_amount, start_month, is_active) VALUES (4, 'Odd', 40, '2024-01-01', 2);
  )sql");
  auto bills = read_bills(db.conn(), std::nullopt);
  ASSERT_TRUE(bills.has_value()) << bills.error().text();
  // The seeded bill 1 and the added bill 2 remain.
  ASSERT_EQ(bills->size(), 2u);
  EXPECT_EQ((*bills)[0].id, 1);
  const PlanBill& car = (*bills)[1];
  EXPECT_EQ(car.category, "loans");
  EXPECT_EQ(car.end_month, month(2027, 1));
  EXPECT_TRUE(car.is_seasonal);
  EXPECT_TRUE(car.loan_is_amortized);
  EXPECT_EQ(car.loan_original_principal, 20000.0);
  EXPECT_EQ(car.loan_annual_rate, 0.0675);
  EXPECT_EQ(car.loan_term_months, 60);
  // Compared with the full date: the 15th has to survive and not be cut to the first of the month.
  EXPECT_EQ(car.loan_origination_date, make_date(2022, 6, 15));
  EXPECT_TRUE(car.is_auto_generated);
  EXPECT_EQ(car.auto_source_account_id, 2);
  EXPECT_EQ(car.pay_to_account_id, 2);
  EXPECT_TRUE(car.is_envelope);
}

TEST(StoredDates, BadTextsFailTheLoadWithTheParsersMessageAndWhereTheTextIs) {
  // An empty end month fails while a NULL one loads. 2023-02-29 is well formed but 2023 is not a
  // leap year, so it is out of range; the trailing space shows that the whole text must be
  // consumed. Bills, streams and one-time items name the row and column in front of the parser's
  // message; completions pass the message on alone.
  struct Case {
    const char* sql;
    const char* want;
  } cases[] = {
      {"UPDATE bills SET end_month = '2024-13-01'", "bill 1 end_month: month parse: input is out of range"},
      {"UPDATE bills SET end_month = ''", "bill 1 end_month: month parse: premature end of input"},
      {"UPDATE bills SET end_month = NULL", "loaded"},
      {"UPDATE bills SET loan_origination_date = '2023-02-29'",
       "bill 1 loan_origination_date: month parse: input is out of range"},
      {"UPDATE income_streams SET end_month = '2024-05-01 '",
       "income_stream 1 end_month: month parse: trailing input"},
      {"UPDATE income_streams SET start_month = '2024/01/01'",
       "income_stream 1 start_month: month parse: input contains invalid characters"},
      {"INSERT INTO one_time_expenses (label, amount, planned_month) VALUES ('x', 1, '2024-05')",
       "one_time_expenses 1 planned_month: month parse: premature end of input"},
      {"INSERT INTO event_completions (event_type, event_id, month) VALUES ('bill', 1, 'May')",
       "month parse: input contains invalid characters"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    EXPECT_EQ(load_after(c.sql), c.want);
  }
}

TEST(RowsFirstThenDates, AClassErrorInALaterRowBeatsABadDateInAnEarlierOne) {
  // In each case the first row holds a bad date or kind and the second a value of the wrong
  // storage class, and the second one's error must win. This fails if reading stops at the first
  // conversion error. In the switches case the order is sure although the month is the sort key,
  // because SQLite sorts text before blobs.
  struct Case {
    const char* name;
    const char* sql;
    const char* want;
  } cases[] = {
      {"streams",
       "UPDATE income_streams SET start_month = '2024-13-01';"
       "INSERT INTO income_streams (id, scenario_id, label, amount, start_month) VALUES (2, 1, 'b', 'x', "
       "'2024-01-01')",
       "sqlite: Invalid column type Text at index: 3, name: amount"},
      {"bills",
       "UPDATE bills SET start_month = '2024-13-01';"
       "INSERT INTO bills (id, label, default_amount, start_month) VALUES (2, x'00', 1, '2024-01-01')",
       "sqlite: Invalid column type Blob at index: 1, name: label"},
      {"switches",
       "INSERT INTO scenario_switches (to_scenario_id, switch_month) VALUES (1, '2024-01-99');"
       "INSERT INTO scenario_switches (to_scenario_id, switch_month) VALUES (1, x'32')",
       "sqlite: Invalid column type Blob at index: 2, name: switch_month"},
      {"amount changes",
       "INSERT INTO amount_changes (item_type, item_id, effective_month, kind, value) VALUES "
       "('income', 1, '2024-01-01', 'set', NULL), ('income', 1, '2024-02-01', 'set', 'x')",
       "sqlite: Invalid column type Text at index: 3, name: value"},
      {"completions",
       "INSERT INTO event_completions (event_type, event_id, month) VALUES ('bill', 1, 'soon'), ('bill', "
       "2.5, "
       "'2024-01-01')",
       "sqlite: Invalid column type Real at index: 1, name: event_id"},
      {"one-time income",
       "INSERT INTO one_time_income (id, label, amount, planned_month) VALUES (1, 'a', 1, 'soon'), (2, 'b', "
       "'x', "
       "'2024-01-01')",
       "sqlite: Invalid column type Text at index: 2, name: amount"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(load_after(c.sql), c.want);
  }
}

// Among failures of conversion, the earliest row's is reported, and within a row the leftmost column's (for
// amount changes, the kind before the month).
TEST(RowsFirstThenDates, TheEarliestBadRowDecides) {
  const char* change_rows =
      "PRAGMA ignore_check_constraints = ON; INSERT INTO amount_changes (item_type, item_id, "
      "effective_month, "
      "kind, value) VALUES ";
  struct Case {
    const char* name;
    // Owns its text because some cases are joined at run time; a pointer into such a temporary
    // string would dangle once the table is built.
    std::string sql;
    const char* want;
  } cases[] = {
      {"a bad month before a bad kind",
       std::string(change_rows) + "('bill', 1, '2024-13-01', 'set', 1), ('bill', 2, '2024-01-01', "
                                  "'bump', 1)",
       "month parse: input is out of range"},
      {"a bad kind before a bad month",
       std::string(change_rows) + "('bill', 1, '2024-01-01', 'bump', 1), ('bill', 2, '2024-13-01', "
                                  "'set', 1)",
       "month parse: bill 1 2024-01-01: change 'bump' with value Some(1.0)"},
      {"start before end in one bill",
       "UPDATE bills SET start_month = '2024/01/01', end_month = '2024-13-01'",
       "bill 1 start_month: month parse: input contains invalid characters"},
      {"the first bill's end before the second's start",
       "UPDATE bills SET end_month = '2024-13-01';"
       "INSERT INTO bills (id, label, default_amount, start_month) VALUES (2, 'b', 1, '2024/01/01')",
       "bill 1 end_month: month parse: input is out of range"},
  };
  // In the change cases the query sorts by item id, so bill 1's failure comes before bill 2's
  // whichever kind of failure it is. The last case has a bad end in bill 1 and a bad start in bill
  // 2: the row counts before the column.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(load_after(c.sql), c.want);
  }
}

TEST(ReadAmountChanges, KindsValuesAndOrderPerItem) {
  PlanDb db;
  db.seed_small_plan();
  // Rows 1 and 2 are stored out of month order, and rows 1 and 4 share June, so the sort by month
  // and then by id is visible. Row 3 carries a value that its kind does not use. Bill 2 is
  // inactive, and bill 77 does not exist. The last insert belongs to sandbox 1 and must stay out
  // of reads made without a sandbox.
  db.exec(R"sql(
    INSERT INTO sandbox_sessions (id, label) VALUES (1, 'what if');
    INSERT INTO bills (id, label, default_amount, start_month, is_active) VALUES (2, 'Gym', 40, '2024-01-01', 0);
    INSERT INTO amount_changes (id, item_type, item_id, effective_month, kind, value, one_month) VALUES
      (1, 'bill', 1, '2024-06-01', 'set', 1300, 0),
      (2, 'bill', 1, '2024-03-01', 'percent', 5, 0),
      (3, 'bill', 1, '2024-09-01', 'ends', 10, 0),
      (4, 'bill', 1, '2024-06-01', 'resume', NULL, 1),
      (5, 'bill', 2, '2024-02-01', 'set', 45, 0),
      (6, 'bill', 77, '2024-02-01', 'set', 1, 0),
      (7, 'income', 1, '2024-04-01', 'set', 2600, 1);
    INSERT INTO amount_changes (item_type, item_id, effective_month, kind, value, sandbox_session_id)
      VALUES ('bill', 1, '2024-01-01', 'set', 999, 1);
  )sql");
  auto bills = read_amount_changes(db.conn(), "bill", std::nullopt);
  ASSERT_TRUE(bills.has_value()) << bills.error().text();
  using K = AmountChangeKind;
  // June holds set before resume because id 1 is lower than id 4. The 10 stored with 'ends' is
  // dropped, so its value is the default 0.0.
  const std::vector<AmountChange> want_bill_1 = {
      {month(2024, 3), K::kPercent, 5.0, false},
      {month(2024, 6), K::kSet, 1300.0, false},
      {month(2024, 6), K::kResume, 0.0, true},
      {month(2024, 9), K::kEnds, 0.0, false},
  };
  EXPECT_EQ(bills->at(1), want_bill_1);
  // An inactive bill's changes, and those of an id with no bill at all, are kept.
  EXPECT_EQ(bills->at(2), (std::vector<AmountChange>{{month(2024, 2), K::kSet, 45.0, false}}));
  EXPECT_EQ(bills->count(77), 1u);
  // Bills 1, 2 and 77. The income change has item id 1 as well and would be mixed into bill 1's
  // list if the item type were not filtered.
  EXPECT_EQ(bills->size(), 3u);

  auto income = read_amount_changes(db.conn(), "income", std::nullopt);
  ASSERT_TRUE(income.has_value());
  EXPECT_EQ(*income, (AmountChanges{{1, {{month(2024, 4), K::kSet, 2600.0, true}}}}));

  auto sandboxed = read_amount_changes(db.conn(), "bill", 1);
  ASSERT_TRUE(sandboxed.has_value());
  // The sandbox's January change sorts ahead of the live ones from March on, so finding it in
  // front shows that it was read and ordered by month.
  EXPECT_EQ(sandboxed->at(1).front(), (AmountChange{month(2024, 1), K::kSet, 999.0, false}));
}

TEST(ReadAmountChanges, RowsOutsideTheFourKindsFailWithTheirOwnText) {
  // 'set' and 'percent' need a value, 'bump' is unknown, and 'Set' fails because case matters. The
  // last two rows share the bad month 2024-13-01: without a value the kind error is reported with
  // the month quoted as stored, and with a value of 7 the kind passes and the month parser fails
  // instead.
  struct Case {
    const char* row;
    const char* want;
  } cases[] = {
      {"('bill', 1, '2024-03-01', 'set', NULL)",
       "month parse: bill 1 2024-03-01: change 'set' with value None"},
      {"('income', 12, '2024-03-01', 'percent', NULL)",
       "month parse: income 12 2024-03-01: change 'percent' with value None"},
      {"('bill', 1, '2024-03-01', 'bump', 150)",
       "month parse: bill 1 2024-03-01: change 'bump' with value Some(150.0)"},
      {"('bill', 1, '2024-03-01', 'Set', 0.00005)",
       "month parse: bill 1 2024-03-01: change 'Set' with value Some(5e-5)"},
      // the kind is checked before the month text is parsed
      {"('bill', 1, '2024-13-01', 'set', NULL)",
       "month parse: bill 1 2024-13-01: change 'set' with value None"},
      {"('bill', 1, '2024-13-01', 'set', 7)", "month parse: input is out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    // CHECK constraints are ignored here too, so that the rows reach the reader instead of being
    // refused on insert.
    EXPECT_EQ(
        load_after(std::string("PRAGMA ignore_check_constraints = ON; INSERT INTO amount_changes (item_type, "
                               "item_id, effective_month, kind, value) VALUES ") +
                   c.row),
        c.want);
  }
}

TEST(ReadAmountChanges, FilesWithoutTheTableReadTheOlderStores) {
  PlanDb db;
  db.seed_small_plan();
  // amount_changes is dropped before the first read, so the probe for it fails and the older
  // tables are used. Each of them gets rows that exercise one rule: a sandbox row for income, and
  // a terminator stored ahead of an earlier month for bills.
  db.exec(R"sql(
    DROP TRIGGER trg_ac_bill_deleted;
    DROP TRIGGER trg_ac_income_deleted;
    DROP TABLE amount_changes;
    INSERT INTO sandbox_sessions (id, label) VALUES (1, 'what if');
    INSERT INTO income_adjustments (income_stream_id, effective_month, new_amount) VALUES (1, '2024-05-01', 2600);
    INSERT INTO income_adjustments (income_stream_id, effective_month, new_amount, sandbox_session_id)
      VALUES (1, '2024-02-01', 1, 1);
    INSERT INTO bill_amount_schedule (bill_id, effective_month, amount, is_terminator) VALUES
      (1, '2024-04-01', 0, 1), (1, '2024-02-01', 1250, 0);
  )sql");
  using K = AmountChangeKind;
  auto income = read_amount_changes(db.conn(), "income", std::nullopt);
  ASSERT_TRUE(income.has_value()) << income.error().text();
  // The sandbox's February row is left out, and the live one becomes a set change with the
  // one-month flag off.
  EXPECT_EQ(*income, (AmountChanges{{1, {{month(2024, 5), K::kSet, 2600.0, false}}}}));
  auto bills = read_amount_changes(db.conn(), "bill", std::nullopt);
  ASSERT_TRUE(bills.has_value()) << bills.error().text();
  // February sorts ahead of April although it was inserted second. The terminator's stored 0 is
  // not taken as an amount: the row turns into a resume without a value.
  EXPECT_EQ(*bills,
            (AmountChanges{
                {1, {{month(2024, 2), K::kSet, 1250.0, false}, {month(2024, 4), K::kResume, 0.0, false}}}}));

  // Before the terminator flag every row is a set change. A new connection, as for any file: the probe of the
  // connection above is cached and would not see the column go.
  db.exec("ALTER TABLE bill_amount_schedule DROP COLUMN is_terminator");
  auto older = open_ro(db.path());
  ASSERT_TRUE(older.has_value());
  bills = read_amount_changes(*older, "bill", std::nullopt);
  ASSERT_TRUE(bills.has_value()) << bills.error().text();
  // The same April row now reads as set to 0.0, because without the flag column nothing marks it
  // as a terminator and its amount is taken as it stands.
  EXPECT_EQ(*bills,
            (AmountChanges{
                {1, {{month(2024, 2), K::kSet, 1250.0, false}, {month(2024, 4), K::kSet, 0.0, false}}}}));
}

TEST(ReadScenarioSwitches, AbsentFromAndAscendingMonth) {
  PlanDb db;
  // The later switch is inserted first, so the expected order can only come from the sort by
  // month. The NULL origin has to come back as absent, not as scenario 0.
  db.exec(R"sql(
    INSERT INTO scenarios (id, name) VALUES (2, 'New job');
    INSERT INTO scenario_switches (from_scenario_id, to_scenario_id, switch_month) VALUES (1, 2, '2025-01-01');
    INSERT INTO scenario_switches (from_scenario_id, to_scenario_id, switch_month) VALUES (NULL, 1, '2024-07-01');
  )sql");
  auto switches = read_scenario_switches(db.conn(), std::nullopt);
  ASSERT_TRUE(switches.has_value()) << switches.error().text();
  EXPECT_EQ(*switches,
            (std::vector<ScenarioSwitch>{{std::nullopt, 1, month(2024, 7)}, {1, 2, month(2025, 1)}}));
}

TEST(ReadMonthlyOverrides, EveryBillsRowsActiveOrNot) {
  PlanDb db;
  db.seed_small_plan();
  // Month 12 is inserted before month 1, but the inner map is keyed by number and compares equal
  // either way. Bill 2 is inactive and its override is still expected.
  db.exec(R"sql(
    INSERT INTO bills (id, label, default_amount, start_month, is_active) VALUES (2, 'Heat', 80, '2024-01-01', 0);
    INSERT INTO monthly_overrides (bill_id, month_number, amount) VALUES (1, 12, 1500), (1, 1, 1400), (2, 7, 10);
  )sql");
  auto overrides = read_monthly_overrides(db.conn());
  ASSERT_TRUE(overrides.has_value()) << overrides.error().text();
  EXPECT_EQ(*overrides, (MonthlyOverrides{{1, {{1, 1400.0}, {12, 1500.0}}}, {2, {{7, 10.0}}}}));
}

TEST(ReadCompletions, EveryRowAsAKey) {
  PlanDb db;
  // The reader takes the event types as plain text and does not look up the ids, so the rows need
  // no matching items to be read.
  db.exec(R"sql(
    INSERT INTO event_completions (event_type, event_id, month) VALUES
      ('bill', 1, '2024-05-01'), ('income', 11, '2024-05-01'), ('one_time_transfer', 3, '2024-06-01');
  )sql");
  auto completions = read_completions(db.conn());
  ASSERT_TRUE(completions.has_value()) << completions.error().text();
  EXPECT_EQ(*completions, (std::set<CompletionKey>{{"bill", 1, month(2024, 5)},
                                                   {"income", 11, month(2024, 5)},
                                                   {"one_time_transfer", 3, month(2024, 6)}}));
}

TEST(OneTimeReaders, FieldsOfEachKind) {
  PlanDb db;
  db.seed_small_plan();
  // The expense is stored without an account to show that the column is optional, and the transfer
  // uses two different accounts, so swapping from and to in the reader would be noticed.
  db.exec(R"sql(
    INSERT INTO one_time_income (id, label, amount, planned_month, deposit_account_id)
      VALUES (3, 'Bonus', 1000, '2024-12-01', 1);
    INSERT INTO one_time_expenses (id, label, amount, planned_month) VALUES (4, 'Tires', 600, '2024-10-01');
    INSERT INTO one_time_transfers (id, label, amount, planned_month, from_account_id, to_account_id)
      VALUES (5, 'Pay down', 200, '2024-08-01', 1, 2);
  )sql");
  auto income = read_one_time_income(db.conn(), std::nullopt);
  auto expenses = read_one_time_expenses(db.conn(), std::nullopt);
  auto transfers = read_one_time_transfers(db.conn(), std::nullopt);
  // Checked before the values are dereferenced below; a failed read stops the test here.
  ASSERT_TRUE(income.has_value() && expenses.has_value() && transfers.has_value());
  EXPECT_EQ(*income, (std::vector<OneTimeIncome>{{3, "Bonus", 1000.0, month(2024, 12), 1}}));
  EXPECT_EQ(*expenses, (std::vector<OneTimeExpense>{{4, "Tires", 600.0, month(2024, 10), std::nullopt}}));
  EXPECT_EQ(*transfers, (std::vector<OneTimeTransfer>{{5, "Pay down", 200.0, month(2024, 8), 1, 2}}));
}

TEST(ReadDefaultAccount, FirstSettingsRowByIdOrAbsent) {
  PlanDb db;
  db.seed_small_plan();
  auto read = [&] {
    auto id = read_default_account(db.conn());
    EXPECT_TRUE(id.has_value());
    // A failed read gives -1, which differs from the absent result that some of the checks below
    // expect, so an error cannot pass for an empty setting.
    return id.value_or(-1);
  };
  // The seeded settings row exists, but its default account is NULL.
  EXPECT_EQ(read(), std::nullopt);
  // Row 5 names account 1 and row 1 names account 2. The answer 2 shows that the lowest id
  // decides, not the row added last.
  db.exec(
      "INSERT INTO user_settings (id, projection_end_year, default_account_id) VALUES (5, 2060, 1);"
      "UPDATE user_settings SET default_account_id = 2 WHERE id = 1");
  EXPECT_EQ(read(), 2);
  db.exec("DELETE FROM user_settings");
  EXPECT_EQ(read(), std::nullopt);
  // A file without a settings row is still a valid plan: the whole load succeeds, not just this
  // reader.
  EXPECT_EQ(load_outcome(db), "loaded");
}

TEST(ReadSpendingTotals, OnlyEntriesStoredAsTheLoadMonthsText) {
  PlanDb db;
  db.seed_small_plan();
  // For bill 1 only the two entries of '2024-05-01' count, 20.25 + 4.75 = 25.0; the 100 on the
  // 15th and the 100 in April are left out. Bill 3's month lacks the leading zero, so the text
  // does not match and the bill is missing from the result instead of having a total of 0. Bill 2
  // is inactive but still summed.
  db.exec(R"sql(
    INSERT INTO bills (id, label, default_amount, start_month, is_active) VALUES (2, 'Food', 400, '2024-01-01', 0);
    INSERT INTO bills (id, label, default_amount, start_month) VALUES (3, 'Fun', 100, '2024-01-01');
    INSERT INTO spending_entries (bill_id, month, amount) VALUES
      (1, '2024-05-01', 20.25), (1, '2024-05-01', 4.75), (1, '2024-05-15', 100), (1, '2024-04-01', 100),
      (2, '2024-05-01', 12), (3, '2024-5-01', 50);
  )sql");
  // The load date is the 20th on purpose: it has to be brought to the first of the month before it
  // is compared with the stored texts.
  auto totals = read_spending_totals(db.conn(), make_date(2024, 5, 20));
  ASSERT_TRUE(totals.has_value()) << totals.error().text();
  EXPECT_EQ(*totals, (std::map<int64_t, double>{{1, 25.0}, {2, 12.0}}));
}

}  // namespace
}  // namespace qm
