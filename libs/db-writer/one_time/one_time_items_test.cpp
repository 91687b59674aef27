/*
 * Runs the same insert, read and missing-id checks over the three kinds through a table of
 * function pointers. An entry wired to another kind's descriptor would show up in the table's
 * contents, the account key or the refusal text.
 */
#include "db-writer/one_time/one_time_items.h"

#include <gtest/gtest.h>

#include "core/json.h"
#include "db-writer/base/writer_test_fixture.h"

namespace qm {
namespace {

using OneTimeItemsTest = testing::WriterTest;

// Each kind's own entries reach its own table and name it when nothing is there.
TEST_F(OneTimeItemsTest, EachKindsEntriesUseItsTable) {
  using Insert = WriteResult<RecordObject> (*)(db::Connection&, const NewOneTimeItem&);
  using Get = WriteResult<RecordObject> (*)(db::Connection&, int64_t);
  // The account is the record key to check; for transfers that is from_account_id alone.
  struct Case {
    Insert insert;
    Get get;
    const char* table;
    const char* account;
  } cases[] = {
      {&insert_one_time_income, &get_one_time_income, "one_time_income", "deposit_account_id"},
      {&insert_one_time_expense, &get_one_time_expense, "one_time_expenses", "pay_from_account_id"},
      {&insert_one_time_transfer, &get_one_time_transfer, "one_time_transfers", "from_account_id"},
  };
  // The items refer to account 1, which has to exist for the foreign keys.
  sql("INSERT INTO accounts (id, name) VALUES (1, 'Checking')");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    NewOneTimeItem item;
    item.label = "Tax";
    item.amount = 12.5;
    item.planned_month = "2031-07-15";
    // Only transfers use the second id; the other kinds have one account column.
    item.accounts = {1, 1};
    auto written = c.insert(conn, item);
    ASSERT_TRUE(written.has_value()) << written.error().text();
    EXPECT_EQ((*written)[c.account], 1);
    // The stored month is the first of the month given: 2031-07-15 becomes 2031-07-01.
    EXPECT_EQ(text(std::string("SELECT planned_month || ' ' || amount FROM ") + c.table), "2031-07-01 12.5");
    // Each table numbers its own rows, so the id is 1 in every pass.
    auto read = c.get(conn, 1);
    ASSERT_TRUE(read.has_value()) << read.error().text();
    EXPECT_EQ(*read, *written);
    auto missing = c.get(conn, 7);
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(missing.error().text(), std::string("invalid: ") + c.table + " 7 not found");
  }
}

}  // namespace
}  // namespace qm
