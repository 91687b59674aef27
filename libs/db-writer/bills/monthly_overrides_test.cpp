/*
 * Checks that upsert_monthly_override replaces a row in place and that its refusals leave the
 * database and the transaction state as they were.
 */
#include "db-writer/bills/monthly_overrides.h"

#include <gtest/gtest.h>

#include "core/json.h"

#include "db-writer/base/writer_test_fixture.h"

namespace qm {
namespace {

using testing::WriterTest;

using MonthlyOverridesTest = WriterTest;

// The second save changes 150.0 to 175.5 and clears the notes, since absent notes are written as
// NULL, yet the row keeps id 1.
TEST_F(MonthlyOverridesTest, SavingAgainReplacesAmountAndNotesAndKeepsTheId) {
  const int64_t bill = add_bill();
  auto first = upsert_monthly_override(conn, bill, 12, 150.0, "holidays");
  ASSERT_TRUE(first.has_value()) << first.error().text();
  EXPECT_EQ(dump_json(*first), R"({"amount":150.0,"bill_id":1,"id":1,"month_number":12,"notes":"holidays",)"
                               R"("updated_at":")" +
                                   utc_today() + R"("})");

  // Another bill's row takes id 2 in between. An answer looked up by the last inserted id would
  // now return that row instead of row 1.
  add_bill("Other");
  ASSERT_TRUE(upsert_monthly_override(conn, 2, 12, 1.0, std::nullopt).has_value());
  // The update trigger, not the insert, dates the replaced row.
  sql("UPDATE monthly_overrides SET updated_at = '2000-01-01' WHERE id = 1");
  auto second = upsert_monthly_override(conn, bill, 12, 175.5, std::nullopt);
  ASSERT_TRUE(second.has_value()) << second.error().text();
  EXPECT_EQ(dump_json(*second), R"({"amount":175.5,"bill_id":1,"id":1,"month_number":12,"notes":null,)"
                                R"("updated_at":")" +
                                    utc_today() + R"("})");
  EXPECT_EQ(rows("SELECT id, bill_id, month_number, amount FROM monthly_overrides ORDER BY id"),
            (std::vector<std::string>{"1|1|12|175.5", "2|2|12|1.0"}));
}

// Covers both edges of the range, 0 and 13, and an unknown bill with a valid month. That last one
// is refused inside the transaction, which must be closed again.
TEST_F(MonthlyOverridesTest, RefusalsChangeNothing) {
  const int64_t bill = add_bill();
  ASSERT_TRUE(upsert_monthly_override(conn, bill, 1, 10.0, std::nullopt).has_value());
  struct Case {
    int64_t bill_id;
    int64_t month_number;
    const char* want;
  } cases[] = {
      {bill, 0, "invalid: month_number must be 1–12"},
      {bill, 13, "invalid: month_number must be 1–12"},
      {bill, -1, "invalid: month_number must be 1–12"},
      {9, 1, "invalid: bill 9 not found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.month_number);
    const auto before = dump();
    auto refused = upsert_monthly_override(conn, c.bill_id, c.month_number, 99.0, "n");
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().text(), c.want);
    EXPECT_FALSE(conn.in_transaction());
    EXPECT_EQ(dump(), before);
  }
}

// With a transaction already open, a function that tried to begin its own would answer with a
// SQLite error. The month message shows that it did not get that far, and the caller's transaction
// is still open afterwards.
TEST_F(MonthlyOverridesTest, MonthNumberIsCheckedBeforeTheDatabase) {
  sql("BEGIN");
  auto refused = upsert_monthly_override(conn, 1, 13, 1.0, std::nullopt);
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().text(), "invalid: month_number must be 1–12");
  EXPECT_TRUE(conn.in_transaction());
  sql("ROLLBACK");
}

}  // namespace
}  // namespace qm
