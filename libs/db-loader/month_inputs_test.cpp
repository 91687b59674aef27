/*
 * Tests the month view's load on small databases built row by row: what it returns, which of two
 * faults it reports first, and whether the combined load gives the same plan as a separate plan
 * load. The tests seed a database, change it through its read-write connection, then load it
 * through a read-only one. Outcomes are compared as text, with "loaded" for success, so the
 * wording of an error is part of what is pinned.
 */
#include "db-loader/month_inputs.h"

#include <gtest/gtest.h>

#include "db-loader/plan_db_test_util.h"
#include "db-loader/plan_loader.h"

namespace qm {
namespace {

using testing::ids_of;
using testing::load_month_inputs;
using testing::load_plan;
using testing::month;
using testing::outcome_text;
using testing::PlanDb;

// Beside the small plan: a sandbox with rows of its own, an inactive and a locked bill, completions and
// spending of live, inactive and sandbox bills.
constexpr const char* kLiveAndSandboxRows = R"sql(
    INSERT INTO sandbox_sessions (id, label) VALUES (1, 'what if');
    INSERT INTO scenarios (id, name) VALUES (2, 'Other');
    INSERT INTO bills (id, label, default_amount, start_month, is_locked) VALUES (2, 'Phone', 60, '2024-01-01', 1);
    INSERT INTO bills (id, label, default_amount, start_month, is_active) VALUES (3, 'Gym', 40, '2024-01-01', 0);
    INSERT INTO bills (id, label, default_amount, start_month, sandbox_session_id)
      VALUES (4, 'Boat', 300, '2024-01-01', 1);
    INSERT INTO income_streams (id, scenario_id, label, amount, start_month, sandbox_session_id)
      VALUES (2, 1, 'Gig', 50, '2024-01-01', 1);
    INSERT INTO scenario_switches (to_scenario_id, switch_month) VALUES (2, '2025-01-01');
    INSERT INTO scenario_switches (to_scenario_id, switch_month, sandbox_session_id) VALUES (2, '2024-06-01', 1);
    INSERT INTO amount_changes (item_type, item_id, effective_month, kind, value, sandbox_session_id) VALUES
      ('bill', 3, '2024-03-01', 'set', 45, NULL), ('bill', 1, '2024-03-01', 'set', 1, 1),
      ('income', 1, '2024-03-01', 'set', 2, 1);
    INSERT INTO monthly_overrides (bill_id, month_number, amount) VALUES (3, 1, 35);
    INSERT INTO one_time_income (id, label, amount, planned_month) VALUES (1, 'live', 1, '2024-05-01');
    INSERT INTO one_time_income (id, label, amount, planned_month, sandbox_session_id)
      VALUES (2, 'sandbox', 1, '2024-05-01', 1);
    INSERT INTO one_time_expenses (id, label, amount, planned_month, sandbox_session_id)
      VALUES (1, 'sandbox', 1, '2024-05-01', 1);
    INSERT INTO one_time_transfers (id, label, amount, planned_month) VALUES (1, 'live', 1, '2024-05-01');
    INSERT INTO event_completions (id, event_type, event_id, month) VALUES
      (5, 'bill', 3, '2024-05-01'), (6, 'bill', 4, '2024-05-01'), (8, 'income', 11, '2024-04-01');
    INSERT INTO spending_entries (id, bill_id, month, amount, label) VALUES
      (9, 1, '2024-05-01', 9.5, NULL), (4, 1, '2024-05-01', 4.0, 'coffee'), (7, 1, '2024-05-01', 7.25, NULL),
      (5, 3, '2024-05-01', 1, NULL), (6, 4, '2024-05-15', 2, NULL);
  )sql";

// Live rows and sandbox or inactive rows share the same tables here, so a reader that lost its
// filter would show up as an extra id or a larger count in one of the lists below.
TEST(LoadMonthInputs, TheLivePlanWithCompletionIdsSpendingAndLocks) {
  PlanDb db;
  db.seed_small_plan();
  db.exec(kLiveAndSandboxRows);
  auto m = load_month_inputs(db.path());
  ASSERT_TRUE(m.has_value()) << m.error().text();

  // The small plan has three accounts; account 3 is inactive and drops out.
  EXPECT_EQ(m->accounts.size(), 2u);
  EXPECT_EQ(m->baseline_scenario_id, 1);
  // Two switches are stored. The one for June 2024 belongs to sandbox session 1, which leaves only
  // the live one for January 2025.
  ASSERT_EQ(m->scenario_switches.size(), 1u);
  EXPECT_EQ(m->scenario_switches[0].switch_month, month(2025, 1));
  EXPECT_EQ(ids_of(m->income_streams), std::vector<int64_t>{1});
  // The one income change stored belongs to the sandbox, so the map has no key at all, not a key
  // with an empty list.
  EXPECT_TRUE(m->income_changes.empty());
  EXPECT_EQ(ids_of(m->bills), (std::vector<int64_t>{1, 2}));
  // The lock map has the same bills as the list above: inactive bill 3 and sandbox bill 4 have no
  // entry. Bill 1 was inserted without is_locked and reads as unlocked.
  EXPECT_EQ(m->bill_locks, (std::map<int64_t, bool>{{1, false}, {2, true}}));
  // The inactive bill 3 is not listed, but its override and its change are kept.
  EXPECT_EQ(m->monthly_overrides, (MonthlyOverrides{{3, {{1, 35.0}}}}));
  // The size counts bills that have changes, not the changes. Bill 1's only change is a sandbox
  // one, so bill 3 is the single key.
  EXPECT_EQ(m->bill_changes.size(), 1u);
  EXPECT_EQ(m->bill_changes.at(3).at(0).value, 45.0);
  EXPECT_EQ(ids_of(m->one_time_income), std::vector<int64_t>{1});
  EXPECT_TRUE(m->one_time_expenses.empty());
  EXPECT_EQ(ids_of(m->one_time_transfers), std::vector<int64_t>{1});
  // Completions and spending of every bill, sandbox and inactive ones too.
  EXPECT_EQ(m->completion_ids, (std::map<CompletionKey, int64_t>{{{"bill", 3, month(2024, 5)}, 5},
                                                                 {{"bill", 4, month(2024, 5)}, 6},
                                                                 {{"income", 11, month(2024, 4)}, 8}}));
  using Key = std::pair<int64_t, Date>;
  // Entries 9, 4 and 7 are inserted in that order and must come back as 4, 7, 9. Bill 4's entry
  // stays under 15 May instead of moving to the first of the month, and a NULL label becomes an
  // empty optional.
  EXPECT_EQ(m->spending,
            (std::map<Key, std::vector<SpendingEntry>>{
                {{1, month(2024, 5)}, {{4, 4.0, "coffee"}, {7, 7.25, std::nullopt}, {9, 9.5, std::nullopt}}},
                {{3, month(2024, 5)}, {{5, 1.0, std::nullopt}}},
                {{4, make_date(2024, 5, 15)}, {{6, 2.0, std::nullopt}}}}));
}

// The month view reads in its own order and reads what the plan does not; each pair of faults tells the
// two orders apart.
TEST(LoadMonthInputs, ItsOwnReaderOrder) {
  // Month 13 has the right shape but is out of range, while the stream's slashes are invalid
  // characters. The two faults must give different texts, because the text is the only sign of
  // which reader failed first.
  const char* bad_switch =
      "INSERT INTO scenario_switches (to_scenario_id, switch_month) VALUES (1, '2024-13-01');";
  const char* bad_stream = "UPDATE income_streams SET start_month = '2024/01/01';";
  // Only the month view trips over this value. The plan load of the same database gets past the
  // bills and fails on the override instead.
  const char* null_lock = "UPDATE bills SET is_locked = NULL;";
  // Foreign keys off: a loosened bills table has no key for the override to reference.
  const char* bad_override =
      "PRAGMA foreign_keys = OFF; INSERT INTO monthly_overrides (bill_id, month_number, amount) VALUES (1, "
      "2, 'x');"
      "PRAGMA foreign_keys = ON;";
  // "May" fails on its characters and the transfer's "2024-05" on its missing day, so these two
  // faults can be told apart as well.
  const char* bad_completion =
      "INSERT INTO event_completions (event_type, event_id, month) VALUES ('bill', 1, 'May');";
  const char* bad_one_time =
      "INSERT INTO one_time_transfers (label, amount, planned_month) VALUES ('t', 1, '2024-05');";
  // The month view turns the date of each entry into part of a map key, so a date without a day
  // fails the load. The plan still loads with this row present.
  const char* short_spending =
      "INSERT INTO spending_entries (bill_id, month, amount) VALUES (1, '2024-05', 1);";
  // Each case gives the outcome of both loads for the same faults. In the first one the month view
  // stops at the switch and the plan at the stream, because the plan reads streams before
  // switches.
  struct Case {
    const char* name;
    bool loosen_bills;
    std::vector<const char*> faults;
    std::string month_view;
    std::string plan;
  } cases[] = {
      {"switches before streams",
       false,
       {bad_switch, bad_stream},
       "month parse: input is out of range",
       "income_stream 1 start_month: month parse: input contains invalid characters"},
      {"locks after bills, before overrides",
       true,
       {null_lock, bad_override},
       "sqlite: Invalid column type Null at index: 1, name: is_locked",
       "sqlite: Invalid column type Text at index: 2, name: amount"},
      {"completions after the one-time items",
       false,
       {bad_completion, bad_one_time},
       "one_time_transfers 1 planned_month: month parse: premature end of input",
       "month parse: input contains invalid characters"},
      {"each spending entry's month is parsed",
       false,
       {short_spending},
       "month parse: premature end of input",
       "loaded"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new database for each case keeps one case's faults out of the next.
    PlanDb db;
    db.seed_small_plan();
    // Loosening comes after the seeding, since the rebuilt table copies the rows present at that
    // moment, and before the faults, since the NULL lock needs the constraint gone.
    if (c.loosen_bills) db.loosen("bills");
    for (const char* fault : c.faults) db.exec(fault);
    // All faults are in place before either load runs, so a difference between the two results
    // comes from the readers and not from the data.
    auto view = load_month_inputs(db.path());
    auto plan = load_plan(db.path(), month(2024, 5), std::nullopt);
    EXPECT_EQ(outcome_text(view), c.month_view);
    EXPECT_EQ(outcome_text(plan), c.plan);
  }
}

// Each statement is the only fault in its database, so the order of the readers plays no part. The
// cases cover a missing baseline, values that do not parse or have the wrong type, and a missing
// column or table. The spending entry dated 15 May is the one case that must load: a day other
// than the first is accepted.
TEST(LoadMonthInputs, FailuresOfItsOwnRows) {
  struct Case {
    const char* sql;
    const char* want;
  } cases[] = {
      {"UPDATE scenarios SET is_baseline = 0",
       "no baseline scenario found (set is_baseline = 1 on one scenario)"},
      {"INSERT INTO event_completions (event_type, event_id, month) VALUES ('bill', 1, '2024-13-01')",
       "month parse: input is out of range"},
      {"INSERT INTO spending_entries (bill_id, month, amount) VALUES (1, '2024-05-15', 1)", "loaded"},
      {"INSERT INTO spending_entries (bill_id, month, amount) VALUES (1, '2024-05-01', 'some')",
       "sqlite: Invalid column type Text at index: 3, name: amount"},
      {"ALTER TABLE bills DROP COLUMN is_locked", "sqlite: no such column: is_locked"},
      {"DROP TABLE spending_entries", "sqlite: no such table: spending_entries"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    PlanDb db;
    db.seed_small_plan();
    db.exec(c.sql);
    EXPECT_EQ(outcome_text(load_month_inputs(db.path())), c.want);
  }
}

// The plan taken from the month inputs' rows is the plan a load of its own reads, sandbox rows left out.
TEST(ReadMonthInputsAndPlan, ThePlanIsTheLivePlanReadPlanReads) {
  PlanDb db;
  db.seed_small_plan();
  db.exec(kLiveAndSandboxRows);
  // These rows have no sandbox id, so they are live and give the comparison a bill change, an
  // income change and a default account, which only the plan's own reader fetches.
  db.exec(R"sql(
    INSERT INTO amount_changes (item_type, item_id, effective_month, kind, value) VALUES
      ('bill', 1, '2024-03-01', 'set', 1250), ('income', 1, '2024-06-01', 'percent', 3);
    UPDATE user_settings SET default_account_id = 1;
  )sql");
  auto conn = open_ro(db.path());
  ASSERT_TRUE(conn.has_value()) << conn.error().text();
  MonthInputsAndPlan loaded = read_month_inputs_and_plan(*conn, month(2024, 5));
  // Both results are used after the connection is closed, so they must own their data and not
  // point into statement rows.
  conn->close();
  ASSERT_TRUE(loaded.inputs.has_value()) << loaded.inputs.error().text();
  ASSERT_TRUE(loaded.plan.has_value()) << loaded.plan.error().text();
  // Taking the plan from the same rows must leave the month inputs as a separate load returns
  // them.
  EXPECT_EQ(*loaded.inputs, *load_month_inputs(db.path()));

  auto alone = load_plan(db.path(), month(2024, 5), std::nullopt);
  ASSERT_TRUE(alone.has_value()) << alone.error().text();
  EXPECT_EQ(loaded.plan->scenarios.size(), 2u);
  // Completions 5, 6 and 8 all count, although 6 belongs to a sandbox bill: completions are not
  // filtered by session.
  EXPECT_EQ(loaded.plan->completions.size(), 3u);
  EXPECT_EQ(loaded.plan->default_account_id, std::optional<int64_t>(1));
  // Bill 1 sums to 4.0 + 7.25 + 9.5 = 20.75. Inactive bill 3 is still counted, while bill 4's
  // entry is dated 15 May and so does not match the load month, 1 May.
  EXPECT_EQ(loaded.plan->spending_totals, (std::map<int64_t, double>{{1, 20.75}, {3, 1.0}}));
  EXPECT_TRUE(*loaded.plan == *alone);
}

// A fault in the rows both read belongs to the month inputs; one in the plan's own two readers to the plan,
// with the text its own load gives.
TEST(ReadMonthInputsAndPlan, EachFailureBelongsToTheLoadThatReadsIt) {
  // The bill fault must appear in both results with the same text. The settings fault must leave
  // the month inputs loaded, so a failure in the plan's own readers does not cost the caller the
  // other half.
  struct Case {
    const char* sql;
    std::string inputs;
    std::string plan;
  } cases[] = {
      {"UPDATE bills SET start_month = '2024/01/01'",
       "bill 1 start_month: month parse: input contains invalid characters",
       "bill 1 start_month: month parse: input contains invalid characters"},
      {"PRAGMA foreign_keys = OFF; UPDATE user_settings SET default_account_id = 'first'", "loaded",
       "sqlite: Invalid column type Text at index: 0, name: default_account_id"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    PlanDb db;
    db.seed_small_plan();
    // The rebuilt table has no constraints to refuse the text stored in default_account_id. As
    // 'first' does not look like a number, SQLite keeps it as text and the reader sees the wrong
    // type.
    db.loosen("user_settings");
    db.exec(c.sql);
    auto conn = open_ro(db.path());
    ASSERT_TRUE(conn.has_value()) << conn.error().text();
    MonthInputsAndPlan loaded = read_month_inputs_and_plan(*conn, month(2024, 5));
    conn->close();
    EXPECT_EQ(outcome_text(loaded.inputs), c.inputs);
    EXPECT_EQ(outcome_text(loaded.plan), c.plan);
    // Runs only where the inputs loaded, that is, where the failure came from a reader that
    // belongs to the plan alone.
    if (c.inputs == "loaded") {
      EXPECT_EQ(outcome_text(load_plan(db.path(), month(2024, 5), std::nullopt)), c.plan);
    }
  }
}

}  // namespace
}  // namespace qm
