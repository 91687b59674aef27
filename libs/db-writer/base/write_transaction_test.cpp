/*
 * Runs in_write_transaction and check_parent on a real database file and looks at what each
 * outcome leaves behind. The outcomes are a success, a failing body, a failing COMMIT, a failing
 * BEGIN and a wait for another connection's lock. After a failed body or COMMIT, the database dump
 * must equal the one taken before.
 */
#include "db-writer/base/write_transaction.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "db-writer/base/refusals.h"
#include "db-writer/base/writer_test_fixture.h"

namespace qm {
namespace {

using testing::WriterTest;

using WriteTransactionTest = WriterTest;

TEST_F(WriteTransactionTest, CommitsAndAnswersTheBodysResult) {
  auto answer = in_write_transaction(conn, [](db::Connection& c) -> WriteResult<int64_t> {
    if (auto ok = c.execute("INSERT INTO accounts (name) VALUES ('Main')"); !ok)
      return std::unexpected(sqlite_error(ok.error()));
    return c.last_insert_rowid();
  });
  ASSERT_TRUE(answer.has_value()) << answer.error().text();
  // The accounts table starts empty, so the first row gets id 1.
  EXPECT_EQ(*answer, 1);
  EXPECT_FALSE(conn.in_transaction());
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM accounts"), 1);
}

TEST_F(WriteTransactionTest, FailureOfTheBodyRollsEverythingBack) {
  const auto before = dump();
  auto answer = in_write_transaction(conn, [](db::Connection& c) -> WriteResult<int64_t> {
    (void)c.execute("INSERT INTO accounts (name) VALUES ('Main')");
    // The insert has already run when the body fails, so equal dumps show that it was undone.
    return std::unexpected(WriteError::invalid("stop"));
  });
  ASSERT_FALSE(answer.has_value());
  EXPECT_EQ(answer.error(), WriteError::invalid("stop"));
  EXPECT_FALSE(conn.in_transaction());
  EXPECT_EQ(dump(), before);
}

TEST_F(WriteTransactionTest, FailedCommitIsReturnedAndLeavesNoTransactionOpen) {
  const auto before = dump();
  auto answer = in_write_transaction(conn, [](db::Connection& c) -> WriteResult<int64_t> {
    // A deferred foreign key is checked at COMMIT, which then fails and keeps the transaction open.
    (void)c.execute_batch("PRAGMA defer_foreign_keys = ON");
    // No account 999 exists, yet the insert itself succeeds because the check is put off; the
    // expected error can therefore come only from COMMIT.
    auto ok = c.execute(
        "INSERT INTO bills (label, default_amount, start_month, pay_from_account_id) "
        "VALUES ('Rent', 1.0, '2026-01-01', 999)");
    if (!ok) return std::unexpected(sqlite_error(ok.error()));
    return c.last_insert_rowid();
  });
  ASSERT_FALSE(answer.has_value());
  EXPECT_EQ(answer.error().text(), "sqlite: FOREIGN KEY constraint failed");
  EXPECT_FALSE(conn.in_transaction());
  EXPECT_EQ(dump(), before);
}

TEST_F(WriteTransactionTest, FailedBeginLeavesTheCallersTransactionAlone) {
  sql("BEGIN");
  sql("INSERT INTO accounts (name) VALUES ('Main')");
  bool ran = false;
  auto answer = in_write_transaction(conn, [&](db::Connection&) -> WriteResult<int64_t> {
    ran = true;
    return 0;
  });
  // BEGIN IMMEDIATE fails inside the open transaction, so begin yields no WriteTransaction whose
  // destructor could roll back. The caller's inserted row stays, and the caller can still commit
  // it.
  ASSERT_FALSE(answer.has_value());
  EXPECT_EQ(answer.error().text(), "sqlite: cannot start a transaction within a transaction");
  EXPECT_FALSE(ran);
  EXPECT_TRUE(conn.in_transaction());
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM accounts"), 1);
  sql("COMMIT");
}

TEST_F(WriteTransactionTest, ParentCheckRefusesMissingRowsAndFailedQueriesAlike) {
  // The first bill gets id 1, which the last case's text relies on: that bill exists, but the
  // query names a missing table, and the refusal reads the same as for a missing row.
  const int64_t bill = add_bill();
  EXPECT_TRUE(check_parent(conn, "SELECT id FROM bills WHERE id = ?1", "bill", bill).has_value());
  struct Case {
    const char* sql;
    int64_t id;
    const char* want;
  } cases[] = {
      {"SELECT id FROM bills WHERE id = ?1", 42, "invalid: bill 42 not found"},
      {"SELECT id FROM bills WHERE id = ?1", -3, "invalid: bill -3 not found"},
      {"SELECT id FROM no_such_table WHERE id = ?1", bill, "invalid: bill 1 not found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    auto checked = check_parent(conn, c.sql, "bill", c.id);
    ASSERT_FALSE(checked.has_value());
    EXPECT_EQ(checked.error().text(), c.want);
  }
}

// A transaction that reads before it writes must wait for another writer, not fail at its first write with
// "database is locked" (a deferred one meets the engine's deadlock rule there, which skips the busy handler).
TEST_F(WriteTransactionTest, AReadThenWriteWaitsForAnotherWritersLock) {
  // Set once the other connection holds the write lock. Without this signal the test's own
  // transaction could begin first and count 0 accounts instead of 1.
  std::promise<void> locked;
  std::thread other([&] {
    auto writer = db::Connection::open(path(), db::OpenMode::kReadWrite);
    ASSERT_TRUE(writer.has_value());
    ASSERT_TRUE(writer->execute_batch("BEGIN IMMEDIATE; INSERT INTO accounts (name) VALUES ('Other')"));
    locked.set_value();
    // Keeps the lock for 300 ms, so BEGIN IMMEDIATE on the fixture's connection has to wait; the
    // test passes only if its busy timeout outlasts this.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(writer->execute_batch("COMMIT"));
  });
  locked.get_future().wait();
  auto answer = in_write_transaction(conn, [](db::Connection& c) -> WriteResult<int64_t> {
    auto count = c.query_int("SELECT COUNT(*) FROM accounts");
    if (!count) return std::unexpected(sqlite_error(count.error()));
    if (auto ok = c.execute("INSERT INTO accounts (name) VALUES ('Main')"); !ok)
      return std::unexpected(sqlite_error(ok.error()));
    return *count;
  });
  // The join comes before the assertions because a failed ASSERT returns from the test, and
  // destroying a thread that is still joinable ends the whole program.
  other.join();
  ASSERT_TRUE(answer.has_value()) << answer.error().text();
  EXPECT_EQ(*answer, 1);  // it read after the other writer's commit
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM accounts"), 2);
}

}  // namespace
}  // namespace qm
