/*
 * Checks the functions that write and read bill rows in amount_changes, on a real SQLite
 * connection. Tests seed rows in a short text form, call one or more functions on conn, and
 * compare the answer and the remaining rows with expected text. Literal ids such as 1 and 2 rest
 * on the order in which a test inserts its rows. The table-driven tests run their cases against
 * one database, so they empty amount_changes before each case. Several tests also add a second
 * bill or a sandbox row that the call must leave alone or treat separately.
 */
#include "db-writer/bills/bill_schedule.h"

#include <gtest/gtest.h>

#include "core/json.h"

#include <string>
#include <vector>

#include "db-writer/base/writer_test_fixture.h"

namespace qm {
namespace {

using testing::WriterTest;

using Rows = std::vector<std::string>;

class BillScheduleTest : public WriterTest {
 protected:
  // Rows go in one by one in list order, so that order decides their ids. A row reads month, kind,
  // value, source and an optional "once" for a one-month row, with "-" for no value: "2026-06 set
  // 80.0 statement once".
  void put_all(int64_t bill_id, const Rows& rows) {
    for (const auto& row : rows) put_change(bill_id, row);
  }
};

// A bill has one permanent slot per month. Adding to a filled slot updates row 1 in place: its id
// and created_at survive, while amount, label and source are overwritten.
TEST_F(BillScheduleTest, AddingAtAMonthAgainTakesTheRowOver) {
  const int64_t bill = add_bill();
  // The day is dropped: "2026-03-14" is stored as "2026-03-01", which is why the later "2026-03"
  // hits the same row.
  auto first = add_bill_schedule_entry(conn, {bill, "2026-03-14", 120.0, "raise"});
  ASSERT_TRUE(first.has_value()) << first.error().text();
  EXPECT_EQ(dump_json(*first),
            R"({"amount":120.0,"bill_id":1,"created_at":")" + utc_today() +
                R"(","effective_month":"2026-03-01","id":1,"label":"raise","one_month":0})");
  put_change(bill, "2026-04 set 1.0 user");
  // Marks the two columns the next call treats differently: created_at must stay 2000-01-01, and
  // the source must turn from prune back to user.
  sql("UPDATE amount_changes SET created_at = '2000-01-01', source = 'prune' WHERE id = 1");

  auto second = add_bill_schedule_entry(conn, {bill, "2026-03", 130.0, "second"});
  ASSERT_TRUE(second.has_value()) << second.error().text();
  EXPECT_EQ(dump_json(*second), R"({"amount":130.0,"bill_id":1,"created_at":"2000-01-01",)"
                                R"("effective_month":"2026-03-01","id":1,"label":"second","one_month":0})");
  // A 'set' holds only until the next permanent row: later rows stay as they were.
  EXPECT_EQ(schedule(bill), (Rows{"2026-03 set 130.0 user", "2026-04 set 1.0 user"}));
  // The function ends the transaction it opened, so the connection is free for the next writer.
  EXPECT_FALSE(conn.in_transaction());
}

// An absent amount chooses the kind: the row becomes a resume with neither value nor label, even
// though a label was passed.
TEST_F(BillScheduleTest, EntryWithoutAmountIsAResumeWithoutLabel) {
  const int64_t bill = add_bill();
  put_change(bill, "2026-05 set 50.0 statement");
  auto record = add_bill_schedule_entry(conn, {bill, "2026-05", std::nullopt, "ignored"});
  ASSERT_TRUE(record.has_value()) << record.error().text();
  EXPECT_TRUE((*record)["amount"].is_null());
  EXPECT_TRUE((*record)["label"].is_null());
  // One row in the result shows that the statement's set was converted in place; a second insert
  // would have left two.
  EXPECT_EQ(rows("SELECT kind, value, label, source FROM amount_changes"), Rows{"resume|NULL|NULL|user"});
}

// Permanent and one-month rows of the same month are separate slots. The once row has id 1, the
// permanent 100.0 gets a new row beside it, and the one-month write then finds id 1 again and
// turns 80.0 statement into 95.0 user.
TEST_F(BillScheduleTest, OneMonthAmountIsARowOfItsOwnAndTakesOverTheStatementsRow) {
  const int64_t bill = add_bill();
  put_change(bill, "2026-05 set 80.0 statement once");
  ASSERT_TRUE(add_bill_schedule_entry(conn, {bill, "2026-05", 100.0, std::nullopt}).has_value());
  // The leading blank and the day are both accepted; the month is normalized to 2026-05 before the
  // slot is looked up.
  auto record = set_one_month_amount(conn, {bill, " 2026-05-20", 95.0, "dentist"});
  ASSERT_TRUE(record.has_value()) << record.error().text();
  EXPECT_EQ((*record)["id"], 1);
  EXPECT_EQ((*record)["one_month"], 1);
  EXPECT_EQ((*record)["amount"], 95.0);
  EXPECT_EQ(schedule(bill), (Rows{"2026-05 set 100.0 user", "2026-05 set 95.0 user once"}));
}

// No bill 42 was added, yet the entry is stored: this writer does not check the parent, unlike
// upsert_monthly_override, which refuses an unknown bill.
TEST_F(BillScheduleTest, EntriesNeedNoBillRow) {
  auto record = add_bill_schedule_entry(conn, {42, "2026-05", 10.0, std::nullopt});
  ASSERT_TRUE(record.has_value()) << record.error().text();
  EXPECT_EQ((*record)["bill_id"], 42);
}

// "2026-5" fails for its one-digit month and "2026-00" for its range. The existing May row is
// there so that the dump comparison has something to lose.
TEST_F(BillScheduleTest, BadMonthsChangeNothing) {
  const int64_t bill = add_bill();
  put_change(bill, "2026-05 set 80.0 user");
  const auto before = dump();
  auto entry = add_bill_schedule_entry(conn, {bill, "2026-5", 10.0, std::nullopt});
  ASSERT_FALSE(entry.has_value());
  EXPECT_EQ(entry.error().text(), "invalid: bad month: 2026-5");
  auto once = set_one_month_amount(conn, {bill, "2026-00", 10.0, std::nullopt});
  ASSERT_FALSE(once.has_value());
  EXPECT_EQ(once.error().text(), "invalid: bad month: 2026-00");
  EXPECT_EQ(dump(), before);
}

// The insert itself succeeds and only reading the row back fails, so the write must be undone
// although no SQL statement reported an error.
TEST_F(BillScheduleTest, FailedReadBackRollsTheWriteBack) {
  const int64_t bill = add_bill();
  // A created_at that is not text makes the answer unreadable.
  sql("CREATE TRIGGER spoil AFTER INSERT ON amount_changes BEGIN UPDATE amount_changes SET created_at = "
      "x'35' "
      "WHERE id = NEW.id; END");
  const auto before = dump();
  auto refused = add_bill_schedule_entry(conn, {bill, "2026-05", 10.0, std::nullopt});
  ASSERT_FALSE(refused.has_value());
  // The message names id 1 because the row had already been given that id before the rollback
  // removed it.
  EXPECT_EQ(refused.error().text(), "invalid: bill schedule entry 1 not found");
  EXPECT_FALSE(conn.in_transaction());
  EXPECT_EQ(dump(), before);
}

// The sandbox row matches bill, month and, for the prune removal, source as well, so only its
// sandbox id keeps it out of reach of the three calls.
TEST_F(BillScheduleTest, SandboxRowsAreNeitherWrittenNorCleared) {
  const int64_t bill = add_bill();
  const int64_t sandbox = add_sandbox();
  put_change(bill, "2026-06 set 7.0 prune", sandbox);
  ASSERT_TRUE(add_bill_schedule_entry(conn, {bill, "2026-06", 10.0, std::nullopt}).has_value());
  ASSERT_TRUE(clear_bill_schedule_from(conn, bill, "2026-01-01").has_value());
  ASSERT_TRUE(remove_prune_changes_from(conn, "2026-01-01").has_value());
  // The live June row added above is gone, and the sandbox row does not show here, since schedule
  // lists live rows only.
  EXPECT_EQ(schedule(bill), Rows{});
  EXPECT_EQ(rows("SELECT effective_month, value, source, sandbox_session_id FROM amount_changes"),
            Rows{"2026-06-01|7.0|prune|" + std::to_string(sandbox)});
}

// The lookup by id takes a bill's row whether or not it belongs to a sandbox, and needs no bills
// row for bill 3.
TEST_F(BillScheduleTest, GetEntryReadsBillRowsOfAnySandboxOnly) {
  const int64_t sandbox = add_sandbox();
  put_change(3, "2026-06 resume - system", sandbox);
  sql("INSERT INTO amount_changes (item_type, item_id, effective_month, kind, value) "
      "VALUES ('income', 3, '2026-06-01', 'set', 9.0)");
  auto sandboxed = get_bill_schedule_entry(conn, 1);
  ASSERT_TRUE(sandboxed.has_value()) << sandboxed.error().text();
  EXPECT_EQ(dump_json(*sandboxed),
            R"({"amount":null,"bill_id":3,"created_at":")" + utc_today() +
                R"(","effective_month":"2026-06-01","id":1,"label":null,"one_month":0})");
  // Id 2 exists but belongs to an income, and id 3 does not exist; both get the same answer.
  for (int64_t id : {2, 3}) {
    auto refused = get_bill_schedule_entry(conn, id);
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().text(), "invalid: bill schedule entry " + std::to_string(id) + " not found");
  }
}

// Clearing deletes the bill's live rows from the month on, one-month rows included. An earlier
// permanent set would then run on, so a system resume is written at the month to end it. In the
// first case the two June rows and the August resume go, March 100.0 would still act, and "2026-06
// resume - system" stops it. When the state is a resume or there is none, nothing is written.
TEST_F(BillScheduleTest, ClearingFromAMonthEndsTheAmountInForce) {
  struct Case {
    const char* name;
    Rows before;
    Rows after;
  } cases[] = {
      {"a set of March in force gets a system resume",
       {"2026-03 set 100.0 user", "2026-06 set 120.0 user", "2026-06 set 90.0 statement once",
        "2026-08 resume - user"},
       {"2026-03 set 100.0 user", "2026-06 resume - system"}},
      {"a set of any source is ended",
       {"2026-01 set 30.0 prune"},
       {"2026-01 set 30.0 prune", "2026-06 resume - system"}},
      {"a resume of April in force writes nothing",
       {"2026-03 set 100.0 user", "2026-04 resume - user", "2026-07 set 50.0 prune"},
       {"2026-03 set 100.0 user", "2026-04 resume - user"}},
      {"no rows", {}, {}},
      {"one-month rows before the month are no state",
       {"2026-05 set 70.0 user once"},
       {"2026-05 set 70.0 user once"}},
      {"percent rows are no state", {"2026-02 percent 5.0 user"}, {"2026-02 percent 5.0 user"}},
      {"a set at the month itself goes without a trace", {"2026-06 set 1.0 user"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sql("DELETE FROM amount_changes");
    put_all(1, c.before);
    // This row lies inside the cleared range, so it survives only because the deletion is limited
    // to bill 1.
    put_change(2, "2026-07 set 5.0 user");
    ASSERT_TRUE(clear_bill_schedule_from(conn, 1, "2026-06-01").has_value());
    EXPECT_EQ(schedule(1), c.after);
    EXPECT_EQ(schedule(2), Rows{"2026-07 set 5.0 user"});
  }
}

// Only prune rows from the month on are deleted, one-month rows included, and a resume is added
// only if the amount still in force is itself a prune set. In the first case June 90.0 and August
// 70.0 go, July 80.0 stays, and May 100.0 is ended at June. A bill whose only prune row is from
// January is still visited, so having no prune row in the range does not exempt it.
TEST_F(BillScheduleTest, RemovingTheStrategysRowsEndsOnlyItsOwnAmounts) {
  struct Case {
    const char* name;
    Rows before;
    Rows after;
  } cases[] = {
      {"prune rows from June go, a user set stays, the prune set of May is ended",
       {"2026-05 set 100.0 prune", "2026-06 set 90.0 prune", "2026-07 set 80.0 user",
        "2026-08 set 70.0 prune once"},
       {"2026-05 set 100.0 prune", "2026-06 resume - system", "2026-07 set 80.0 user"}},
      {"a user set of May in force is left to act",
       {"2026-05 set 100.0 user", "2026-06 set 90.0 prune"},
       {"2026-05 set 100.0 user"}},
      {"a January prune set alone is still ended",
       {"2026-01 set 50.0 prune"},
       {"2026-01 set 50.0 prune", "2026-06 resume - system"}},
      {"a statement set in force is left to act",
       {"2026-04 set 10.0 statement", "2026-07 set 5.0 prune"},
       {"2026-04 set 10.0 statement"}},
      {"a resume in force needs nothing",
       {"2026-03 resume - user", "2026-09 set 1.0 prune"},
       {"2026-03 resume - user"}},
      {"a bill without prune rows is not visited",
       {"2026-01 set 50.0 user", "2026-07 set 60.0 statement"},
       {"2026-01 set 50.0 user", "2026-07 set 60.0 statement"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sql("DELETE FROM amount_changes");
    put_all(1, c.before);
    // One call handles all bills: bill 2 loses its June row and has its February set ended in the
    // same run as bill 1.
    put_all(2, {"2026-02 set 20.0 prune", "2026-06 set 25.0 prune once"});
    ASSERT_TRUE(remove_prune_changes_from(conn, "2026-06-01").has_value());
    EXPECT_EQ(schedule(1), c.after);
    EXPECT_EQ(schedule(2), (Rows{"2026-02 set 20.0 prune", "2026-06 resume - system"}));
  }
}

// Four bills need one bill query and three statements each, 13 runs in all, but the SQL text is
// the same for every bill, so the connection's cache compiles only four statements.
TEST_F(BillScheduleTest, RemovingPruneRowsPreparesEachStatementOncePerConnection) {
  for (int64_t bill = 1; bill <= 4; ++bill)
    put_all(bill, {"2026-02 set 20.0 prune", "2026-07 set 25.0 prune"});
  // Taken after the seeding, so that nothing compiled for the inserts is counted.
  const int64_t compiled_before = conn.cache_compiles();
  ASSERT_TRUE(remove_prune_changes_from(conn, "2026-06-01").has_value());
  // The bill query, then per bill the deletion, the state and the resume.
  EXPECT_EQ(conn.cache_compiles() - compiled_before, 4);
  EXPECT_EQ(schedule(4), (Rows{"2026-02 set 20.0 prune", "2026-06 resume - system"}));
}

// Turns a state into one comparable string. A resume that wrongly kept a value gets a visible
// suffix, and a set without one prints "-", so neither can pass for the normal form.
std::string state_text(const std::optional<BillScheduleState>& state) {
  if (!state) return "none";
  if (state->is_resume) return "resume " + state->source + (state->value ? " with a value" : "");
  return "set " + (state->value ? json_real_text(*state->value) : std::string("-")) + " " + state->source;
}

// The state is the latest permanent set or resume at or before the month. Other kinds and
// one-month rows are passed over, so a March set stays in force behind a June one-month row.
TEST_F(BillScheduleTest, StateIsThePermanentSetOrResumeInForceAtTheMonth) {
  struct Case {
    const char* name;
    Rows rows;
    const char* want;
  } cases[] = {
      {"no rows", {}, "none"},
      {"an earlier set", {"2026-03 set 100.0 user"}, "set 100.0 user"},
      {"the month itself counts", {"2026-03 set 100.0 user", "2026-06 resume - user"}, "resume user"},
      {"later rows do not count", {"2026-03 set 100.0 prune", "2026-07 resume - user"}, "set 100.0 prune"},
      {"one-month rows do not count",
       {"2026-03 set 100.0 user", "2026-06 set 80.0 user once"},
       "set 100.0 user"},
      {"percent and ends rows do not count", {"2026-04 percent 5.0 user", "2026-05 ends - user"}, "none"},
      {"a set without a value", {"2026-02 set - statement"}, "set - statement"},
      {"a resume carries no value", {"2026-02 resume 3.0 system"}, "resume system"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sql("DELETE FROM amount_changes");
    put_all(1, c.rows);
    // A sandbox set in January that must be ignored: if it counted, the case without rows would
    // answer "set 1.0 user" instead of "none".
    put_change(1, "2026-01 set 1.0 user", add_sandbox());
    auto state = bill_schedule_state(conn, 1, "2026-06-01");
    // Two layers are unwrapped: the outer result says whether the query worked, the inner optional
    // whether any state is in force.
    ASSERT_TRUE(state.has_value()) << state.error().text();
    EXPECT_EQ(state_text(*state), c.want);
  }
}

// Unlike the state, this looks at the month alone and at sets alone. A one-month set wins over the
// permanent one, 80.0 over 100.0, but a one-month resume does not hide the permanent 100.0.
TEST_F(BillScheduleTest, ScheduledAmountIsTheSetAtExactlyTheMonth) {
  struct Case {
    const char* name;
    Rows rows;
    const char* want;
  } cases[] = {
      {"the one-month set first", {"2026-06 set 100.0 user", "2026-06 set 80.0 statement once"}, "80.0"},
      {"else the permanent set", {"2026-06 set 100.0 user", "2026-06 resume - user once"}, "100.0"},
      {"a resume is no amount", {"2026-06 resume - user"}, "none"},
      {"no look back", {"2026-05 set 100.0 user"}, "none"},
      {"a set without a value fails",
       {"2026-06 set - user"},
       "sqlite: Invalid column type Null at index: 0, name: value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sql("DELETE FROM amount_changes");
    put_all(1, c.rows);
    auto amount = scheduled_bill_amount(conn, 1, "2026-06-01");
    // A set with no value is an error and not "none", so want holds either the error text or the
    // amount.
    if (!amount) {
      EXPECT_EQ(amount.error().text(), c.want);
    } else {
      EXPECT_EQ(*amount ? json_real_text(**amount) : "none", c.want);
    }
  }
}

// bill_change_exists sees the permanent slot, whatever the kind, and delete_one_month_change the
// one-month slot. July has only a one-month row, so it does not exist for the first and is removed
// by the second.
TEST_F(BillScheduleTest, ExistsAndDeleteLookAtOneSlotOnly) {
  put_all(1, {"2026-06 resume - user", "2026-07 set 5.0 statement once", "2026-08 ends - user"});
  struct Case {
    const char* month;
    bool exists;
  } cases[] = {{"2026-06-01", true}, {"2026-07-01", false}, {"2026-08-01", true}, {"2026-09-01", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.month);
    auto exists = bill_change_exists(conn, 1, c.month);
    ASSERT_TRUE(exists.has_value());
    EXPECT_EQ(*exists, c.exists);
  }
  // June has no one-month row: the call still succeeds and leaves the permanent resume in place.
  ASSERT_TRUE(delete_one_month_change(conn, 1, "2026-06-01").has_value());
  ASSERT_TRUE(delete_one_month_change(conn, 1, "2026-07-01").has_value());
  EXPECT_EQ(schedule(1), (Rows{"2026-06 resume - user", "2026-08 ends - user"}));
}

// The first call fills the one-month slot as id 1 and the second the permanent slot as id 2. The
// third has no amount, so it turns row 2 from a prune set into a system resume without adding a
// row.
TEST_F(BillScheduleTest, UpsertWritesTheSourceTheKindAndFindsTheRowAgain) {
  ASSERT_TRUE(upsert_bill_change(conn, 4, AmountChangeSource::kStatement, "2026-06-01", 30.0, "stmt", true));
  ASSERT_TRUE(
      upsert_bill_change(conn, 4, AmountChangeSource::kPrune, "2026-06-01", 40.0, std::nullopt, false));
  ASSERT_TRUE(
      upsert_bill_change(conn, 4, AmountChangeSource::kSystem, "2026-06-01", std::nullopt, "x", false));
  EXPECT_EQ(schedule(4), (Rows{"2026-06 resume - system", "2026-06 set 30.0 statement once"}));
  EXPECT_EQ(find_bill_change_id(conn, 4, "2026-06-01", true).value_or(-1), 1);
  EXPECT_EQ(find_bill_change_id(conn, 4, "2026-06-01", false).value_or(-1), 2);
  // A slot without a row comes back as a SQLite error, not as an empty id, so callers must tell
  // that error from a real failure.
  auto missing = find_bill_change_id(conn, 4, "2026-07-01", false);
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error().text(), "sqlite: Query returned no rows");
}

}  // namespace
}  // namespace qm
