/*
 * Runs the completion writers against a fresh database per test and judges them by the returned
 * row, by plain queries and by dumps of every table. A refusal or a failure has to leave the dump
 * as it was before the call. conn.in_transaction() shows whether a call closed its own transaction
 * or touched the caller's.
 */
#include "db-writer/user_state/completions.h"

#include <gtest/gtest.h>

#include "db-writer/base/writer_test_fixture.h"

namespace qm {
namespace {

using CompletionsTest = testing::WriterTest;

TEST_F(CompletionsTest, MarkingTwiceKeepsTheFirstRow) {
  auto first = insert_completion(conn, "bill", 7, "2026-03-01");
  ASSERT_TRUE(first.has_value()) << first.error().text();
  EXPECT_EQ((*first)["id"], 1);
  EXPECT_EQ((*first)["event_type"], "bill");
  EXPECT_EQ((*first)["event_id"], 7);
  EXPECT_EQ((*first)["month"], "2026-03-01");
  EXPECT_TRUE((*first)["completed_at"].is_string());
  EXPECT_EQ(first->size(), 5u);

  // Backdating the row makes a rewrite visible: had the second call replaced it or renewed
  // completed_at, the old date would be gone.
  sql("UPDATE event_completions SET completed_at = '2000-01-01 00:00:00'");
  auto again = insert_completion(conn, "bill", 7, "2026-03-01");
  ASSERT_TRUE(again.has_value()) << again.error().text();
  EXPECT_EQ((*again)["id"], 1);
  EXPECT_EQ((*again)["completed_at"], "2000-01-01 00:00:00");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM event_completions"), 1);
}

TEST_F(CompletionsTest, MonthTextAndIdAreStoredAsGiven) {
  // Neither the item nor the month is looked at: ids of nothing and any month text are kept.
  for (int64_t id : {int64_t{0}, int64_t{-3}, int64_t{99}}) {
    ASSERT_TRUE(insert_completion(conn, "one_time_transfer", id, "2026-03-15").has_value());
  }
  // Two marks that differ in the month alone are two rows, and deleting April must leave May.
  ASSERT_TRUE(insert_completion(conn, "income", 1, "2026-04-01").has_value());
  ASSERT_TRUE(insert_completion(conn, "income", 1, "2026-05-01").has_value());
  ASSERT_TRUE(delete_completion(conn, "income", 1, "2026-04-01").has_value());
  EXPECT_EQ(rows("SELECT event_type, event_id, month FROM event_completions ORDER BY id"),
            (std::vector<std::string>{"one_time_transfer|0|2026-03-15", "one_time_transfer|-3|2026-03-15",
                                      "one_time_transfer|99|2026-03-15", "income|1|2026-05-01"}));
}

TEST_F(CompletionsTest, DeletingAMarkThatIsNotThereSucceeds) {
  const auto before = dump();
  EXPECT_TRUE(delete_completion(conn, "one_time_income", 5, "2026-03-01").has_value());
  EXPECT_EQ(dump(), before);
  EXPECT_FALSE(conn.in_transaction());
}

TEST_F(CompletionsTest, UnknownEventTypeIsRefusedBeforeTheTransaction) {
  ASSERT_TRUE(insert_completion(conn, "bill", 1, "2026-03-01").has_value());
  // Matching is exact: a change of case, a space at either end, the empty text and a mere part of
  // a listed name are all refused.
  for (const char* type : {"Bill", " bill", "bill ", "", "one_time", "expense"}) {
    SCOPED_TRACE(type);
    const auto before = dump();
    sql("BEGIN");  // a refusal before any database work leaves the caller's transaction alone
    auto added = insert_completion(conn, type, 1, "2026-03-01");
    auto removed = delete_completion(conn, type, 1, "2026-03-01");
    // Looked at before ROLLBACK, which ends the transaction in either case. The ASSERT lines come
    // after it because they leave the test at once and would otherwise keep the transaction open.
    EXPECT_TRUE(conn.in_transaction());
    sql("ROLLBACK");
    ASSERT_FALSE(added.has_value());
    ASSERT_FALSE(removed.has_value());
    EXPECT_EQ(added.error().text(), std::string("invalid: Invalid event_type: ") + type);
    EXPECT_EQ(removed.error(), added.error());
    EXPECT_EQ(dump(), before);
  }
}

TEST_F(CompletionsTest, EngineErrorRollsBack) {
  // A trigger that refuses the insert stands for any failure inside the transaction.
  sql("CREATE TRIGGER refuse BEFORE INSERT ON event_completions BEGIN SELECT RAISE(ABORT, 'no marks'); END");
  const auto before = dump();
  // The insert says OR IGNORE, yet the trigger's ABORT still comes back as an error and is not
  // swallowed like a repeated key.
  auto added = insert_completion(conn, "bill", 1, "2026-03-01");
  ASSERT_FALSE(added.has_value());
  EXPECT_EQ(added.error().text(), "sqlite: no marks");
  EXPECT_FALSE(conn.in_transaction());
  EXPECT_EQ(dump(), before);
}

}  // namespace
}  // namespace qm
