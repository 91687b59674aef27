/*
 * Tests insert_spending_entry against the fixture's database: the record it answers, the amounts
 * and labels it accepts, and its refusals. Refused calls are checked by comparing a dump from
 * before with one from after, and by looking at whether a transaction is open.
 */
#include "db-writer/bills/spending_entries.h"

#include <gtest/gtest.h>

#include "core/json.h"

#include "db-writer/base/writer_test_fixture.h"

namespace qm {
namespace {

using testing::WriterTest;

using SpendingEntriesTest = WriterTest;

// The padded " 2026-03-15 " loses its spaces and its day becomes 01. recorded_at depends on the
// clock, so it is read from the table and checked by today's date and its 19 characters.
TEST_F(SpendingEntriesTest, WritesTheEntryWithItsMonthAsMonthText) {
  const int64_t bill = add_bill("Groceries");
  auto record = insert_spending_entry(conn, bill, " 2026-03-15 ", 42.5, "market");
  ASSERT_TRUE(record.has_value()) << record.error().text();
  const std::string recorded_at = text("SELECT recorded_at FROM spending_entries");
  EXPECT_EQ(recorded_at.substr(0, 10), utc_today());
  EXPECT_EQ(recorded_at.size(), 19u);
  EXPECT_EQ(dump_json(*record),
            R"({"amount":42.5,"bill_id":1,"id":1,"label":"market","month":"2026-03-01","recorded_at":")" +
                recorded_at + R"("})");
  EXPECT_FALSE(conn.in_transaction());
}

// The bill belongs to a sandbox and still takes entries.
TEST_F(SpendingEntriesTest, StoresAnyAmountAndAnAbsentLabelAsNull) {
  const int64_t sandbox = add_sandbox();
  sql("INSERT INTO bills (label, default_amount, start_month, sandbox_session_id) VALUES ('Fun', 5, "
      "'2026-01-01', " +
      std::to_string(sandbox) + ")");
  for (double amount : {0.0, -12.25}) {
    auto record = insert_spending_entry(conn, 1, "2026-04", amount, std::nullopt);
    ASSERT_TRUE(record.has_value()) << record.error().text();
    EXPECT_EQ((*record)["amount"], amount);
    EXPECT_TRUE((*record)["label"].is_null());
  }
}

// The three bad months fail before the transaction; bill 5 has a good month, so its refusal comes
// from inside and must leave no transaction open.
TEST_F(SpendingEntriesTest, RefusalsChangeNothing) {
  add_bill();
  struct Case {
    int64_t bill_id;
    const char* month;
    const char* want;
  } cases[] = {
      {1, "2026-3", "invalid: bad month: 2026-3"},
      {1, "2026-13-01", "invalid: bad month: 2026-13-01"},
      {1, "March", "invalid: bad month: March"},
      {5, "2026-03", "invalid: bill 5 not found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.month);
    const auto before = dump();
    auto refused = insert_spending_entry(conn, c.bill_id, c.month, 10.0, "x");
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().text(), c.want);
    EXPECT_FALSE(conn.in_transaction());
    EXPECT_EQ(dump(), before);
  }
}

// The test's own BEGIN is still open after the refusal, so the final ROLLBACK has something to
// close.
TEST_F(SpendingEntriesTest, BadMonthIsRefusedBeforeTheTransactionBegins) {
  add_bill();
  sql("BEGIN");
  auto refused = insert_spending_entry(conn, 1, "2026-3", 10.0, std::nullopt);
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().text(), "invalid: bad month: 2026-3");
  EXPECT_TRUE(conn.in_transaction());
  sql("ROLLBACK");
}

}  // namespace
}  // namespace qm
