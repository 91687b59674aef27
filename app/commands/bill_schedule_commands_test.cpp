/*
 * Exercises the schedule commands against the amount_changes table, where bill and income changes,
 * live and sandbox rows, and permanent and one-month rows sit side by side. The fixture seeds two
 * bills and a sandbox session; tests then add rows through the commands or with plain SQL where a
 * kind, source or id has to be fixed. Answers and stored rows are checked separately because they
 * differ in form: a terminator is stored as kind resume with no value, and one_month is stored as
 * a number but answered as a boolean by the writing commands.
 */
#include "app/commands/bill_schedule_commands.h"

#include <gtest/gtest.h>

#include "app/commands/write_command_test.h"

namespace qm::commands {
namespace {

using Rows = std::vector<std::string>;

// The bills are inserted with fixed ids and no schedule, so the first change a test creates gets
// id 1. Bill 1 is the one under test.
class BillScheduleCommandsTest : public testing::WriteCommandTest {
 protected:
  BillScheduleCommandsTest() {
    sql("INSERT INTO sandbox_sessions (id, label) VALUES (1, 'What if');"
        "INSERT INTO bills (id, label, default_amount, start_month) VALUES (1, 'Phone', 60, '2026-01-01'), "
        "(2, 'Power', 90, '2026-01-01')");
  }

  // The live and sandbox rows of bill 1 as month|kind|value|one_month|source|label, by month and flag.
  Rows schedule() {
    // A permanent row comes before the one-month row of the same month. For the same month and
    // flag a live row comes before a sandbox one, since SQLite sorts NULL first.
    return rows(
        "SELECT effective_month, kind, value, one_month, source, label FROM amount_changes WHERE item_type = "
        "'bill' AND item_id = 1 ORDER BY effective_month, one_month, sandbox_session_id");
  }
};

TEST_F(BillScheduleCommandsTest, CreateWritesAUserSetFromTheMonthOn) {
  Json entry = ok(
      "create_bill_schedule",
      body_args(R"({"amount": 75.5, "bill_id": 1, "effective_month": "2026-07-15", "label": "new plan"})"));
  // The day sent, 15, is dropped and the entry starts on 2026-07-01. created_at is today's date as
  // SQLite gives it.
  EXPECT_EQ(entry, Json::parse(R"({"amount": 75.5, "bill_id": 1, "effective_month": "2026-07-01", "id": 1,
                                   "label": "new plan", "one_month": false, "created_at": ")" +
                               row("SELECT date('now')") + "\"}"));
  EXPECT_TRUE(entry["one_month"].is_boolean());
  EXPECT_EQ(schedule(), (Rows{"2026-07-01|set|75.5|0|user|new plan"}));
}

TEST_F(BillScheduleCommandsTest, CreateTakesOverTheRowOfItsMonth) {
  // The existing row has another source, a label and an old creation date, so each of them shows
  // whether it is kept or replaced.
  sql("INSERT INTO amount_changes (item_type, item_id, effective_month, kind, value, source, label, "
      "created_at) "
      "VALUES ('bill', 1, '2026-07-01', 'set', 80, 'prune', 'Prune: attack payment', '2025-01-01')");
  Json entry =
      ok("create_bill_schedule", body_args(R"({"amount": 70, "bill_id": 1, "effective_month": "2026-07"})"));
  // The same id and creation date show that the row is updated in place, not replaced. Amount and
  // source are overwritten, and the label is cleared because the new entry brings none.
  EXPECT_EQ(entry["id"], 1);
  EXPECT_EQ(entry["created_at"], "2025-01-01");
  EXPECT_TRUE(entry["label"].is_null());
  EXPECT_EQ(schedule(), (Rows{"2026-07-01|set|70.0|0|user|NULL"}));

  // A terminator there turns the row into a 'resume' and drops any label it is sent with.
  entry =
      ok("create_bill_schedule",
         body_args(R"({"amount": null, "bill_id": 1, "effective_month": "2026-07-01", "label": "stop"})"));
  EXPECT_EQ(entry["id"], 1);
  EXPECT_TRUE(entry["amount"].is_null());
  EXPECT_TRUE(entry["label"].is_null());
  EXPECT_EQ(entry["one_month"], false);
  EXPECT_EQ(schedule(), (Rows{"2026-07-01|resume|NULL|0|user|NULL"}));
}

// The bill id is not checked against the bills table: a change for bill 77, which does not exist,
// is accepted and stored.
TEST_F(BillScheduleCommandsTest, CreateDoesNotLookTheBillUp) {
  Json entry =
      ok("create_bill_schedule", body_args(R"({"amount": 5, "bill_id": 77, "effective_month": "2026-07"})"));
  EXPECT_EQ(entry["bill_id"], 77);
  EXPECT_EQ(row("SELECT item_id, kind FROM amount_changes"), "77|set");
}

TEST_F(BillScheduleCommandsTest, CreateRefusalsWriteNothing) {
  // The amount is checked first, then bill_id, then effective_month, and the month's form last. A
  // null amount counts as given, which is why that body gets as far as the missing bill_id. 1.0 is
  // not taken as an integer id, and 2026-13 has the right shape but names no month.
  struct Case {
    const char* body;
    const char* detail;
  } cases[] = {
      {R"({})", "amount required (null = terminator)"},
      {R"(null)", "amount required (null = terminator)"},
      {R"([1])", "amount required (null = terminator)"},
      {R"({"bill_id": 1, "effective_month": "2026-07"})", "amount required (null = terminator)"},
      {R"({"amount": "5", "bill_id": 1, "effective_month": "2026-07"})", "amount must be a number or null"},
      {R"({"amount": true, "bill_id": 1, "effective_month": "2026-07"})", "amount must be a number or null"},
      {R"({"amount": [5], "bill_id": 1, "effective_month": "2026-07"})", "amount must be a number or null"},
      {R"({"amount": null})", "bill_id required"},
      {R"({"amount": 5, "bill_id": 1.0, "effective_month": "2026-07"})", "bill_id required"},
      {R"({"amount": 5, "bill_id": 1})", "effective_month required"},
      {R"({"amount": 5, "bill_id": 1, "effective_month": 202607})", "effective_month required"},
      {R"({"amount": 5, "bill_id": 1, "effective_month": "26-07"})",
       "create_bill_schedule: invalid: bad month: 26-07"},
      {R"({"amount": null, "bill_id": 1, "effective_month": "2026-13"})",
       "create_bill_schedule: invalid: bad month: 2026-13"},
  };
  for (const auto& c : cases) expect_refused("create_bill_schedule", body_args(c.body), c.detail);
}

// A month can hold a permanent and a one-month amount at once: July keeps its 70 from create
// beside the override of 0. The two differ only in the one_month flag, so neither write replaces
// the other.
TEST_F(BillScheduleCommandsTest, MonthOverrideIsAOneMonthRowBesideThePermanentOne) {
  ok("create_bill_schedule", body_args(R"({"amount": 70, "bill_id": 1, "effective_month": "2026-07"})"));
  Json entry =
      ok("set_month_override",
         body_args(R"({"bill_id": 1, "effective_month": "2026-07-20", "amount": 0, "label": "free month"})"));
  EXPECT_EQ(entry["one_month"], true);
  EXPECT_EQ(entry["effective_month"], "2026-07-01");
  // Zero is a real amount, here a free month, and is not confused with a terminator, which has no
  // amount.
  EXPECT_EQ(entry["amount"], 0.0);
  EXPECT_EQ(entry["label"], "free month");
  // The seven keys are the same ones create answers; source is stored but not part of the answer.
  EXPECT_EQ(entry.size(), 7u);
  EXPECT_EQ(schedule(), (Rows{"2026-07-01|set|70.0|0|user|NULL", "2026-07-01|set|0.0|1|user|free month"}));

  // Over a statement row it takes the row over as the user's.
  sql("UPDATE amount_changes SET source = 'statement' WHERE one_month = 1");
  // The second override reuses the row of the first. Its amount becomes 3, and the label free
  // month is cleared because none is sent this time.
  EXPECT_EQ(ok("set_month_override",
               body_args(R"({"bill_id": 1, "effective_month": "2026-07", "amount": 3})"))["id"],
            entry["id"]);
  EXPECT_EQ(schedule(), (Rows{"2026-07-01|set|70.0|0|user|NULL", "2026-07-01|set|3.0|1|user|NULL"}));
}

TEST_F(BillScheduleCommandsTest, MonthOverrideRefusalsWriteNothing) {
  // Here the order is bill_id, effective_month, amount, and only then the month's form, so July is
  // reported as a bad month just because the amount beside it is valid.
  struct Case {
    const char* body;
    const char* detail;
  } cases[] = {
      {R"({})", "bill_id required"},
      {R"({"effective_month": "2026-07", "amount": 5})", "bill_id required"},
      {R"({"bill_id": 1, "amount": 5})", "effective_month required"},
      {R"({"bill_id": 1, "effective_month": "2026-07"})", "amount must be a number"},
      {R"({"bill_id": 1, "effective_month": "2026-07", "amount": null})", "amount must be a number"},
      {R"({"bill_id": 1, "effective_month": "2026-07", "amount": "5"})", "amount must be a number"},
      {R"({"bill_id": 1, "effective_month": "July", "amount": 5})",
       "set_month_override: invalid: bad month: July"},
  };
  for (const auto& c : cases) expect_refused("set_month_override", body_args(c.body), c.detail);
}

TEST_F(BillScheduleCommandsTest, UpdateChangesTheGivenColumns) {
  sql("INSERT INTO amount_changes (id, item_type, item_id, effective_month, kind, value, source, label) "
      "VALUES "
      "(5, 'bill', 1, '2026-06-01', 'resume', NULL, 'system', 'end')");
  // The cases run in order on entry 5 and build on each other. An amount sent as text is ignored
  // while the label beside it is still taken, and the row stays a system terminator. A numeric
  // amount turns the terminator into a set and makes the user its source. A null label keeps the
  // old one, so an update cannot clear it that way.
  struct Case {
    const char* body;
    const char* want;  // the schedule afterwards
  } cases[] = {
      {R"({})", "2026-06-01|resume|NULL|0|system|end"},
      {R"(null)", "2026-06-01|resume|NULL|0|system|end"},
      {R"({"label": "end of plan", "amount": "5"})", "2026-06-01|resume|NULL|0|system|end of plan"},
      {R"({"amount": 65})", "2026-06-01|set|65.0|0|user|end of plan"},
      {R"({"effective_month": "2026-08-09", "label": null})", "2026-08-01|set|65.0|0|user|end of plan"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    Json entry = ok("update_bill_schedule", id_body_args("entryId", 5, c.body));
    EXPECT_EQ(entry["id"], 5);
    EXPECT_EQ(entry["one_month"], false);
    EXPECT_EQ(schedule(), (Rows{c.want}));
  }
}

// An amount makes no sense for a percent or ends row, so a body that carries one changes nothing
// at all: the label and month sent with it are dropped too. The command still answers without an
// error.
TEST_F(BillScheduleCommandsTest, UpdateWithAnAmountLeavesPercentAndEndsRowsAlone) {
  sql("INSERT INTO amount_changes (id, item_type, item_id, effective_month, kind, value, label, "
      "sandbox_session_id) "
      "VALUES (5, 'bill', 1, '2026-06-01', 'percent', 1.1, 'raise', NULL), "
      "(6, 'bill', 1, '2026-07-01', 'ends', NULL, 'Rudider: expense ends', 1)");
  const Rows before = schedule();
  ok("update_bill_schedule",
     id_body_args("entryId", 5, R"({"amount": 70, "label": "x", "effective_month": "2026-09"})"));
  ok("update_bill_schedule", id_body_args("entryId", 6, R"({"amount": 70, "label": "x"})"));
  EXPECT_EQ(schedule(), before);
  // Without an amount a sandbox row takes the label and the month.
  Json entry = ok("update_bill_schedule",
                  id_body_args("entryId", 6, R"({"label": "x", "effective_month": "2026-09"})"));
  EXPECT_EQ(entry["effective_month"], "2026-09-01");
  // The row keeps its kind and its sandbox session; only the label and the month have changed.
  EXPECT_EQ(row("SELECT kind, label, sandbox_session_id FROM amount_changes WHERE id = 6"), "ends|x|1");
}

TEST_F(BillScheduleCommandsTest, UpdateRefusalsChangeNothing) {
  // Entry 7 exists but belongs to an income, so the bill command must report it as not found.
  // Entries 5 and 6 belong to the same bill, which sets up the clash of months below.
  sql("INSERT INTO amount_changes (id, item_type, item_id, effective_month, kind, value) VALUES "
      "(5, 'bill', 1, '2026-06-01', 'set', 70), (6, 'bill', 1, '2026-08-01', 'set', 75), "
      "(7, 'income', 1, '2026-06-01', 'set', 3000)");
  expect_refused("update_bill_schedule", id_body_args("entryId", 99, "{}"),
                 "update_bill_schedule: invalid: bill schedule entry 99 not found");
  expect_refused("update_bill_schedule", id_body_args("entryId", 7, R"({"amount": 1})"),
                 "update_bill_schedule: invalid: bill schedule entry 7 not found");
  // The amount in this body is valid, but the bad month refuses the whole update, so the amount is
  // not written either.
  expect_refused("update_bill_schedule",
                 id_body_args("entryId", 5, R"({"amount": 1, "effective_month": "2026-8"})"),
                 "update_bill_schedule: invalid: bad month: 2026-8");
  // Moving entry 5 to August meets entry 6 there. Unlike create, which takes over the row of its
  // month, an update does not merge the two and fails on the unique key.
  expect_refused("update_bill_schedule", id_body_args("entryId", 5, R"({"effective_month": "2026-08"})"),
                 "update_bill_schedule: sqlite: UNIQUE constraint failed: amount_changes.item_type, "
                 "amount_changes.item_id, amount_changes.effective_month, amount_changes.one_month");
}

// A terminator is removed along with a deleted set when it would have nothing left to end. That
// needs a live, permanent set whose next entry is a terminator, with no set in force before it.
// With sets in January and March and a terminator in June, deleting March keeps the terminator, as
// January's amount still runs; with January alone both go. Deleting a terminator, a one-month row
// or a sandbox row removes just that row.
TEST_F(BillScheduleCommandsTest, DeleteTakesAnOrphanedTerminatorWithIt) {
  struct Row {
    int64_t id;
    const char* month;
    const char* kind;
    int one_month;
    // SQL text pasted into the insert: the word NULL for a live row, or a session id.
    const char* sandbox;
  };
  // The ids are fixed per row, not per case, so the numbers in left always mean the same entries.
  const Row jan_set{1, "2026-01-01", "set", 0, "NULL"};
  const Row mar_set{2, "2026-03-01", "set", 0, "NULL"};
  const Row mar_resume{3, "2026-03-01", "resume", 0, "NULL"};
  const Row jun_resume{4, "2026-06-01", "resume", 0, "NULL"};
  const Row jan_resume{5, "2026-01-01", "resume", 0, "NULL"};
  const Row dec_set{6, "2025-12-01", "set", 0, "NULL"};
  const Row feb_set{7, "2026-02-01", "set", 0, "NULL"};
  const Row feb_one_month{8, "2026-02-01", "set", 1, "NULL"};
  const Row feb_sandbox{9, "2026-02-01", "set", 0, "1"};
  struct Case {
    const char* name;
    std::vector<Row> schedule;
    int64_t deleted;
    // Listed by month and not by id: 6 stands before 5 because December 2025 comes before January
    // 2026.
    Rows left;  // ids afterwards
  } cases[] = {
      {"set then terminator", {jan_set, jun_resume}, 1, {}},
      {"later set keeps the terminator", {jan_set, mar_set, jun_resume}, 2, {"1", "4"}},
      {"next entry is no terminator", {jan_set, mar_set, jun_resume}, 1, {"2", "4"}},
      {"only the next terminator", {jan_set, mar_resume, jun_resume}, 1, {"4"}},
      {"a terminator in force before", {dec_set, jan_resume, feb_set, jun_resume}, 7, {"6", "5"}},
      {"a set in force before", {dec_set, feb_set, jun_resume}, 7, {"6", "4"}},
      {"a terminator alone", {jan_set, mar_resume, jun_resume}, 3, {"1", "4"}},
      {"a one-month row alone", {feb_one_month, jun_resume}, 8, {"4"}},
      {"a sandbox row alone", {feb_sandbox, jun_resume}, 9, {"4"}},
      {"an id that names nothing", {jan_set, jun_resume}, 42, {"1", "4"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share ids, so rows left from the case before would clash with the new ones.
    sql("DELETE FROM amount_changes");
    for (const Row& r : c.schedule) {
      sql("INSERT INTO amount_changes (id, item_type, item_id, effective_month, kind, value, one_month, "
          "sandbox_session_id) VALUES (" +
          std::to_string(r.id) + ", 'bill', 1, '" + r.month + "', '" + r.kind + "', " +
          (std::string(r.kind) == "set" ? "50" : "NULL") + ", " + std::to_string(r.one_month) + ", " +
          r.sandbox + ")");
    }
    // Bill 2's terminator is never looked at.
    sql("INSERT INTO amount_changes (id, item_type, item_id, effective_month, kind) VALUES "
        "(100, 'bill', 2, '2026-06-01', 'resume')");
    // The answer is null whether or not the id names an entry, as the case with id 42 shows.
    EXPECT_TRUE(ok("delete_bill_schedule", id_args("entryId", c.deleted)).is_null());
    Rows want = c.left;
    // Bill 2's row is expected to survive each case. It sorts last because it lies in June, the
    // latest month used, and 100 is higher than the id of the other June row.
    want.push_back("100");
    EXPECT_EQ(rows("SELECT id FROM amount_changes ORDER BY effective_month, id"), want);
  }
}

// Deleting an id that belongs to an income succeeds without effect, whereas updating such an id is
// refused as not found.
TEST_F(BillScheduleCommandsTest, DeleteOfAnIncomeChangeDeletesNothing) {
  sql("INSERT INTO amount_changes (id, item_type, item_id, effective_month, kind, value) VALUES "
      "(7, 'income', 1, '2026-06-01', 'set', 3000)");
  const Rows before = dump();
  EXPECT_TRUE(ok("delete_bill_schedule", id_args("entryId", 7)).is_null());
  EXPECT_EQ(dump(), before);
}

TEST_F(BillScheduleCommandsTest, ListHoldsTheLiveSetAndResumeRows) {
  EXPECT_EQ(ok("get_all_bill_schedules"), Json::array());
  // Rows 1 to 4 should be listed. Rows 5 and 6 are of the kinds percent and ends, row 7 belongs to
  // a sandbox and row 8 to an income, so each of these is left out for a reason of its own.
  sql("INSERT INTO amount_changes (id, item_type, item_id, effective_month, kind, value, one_month, source, "
      "label, "
      "sandbox_session_id, created_at) VALUES "
      "(1, 'bill', 2, '2026-01-01', 'set', 95, 0, 'user', 'up', NULL, '2026-01-05'),"
      "(2, 'bill', 1, '2026-06-01', 'resume', NULL, 0, 'system', NULL, NULL, '2026-01-05'),"
      "(3, 'bill', 1, '2026-04-01', 'set', 10, 1, 'statement', NULL, NULL, '2026-01-05'),"
      "(4, 'bill', 1, '2026-04-01', 'set', 65, 0, 'prune', 'Prune: attack payment', NULL, '2026-01-05'),"
      "(5, 'bill', 1, '2026-05-01', 'percent', 1.1, 0, 'user', NULL, NULL, '2026-01-05'),"
      "(6, 'bill', 1, '2026-05-01', 'ends', NULL, 1, 'user', NULL, NULL, '2026-01-05'),"
      "(7, 'bill', 1, '2026-02-01', 'set', 1, 0, 'user', NULL, 1, '2026-01-05'),"
      "(8, 'income', 1, '2026-02-01', 'set', 1, 0, 'user', NULL, NULL, '2026-01-05')");
  // The order is by bill, then month, with the permanent row 4 before the one-month row 3 of the
  // same April. The terminator, row 2, is listed with amount 0.0 and is_terminator 1, while create
  // answers a terminator with a null amount; a reader of the list must therefore look at
  // is_terminator to tell it from a real zero.
  Json want = Json::parse(R"([
    {"id": 4, "bill_id": 1, "effective_month": "2026-04-01", "amount": 65.0, "label": "Prune: attack payment",
     "created_at": "2026-01-05", "sandbox_session_id": null, "is_terminator": 0, "source": "prune", "one_month": 0},
    {"id": 3, "bill_id": 1, "effective_month": "2026-04-01", "amount": 10.0, "label": null,
     "created_at": "2026-01-05", "sandbox_session_id": null, "is_terminator": 0, "source": "statement", "one_month": 1},
    {"id": 2, "bill_id": 1, "effective_month": "2026-06-01", "amount": 0.0, "label": null,
     "created_at": "2026-01-05", "sandbox_session_id": null, "is_terminator": 1, "source": "system", "one_month": 0},
    {"id": 1, "bill_id": 2, "effective_month": "2026-01-01", "amount": 95.0, "label": "up",
     "created_at": "2026-01-05", "sandbox_session_id": null, "is_terminator": 0, "source": "user", "one_month": 0}
  ])");
  Json list = ok("get_all_bill_schedules");
  EXPECT_EQ(list, want);
  // Entry 3 is the one-month row; its flag stays the stored number 1 here.
  EXPECT_TRUE(list[1]["one_month"].is_number_integer());
}

}  // namespace
}  // namespace qm::commands
