/*
 * Calls the two mark commands by name with JSON text and checks both the answer and what is left
 * in event_completions. The cases pin down which month a mark lands on, that repeating or removing
 * a mark is harmless, and which error wins when several things are wrong.
 */
#include "app/commands/completion_commands.h"

#include <gtest/gtest.h>

#include "app/commands/command_test_fixture.h"

namespace qm::commands {
namespace {

using CompletionCommandsTest = testing::CommandTest;

TEST_F(CompletionCommandsTest, WithoutMonthMarksTheCurrentMonth) {
  Json row = ok("mark_complete", R"({"eventType": "bill", "eventId": 3})");
  EXPECT_EQ(row["month"], "2026-03-01");
  EXPECT_EQ(row["event_type"], "bill");
  EXPECT_EQ(row["event_id"], 3);
  // The five keys are id, event_type, event_id, month and completed_at.
  EXPECT_EQ(row.size(), 5u);
  // An explicit null month means the same as no month, so this call finds the row made above and
  // answers its id.
  EXPECT_EQ(ok("mark_complete", R"({"eventType": "bill", "eventId": 3, "month": null})")["id"], row["id"]);
}

TEST_F(CompletionCommandsTest, EveryFormOfAMonthAddressesItsFirstDay) {
  // A full date that is not the 1st counts for its month: stored under its own day, the mark would match
  // no month's checklist.
  struct Case {
    const char* month;
    const char* stored;
  } cases[] = {
      {"2026-05", "2026-05-01"},    {"2026-05-01", "2026-05-01"}, {"2026-05-15", "2026-05-01"},
      {"2026-05-31", "2026-05-01"}, {"2026-06", "2026-06-01"},
  };
  // The cases share one database and one item, so a later form of the same month meets the row
  // stored by an earlier one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.month);
    Json row = ok("mark_complete",
                  std::string(R"({"eventType": "income", "eventId": 1, "month": ")") + c.month + "\"}");
    EXPECT_EQ(row["month"], c.stored);
  }
  // Five marks leave two rows: the four forms of May fall together on 2026-05-01, and June has its
  // own.
  EXPECT_EQ(rows("SELECT month FROM event_completions ORDER BY id"),
            (std::vector<std::string>{"2026-05-01", "2026-06-01"}));

  // The 20th was never used for marking; the removal still finds the May row because it reduces
  // the date to 2026-05-01 as well.
  EXPECT_TRUE(
      ok("mark_incomplete", R"({"eventType": "income", "eventId": 1, "month": "2026-05-20"})").is_null());
  EXPECT_EQ(rows("SELECT month FROM event_completions"), (std::vector<std::string>{"2026-06-01"}));
}

TEST_F(CompletionCommandsTest, MarkingTwiceAnswersTheFirstRow) {
  Json first = ok("mark_complete", R"({"eventType": "one_time_expense", "eventId": 42, "month": "2026-04"})");
  // An old timestamp makes a rewrite visible: two marks within the same second would otherwise
  // carry equal times.
  sql("UPDATE event_completions SET completed_at = '2000-01-01 00:00:00'");
  Json again =
      ok("mark_complete", R"({"eventType": "one_time_expense", "eventId": 42, "month": "2026-04-01"})");
  EXPECT_EQ(again["id"], first["id"]);
  EXPECT_EQ(again["completed_at"], "2000-01-01 00:00:00");
  EXPECT_EQ(rows("SELECT COUNT(*) FROM event_completions"), (std::vector<std::string>{"1"}));
}

TEST_F(CompletionCommandsTest, RemovingAMarkNeverMadeAnswersNull) {
  // The dump before and after shows that the removal left the stored data as it was, not just that
  // it answered null.
  const auto before = dump();
  EXPECT_TRUE(ok("mark_incomplete", R"({"eventType": "bill", "eventId": 9})").is_null());
  EXPECT_EQ(dump(), before);
}

TEST_F(CompletionCommandsTest, FailuresAndTheirOrder) {
  struct Case {
    const char* name;
    const char* args;
    bool missing_file;
    const char* detail;
  } cases[] = {
      {"mark_complete", R"({"eventType": "Bill", "eventId": 1})", false,
       "mark_complete: invalid: Invalid event_type: Bill"},
      {"mark_incomplete", R"({"eventType": "expense", "eventId": 1})", false,
       "mark_incomplete: invalid: Invalid event_type: expense"},
      {"mark_complete", R"({"eventType": "bill", "eventId": 1, "month": "bad"})", false,
       "bad month: input contains invalid characters"},
      {"mark_complete", R"({"eventType": "bill", "eventId": 1, "month": "2026-3"})", false,
       "bad month: premature end of input"},
      {"mark_complete", R"({"eventType": "bill", "eventId": 1, "month": "2026-02-30"})", false,
       "bad month: input is out of range"},
      // The month is checked before the open, the event type only after it.
      {"mark_complete", R"({"eventType": "Bill", "eventId": 1, "month": "bad"})", true,
       "bad month: input contains invalid characters"},
      {"mark_incomplete", R"({"eventType": "Bill", "eventId": 1})", true,
       "open db: sqlite: unable to open database file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    // Nothing in the loop switches back to the real file, so the cases with a missing file have to
    // stay at the end of the table.
    if (c.missing_file) use_missing_file();
    const auto before = dump();
    EXPECT_EQ(error(c.name, c.args), c.detail);
    EXPECT_EQ(dump(), before);
  }
}

}  // namespace
}  // namespace qm::commands
