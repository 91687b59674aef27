/*
 * Drives the override and spending commands by name against a database and compares both their
 * JSON answers and the rows left in the tables. The fixture supplies the bills, and rows are added
 * either through the commands or by direct SQL where a test needs fixed ids, dates or neighbouring
 * rows. Refusal tests list bodies with the exact message expected, which also pins the order of
 * the checks.
 */
#include "app/commands/override_spending_commands.h"

#include <gtest/gtest.h>

#include "app/commands/write_command_test.h"

namespace qm::commands {
namespace {

using Rows = std::vector<std::string>;

// Bills 1 and 2 belong to the live plan and bill 3 to a sandbox, so the tests can show that a
// sandbox bill takes overrides and spending as well. Bill 99 stands for one that does not exist.
class OverrideSpendingCommandsTest : public testing::WriteCommandTest {
 protected:
  OverrideSpendingCommandsTest() {
    sql("INSERT INTO sandbox_sessions (id, label) VALUES (1, 'What if');"
        "INSERT INTO bills (id, label, default_amount, start_month, sandbox_session_id) VALUES "
        "(1, 'Heating', 80, '2026-01-01', NULL), (2, 'Groceries', 600, '2026-01-01', NULL), "
        "(3, 'Trip', 900, '2026-01-01', 1)");
  }

  // The body is pasted in as raw JSON, so a test can also send null or an empty object.
  static std::string override_args(int64_t bill, int64_t month_number, std::string_view body) {
    return "{\"billId\": " + std::to_string(bill) + ", \"monthNumber\": " + std::to_string(month_number) +
           ", \"body\": " + std::string(body) + "}";
  }
  // The month is put in quotes but not escaped, so it must not contain quotes or backslashes.
  static std::string bill_month_args(int64_t bill, std::string_view month) {
    return "{\"billId\": " + std::to_string(bill) + ", \"month\": \"" + std::string(month) + "\"}";
  }
};

TEST_F(OverrideSpendingCommandsTest, UpsertKeepsOneRowPerBillAndMonth) {
  Json first = ok("upsert_bill_override", override_args(1, 12, R"({"amount": 150, "notes": "cold"})"));
  // The six keys are id, bill_id, month_number, amount, notes and updated_at.
  EXPECT_EQ(first.size(), 6u);
  EXPECT_EQ(first["bill_id"], 1);
  EXPECT_EQ(first["month_number"], 12);
  EXPECT_EQ(first["amount"], 150.0);
  EXPECT_EQ(first["notes"], "cold");
  // Backdates the row. Both upserts run on the same day, so without this the date check below
  // would pass even if the second one left updated_at alone.
  sql("UPDATE monthly_overrides SET updated_at = '2000-01-01'");

  Json second = ok("upsert_bill_override", override_args(1, 12, R"({"amount": 170, "notes": 5})"));
  // The same id shows that the row was changed in place and not replaced by a new one.
  EXPECT_EQ(second["id"], first["id"]);
  EXPECT_EQ(second["amount"], 170.0);
  // The number 5 is not text, so it counts as no note, and the earlier "cold" is gone: an upsert
  // does not keep what it is not given.
  EXPECT_TRUE(second["notes"].is_null());
  EXPECT_EQ(second["updated_at"], row("SELECT date('now')"));
  ok("upsert_bill_override", override_args(1, 1, R"({"amount": 120})"));
  ok("upsert_bill_override", override_args(3, 7, R"({"amount": 0})"));  // a sandbox bill passes
  EXPECT_EQ(rows("SELECT bill_id, month_number, amount, notes FROM monthly_overrides ORDER BY id"),
            (Rows{"1|12|170.0|NULL", "1|1|120.0|NULL", "3|7|0.0|NULL"}));
}

// The cases fix the order of the checks: amount first, then the month number, then the bill. Month
// 13 with an empty body reports the amount, and month 13 with bill 99 reports the month.
TEST_F(OverrideSpendingCommandsTest, UpsertRefusalsWriteNothing) {
  // Puts a row in place first, so the refused calls for bill 1 and month 12 have a stored value
  // they could have overwritten.
  ok("upsert_bill_override", override_args(1, 12, R"({"amount": 150})"));
  struct Case {
    int64_t bill;
    int64_t month_number;
    const char* body;
    const char* detail;
  } cases[] = {
      {1, 0, R"({"amount": 5})", "upsert_bill_override: invalid: month_number must be 1–12"},
      {1, 13, R"({"amount": 5})", "upsert_bill_override: invalid: month_number must be 1–12"},
      {99, 13, R"({"amount": 5})", "upsert_bill_override: invalid: month_number must be 1–12"},
      {1, 13, R"({})", "amount required"},
      {1, 12, R"({"amount": "5"})", "amount required"},
      {1, 12, R"(null)", "amount required"},
      {99, 12, R"({"amount": 5})", "upsert_bill_override: invalid: bill 99 not found"},
  };
  for (const auto& c : cases) {
    expect_refused("upsert_bill_override", override_args(c.bill, c.month_number, c.body), c.detail);
  }
}

TEST_F(OverrideSpendingCommandsTest, DeleteOverrideRemovesThatMonthOnly) {
  // The neighbours share either the bill or the month with the deleted row, so a delete matching
  // on one of the two alone would be caught.
  sql("INSERT INTO monthly_overrides (bill_id, month_number, amount) VALUES (1, 12, 150), (1, 1, 120), "
      "(2, 12, 700)");
  EXPECT_TRUE(ok("delete_bill_override", R"({"billId": 1, "monthNumber": 12})").is_null());
  EXPECT_EQ(rows("SELECT bill_id, month_number FROM monthly_overrides ORDER BY id"), (Rows{"1|1", "2|12"}));
  const Rows before = dump();
  // A month already deleted, a month number out of range and an unknown bill all answer null;
  // unlike the upsert, the delete does not refuse month 13.
  for (const char* args : {R"({"billId": 1, "monthNumber": 12})", R"({"billId": 1, "monthNumber": 13})",
                           R"({"billId": 99, "monthNumber": 1})"}) {
    EXPECT_TRUE(ok("delete_bill_override", args).is_null()) << args;
  }
  EXPECT_EQ(dump(), before);
}

TEST_F(OverrideSpendingCommandsTest, ListOverridesOfOneBillFromJanuary) {
  EXPECT_EQ(ok("list_overrides", id_args("billId", 1)), Json::array());
  // December is inserted before February, so the expected ids 3 and then 1 show sorting by month
  // number and not by insertion. Row 2 belongs to another bill and must not appear.
  sql("INSERT INTO monthly_overrides (bill_id, month_number, amount, notes, updated_at) VALUES "
      "(1, 12, 150, 'cold', '2026-01-02'), (2, 3, 700, NULL, '2026-01-02'), (1, 2, 140, NULL, '2026-01-02')");
  EXPECT_EQ(ok("list_overrides", id_args("billId", 1)), Json::parse(R"([
    {"id": 3, "bill_id": 1, "month_number": 2, "amount": 140.0, "notes": null, "updated_at": "2026-01-02"},
    {"id": 1, "bill_id": 1, "month_number": 12, "amount": 150.0, "notes": "cold", "updated_at": "2026-01-02"}
  ])"));
  EXPECT_EQ(ok("list_overrides", id_args("billId", 99)), Json::array());
}

TEST_F(OverrideSpendingCommandsTest, CreateSpendingAnswersTheEntry) {
  Json entry = ok("create_spending", id_body_args("billId", 2, R"({"month": "2026-05-01", "amount": 42.5,
                                                                    "label": "market"})"));
  // The six keys are id, bill_id, month, amount, label and recorded_at.
  EXPECT_EQ(entry.size(), 6u);
  EXPECT_EQ(entry["bill_id"], 2);
  EXPECT_EQ(entry["month"], "2026-05-01");
  EXPECT_EQ(entry["amount"], 42.5);
  EXPECT_EQ(entry["label"], "market");
  EXPECT_TRUE(entry["recorded_at"].is_string());
  // Both forms of the month, without a day and with the 31st, are stored as 2026-05-01. Zero and
  // negative amounts pass, and a label that is not text becomes NULL.
  struct Case {
    const char* body;
    const char* stored;  // month|amount|label
  } cases[] = {
      {R"({"month": "2026-05", "amount": 0})", "2026-05-01|0.0|NULL"},
      {R"({"month": "2026-05-31", "amount": -12, "label": 3})", "2026-05-01|-12.0|NULL"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    Json made = ok("create_spending", id_body_args("billId", 2, c.body));
    // Entries pile up across the cases, since a bill may have several in one month, so the row is
    // picked by the id just answered.
    EXPECT_EQ(row("SELECT month, amount, label FROM spending_entries WHERE id = " + dump_json(made["id"])),
              c.stored);
  }
  // Bill 3 lives in a sandbox and accepts spending like a live one.
  EXPECT_EQ(
      ok("create_spending", id_body_args("billId", 3, R"({"month": "2026-05", "amount": 1})"))["bill_id"], 3);
}

// A missing month is reported before a missing amount, and both come without the command name. The
// unknown bill and the unreadable month are refused with it.
TEST_F(OverrideSpendingCommandsTest, CreateSpendingRefusalsWriteNothing) {
  struct Case {
    int64_t bill;
    const char* body;
    const char* detail;
  } cases[] = {
      {2, R"({})", "month required"},
      {2, R"({"amount": 5})", "month required"},
      {2, R"({"month": 202605, "amount": 5})", "month required"},
      {2, R"({"month": "2026-05"})", "amount required"},
      {2, R"({"month": "2026-05", "amount": null})", "amount required"},
      {99, R"({"month": "2026-05", "amount": 5})", "create_spending: invalid: bill 99 not found"},
      {2, R"({"month": "May", "amount": 5})", "create_spending: invalid: bad month: May"},
  };
  for (const auto& c : cases)
    expect_refused("create_spending", id_body_args("billId", c.bill, c.body), c.detail);
}

TEST_F(OverrideSpendingCommandsTest, DeleteSpendingNeedsTheEntrysOwnBill) {
  sql("INSERT INTO spending_entries (id, bill_id, month, amount) VALUES (1, 2, '2026-05-01', 10), "
      "(2, 2, '2026-05-01', 20), (3, 1, '2026-05-01', 30)");
  EXPECT_TRUE(ok("delete_spending", R"({"billId": 2, "entryId": 2})").is_null());
  // Taken after the one real delete, so the two calls that follow must leave the database exactly
  // as it is now.
  const Rows before = dump();
  // Entry 3 exists but belongs to bill 1, so naming bill 2 must not remove it.
  EXPECT_TRUE(ok("delete_spending", R"({"billId": 2, "entryId": 3})").is_null());
  EXPECT_TRUE(ok("delete_spending", R"({"billId": 2, "entryId": 2})").is_null());
  EXPECT_EQ(dump(), before);
  EXPECT_EQ(rows("SELECT id FROM spending_entries ORDER BY id"), (Rows{"1", "3"}));
}

TEST_F(OverrideSpendingCommandsTest, ListSpendingOfOneBillAndMonthOldestFirst) {
  // Entry 1 was recorded after entry 2, so the expected order 2, 1 proves sorting by time and not
  // by id. Entries 3 and 4 are the oldest but differ in month or bill, and must be left out.
  sql("INSERT INTO spending_entries (id, bill_id, month, amount, recorded_at) VALUES "
      "(1, 2, '2026-05-01', 10, '2026-05-09 10:00:00'), (2, 2, '2026-05-01', 20, '2026-05-02 08:00:00'), "
      "(3, 2, '2026-06-01', 30, '2026-05-01 08:00:00'), (4, 1, '2026-05-01', 40, '2026-05-01 08:00:00')");
  Json list = ok("list_spending", bill_month_args(2, "2026-05-01"));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0],
            Json::parse(R"({"id": 2, "bill_id": 2, "month": "2026-05-01", "amount": 20.0, "label": null,
                                    "recorded_at": "2026-05-02 08:00:00"})"));
  EXPECT_EQ(list[1]["id"], 1);
  // The month is compared as the text it is.
  EXPECT_EQ(ok("list_spending", bill_month_args(2, "2026-05")), Json::array());
  EXPECT_EQ(ok("list_spending", bill_month_args(99, "2026-05-01")), Json::array());
}

}  // namespace
}  // namespace qm::commands
