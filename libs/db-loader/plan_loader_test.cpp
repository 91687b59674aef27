/*
 * Tests the plan load: the parts it fills, how a sandbox session changes the result, which
 * reader's error wins, and how it behaves on a connection the caller already uses. Most tests seed
 * a database, change rows and load it through a read-only connection opened for that one load. The
 * last two call read_plan directly, because open transactions and the statement cache belong to a
 * connection.
 */
#include "db-loader/plan_loader.h"

#include <gtest/gtest.h>

#include "db-loader/plan_db_test_util.h"

namespace qm {
namespace {

using testing::ids_of;
using testing::load_plan;
using testing::month;
using testing::outcome_text;
using testing::PlanDb;

TEST(LoadPlan, ReadsEveryPartOfASmallPlan) {
  PlanDb db;
  db.seed_small_plan();
  // Fills tables that the small plan leaves empty. The spending entry is dated 1 May 2024 to match
  // the load month used below.
  db.exec(R"sql(
    INSERT INTO monthly_overrides (bill_id, month_number, amount) VALUES (1, 12, 1500);
    INSERT INTO amount_changes (item_type, item_id, effective_month, kind, value) VALUES
      ('bill', 1, '2024-06-01', 'set', 1300), ('income', 1, '2024-07-01', 'percent', 3);
    INSERT INTO event_completions (event_type, event_id, month) VALUES ('bill', 1, '2024-05-01');
    INSERT INTO one_time_income (label, amount, planned_month) VALUES ('Gift', 50, '2024-08-01');
    INSERT INTO spending_entries (bill_id, month, amount) VALUES (1, '2024-05-01', 30);
    UPDATE user_settings SET default_account_id = 1;
  )sql");
  auto plan = load_plan(db.path(), month(2024, 5), std::nullopt);
  ASSERT_TRUE(plan.has_value()) << plan.error().text();
  // Account 3 is inactive, so two of the three seeded accounts remain.
  EXPECT_EQ(plan->accounts.size(), 2u);
  // The seeding inserts no scenario; number 1 and its name come with the fresh database.
  EXPECT_EQ(plan->scenarios.at(1).name, "Current");
  EXPECT_EQ(plan->baseline_scenario_id, 1);
  EXPECT_EQ(ids_of(plan->income_streams), std::vector<int64_t>{1});
  EXPECT_EQ(plan->income_changes.at(1).at(0).kind, AmountChangeKind::kPercent);
  EXPECT_EQ(ids_of(plan->bills), std::vector<int64_t>{1});
  // Overrides are keyed by bill and then by month number, without a year: 12 is December.
  EXPECT_EQ(plan->monthly_overrides.at(1).at(12), 1500.0);
  EXPECT_EQ(plan->bill_changes.at(1).at(0).value, 1300.0);
  EXPECT_TRUE(plan->completions.contains(CompletionKey{"bill", 1, month(2024, 5)}));
  EXPECT_EQ(plan->one_time_income.size(), 1u);
  EXPECT_EQ(plan->default_account_id, 1);
  EXPECT_EQ(plan->spending_totals, (std::map<int64_t, double>{{1, 30.0}}));
}

// Sessions 1 and 2 both have rows, so the load for session 1 must add its own rows and also leave
// out those of session 2.
TEST(LoadPlan, ASandboxAddsItsOwnRowsBesideTheLiveOnes) {
  PlanDb db;
  db.seed_small_plan();
  db.exec(R"sql(
    INSERT INTO sandbox_sessions (id, label) VALUES (1, 'one'), (2, 'two');
    INSERT INTO income_streams (id, scenario_id, label, amount, start_month, sandbox_session_id) VALUES
      (2, 1, 'sb1', 10, '2024-01-01', 1), (3, 1, 'live', 10, '2024-01-01', NULL),
      (4, 1, 'sb2', 10, '2024-01-01', 2);
    INSERT INTO bills (id, label, default_amount, start_month, sandbox_session_id) VALUES
      (2, 'sb2', 1, '2024-01-01', 2), (3, 'sb1', 1, '2024-01-01', 1);
    INSERT INTO amount_changes (item_type, item_id, effective_month, kind, value, sandbox_session_id) VALUES
      ('bill', 1, '2024-06-01', 'set', 1300, NULL), ('bill', 1, '2024-07-01', 'set', 1350, 1),
      ('bill', 1, '2024-08-01', 'set', 1400, 2), ('income', 1, '2024-03-01', 'set', 100, 1);
    INSERT INTO scenario_switches (to_scenario_id, switch_month, sandbox_session_id) VALUES
      (1, '2025-01-01', NULL), (1, '2024-09-01', 1);
    INSERT INTO one_time_income (id, label, amount, planned_month, sandbox_session_id) VALUES
      (1, 'sb1', 1, '2024-05-01', 1), (2, 'live', 1, '2024-05-01', NULL);
    INSERT INTO one_time_expenses (id, label, amount, planned_month, sandbox_session_id) VALUES
      (1, 'live', 1, '2024-05-01', NULL), (2, 'sb2', 1, '2024-05-01', 2);
    INSERT INTO one_time_transfers (id, label, amount, planned_month, sandbox_session_id) VALUES
      (1, 'sb1', 1, '2024-05-01', 1);
  )sql");
  // The same file is loaded with no session, with session 1 and with an id that has no session
  // row.
  auto live = load_plan(db.path(), month(2024, 5), std::nullopt);
  auto one = load_plan(db.path(), month(2024, 5), 1);
  auto unknown = load_plan(db.path(), month(2024, 5), 99);
  ASSERT_TRUE(live.has_value() && one.has_value() && unknown.has_value());

  EXPECT_EQ(ids_of(live->income_streams), (std::vector<int64_t>{1, 3}));
  EXPECT_EQ(ids_of(live->bills), (std::vector<int64_t>{1}));
  // Bill 1 has three stored changes: a live one, one of session 1 and one of session 2. The live
  // load keeps one and the load for session 1 keeps two.
  EXPECT_EQ(live->bill_changes.at(1).size(), 1u);
  EXPECT_TRUE(live->income_changes.empty());
  EXPECT_EQ(live->scenario_switches.size(), 1u);
  EXPECT_EQ(ids_of(live->one_time_income), (std::vector<int64_t>{2}));
  EXPECT_EQ(ids_of(live->one_time_expenses), (std::vector<int64_t>{1}));
  EXPECT_TRUE(live->one_time_transfers.empty());

  EXPECT_EQ(ids_of(one->income_streams), (std::vector<int64_t>{1, 2, 3}));
  EXPECT_EQ(ids_of(one->bills), (std::vector<int64_t>{1, 3}));
  EXPECT_EQ(one->bill_changes.at(1).size(), 2u);
  // The live change of June to 1300 comes first, then the session's change of July to 1350.
  EXPECT_EQ(one->bill_changes.at(1).at(1).value, 1350.0);
  EXPECT_EQ(one->income_changes.at(1).size(), 1u);
  // The session's switch was inserted second but is listed first, since September 2024 comes
  // before the live switch in January 2025. The list follows the month, not the order of
  // insertion.
  EXPECT_EQ(one->scenario_switches.at(0).switch_month, month(2024, 9));
  EXPECT_EQ(ids_of(one->one_time_income), (std::vector<int64_t>{1, 2}));
  EXPECT_EQ(ids_of(one->one_time_expenses), (std::vector<int64_t>{1}));
  EXPECT_EQ(ids_of(one->one_time_transfers), (std::vector<int64_t>{1}));
  // Accounts are read without a session, so a sandbox leaves them as they are.
  EXPECT_EQ(one->accounts, live->accounts);

  // No such session: exactly the live plan.
  EXPECT_TRUE(*unknown == *live);
}

// The readers run in a fixed order and the first one that fails decides the error.
TEST(LoadPlan, TheFirstFailingReaderWins) {
  // The text 'x' cannot be converted to a number, so SQLite stores it as text even in a numeric
  // column and the reader meets the wrong type.
  const char* bad_account = "UPDATE accounts SET current_balance = 'x' WHERE id = 1;";
  const char* no_baseline = "UPDATE scenarios SET is_baseline = 0;";
  const char* bad_stream = "UPDATE income_streams SET start_month = '2024/01/01';";
  // The value is left out and stays NULL, which a 'set' change cannot do without. The percent
  // change for the bill below fails by the same rule.
  const char* bad_income_change =
      "INSERT INTO amount_changes (item_type, item_id, effective_month, kind) VALUES ('income', 1, "
      "'2024-01-01', "
      "'set');";
  const char* bad_switch =
      "INSERT INTO scenario_switches (to_scenario_id, switch_month) VALUES (1, '2024-13-01');";
  // A blob is stored as it is, whatever the column's declared type, so the label reader finds a
  // blob where it needs text.
  const char* bad_bill = "UPDATE bills SET label = x'00';";
  const char* bad_override =
      "INSERT INTO monthly_overrides (bill_id, month_number, amount) VALUES (1, 2, 'x');";
  const char* bad_bill_change =
      "INSERT INTO amount_changes (item_type, item_id, effective_month, kind) VALUES ('bill', 1, "
      "'2024-01-01', "
      "'percent');";
  const char* bad_completion =
      "INSERT INTO event_completions (event_type, event_id, month) VALUES ('bill', 1, '');";
  // Foreign keys are off because 'x' names no bill. The entry is dated in the load month so that
  // the spending totals pick it up.
  const char* bad_spending =
      "PRAGMA foreign_keys = OFF; INSERT INTO spending_entries (bill_id, month, amount) VALUES ('x', "
      "'2024-05-01', "
      "1); PRAGMA foreign_keys = ON;";
  // Where a case has several faults, the later reader's fault is put in first, so the expected
  // error cannot come from the order of insertion. The cases form a chain: accounts before
  // baseline, baseline before streams, and so on down to completions before spending totals.
  struct Case {
    std::vector<const char*> faults;
    std::string want;
  } cases[] = {
      {{no_baseline, bad_account}, "sqlite: Invalid column type Text at index: 3, name: current_balance"},
      {{bad_stream, no_baseline}, "no baseline scenario found (set is_baseline = 1 on one scenario)"},
      {{bad_switch, bad_income_change, bad_stream},
       "income_stream 1 start_month: month parse: input contains invalid characters"},
      {{bad_switch, bad_income_change}, "month parse: income 1 2024-01-01: change 'set' with value None"},
      {{bad_bill, bad_switch}, "month parse: input is out of range"},
      {{bad_override, bad_bill}, "sqlite: Invalid column type Blob at index: 1, name: label"},
      {{bad_bill_change, bad_override}, "sqlite: Invalid column type Text at index: 2, name: amount"},
      {{bad_completion, bad_bill_change}, "month parse: bill 1 2024-01-01: change 'percent' with value None"},
      {{bad_spending, bad_completion}, "month parse: premature end of input"},
      {{bad_spending}, "sqlite: Invalid column type Text at index: 0, name: bill_id"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    PlanDb db;
    db.seed_small_plan();
    for (const char* fault : c.faults) db.exec(fault);
    auto plan = load_plan(db.path(), month(2024, 5), std::nullopt);
    // Stops here on a load that succeeded, as error() may be called only on a failed result.
    ASSERT_FALSE(plan.has_value());
    EXPECT_EQ(plan.error().text(), c.want);
  }
}

TEST(ReadPlan, SeesTheCallersOpenTransactionAndLeavesItOpen) {
  PlanDb db;
  db.seed_small_plan();
  // Uses the read-write connection of the fixture, since a row that is not yet committed is
  // visible only to the connection that wrote it.
  db::Connection& conn = db.conn();
  db.exec(
      "BEGIN IMMEDIATE; INSERT INTO bills (id, label, default_amount, start_month) "
      "VALUES (2, 'Fresh', 5, '2024-01-01')");
  auto inside = read_plan(conn, month(2024, 5), std::nullopt);
  ASSERT_TRUE(inside.has_value()) << inside.error().text();
  EXPECT_EQ(ids_of(inside->bills), (std::vector<int64_t>{1, 2}));
  // The transaction is still open, so the read neither committed it nor rolled it back.
  EXPECT_TRUE(conn.in_transaction());
  // Takes back bill 2, so the next read must list bill 1 alone; it also runs outside a transaction
  // and must not leave one open.
  db.exec("ROLLBACK");

  auto after = read_plan(conn, month(2024, 5), std::nullopt);
  ASSERT_TRUE(after.has_value()) << after.error().text();
  EXPECT_EQ(ids_of(after->bills), (std::vector<int64_t>{1}));
  EXPECT_FALSE(conn.in_transaction());
}

TEST(ReadPlan, CompilesEachStatementTextOnceThroughTheCache) {
  PlanDb db;
  db.seed_small_plan();
  auto conn = open_ro(db.path());
  ASSERT_TRUE(conn.has_value());
  // The test compares against this starting count, so statements compiled while opening the
  // connection do not matter.
  const int64_t before = conn->cache_compiles();
  ASSERT_TRUE(read_plan(*conn, month(2024, 5), std::nullopt).has_value());
  // Sixteen distinct texts: the amount-change query and its probe serve income and bills alike.
  EXPECT_EQ(conn->cache_compiles() - before, 16);
  // The second load passes a session id where the first passed none, and still compiles nothing
  // new. The statement texts must therefore be the same with and without a sandbox; building the
  // id into the SQL would raise the count.
  ASSERT_TRUE(read_plan(*conn, month(2024, 5), 3).has_value());
  EXPECT_EQ(conn->cache_compiles() - before, 16);
}

}  // namespace
}  // namespace qm
