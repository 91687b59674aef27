/*
 * Runs the read-only open against database files on disk, from version refusal and unusable paths
 * to locking and crash recovery. A table of entry points lets the refusal tests push one path
 * through each loader and compare plain strings, so the loaders must agree on the error text. The
 * snapshot tests watch a lock through a second connection, or the caller's own open transaction.
 * The journal test needs a strict order: commit a row, close the connection, let a forked writer
 * die, then open read-only.
 */
#include "db-loader/read_only_open.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

#include "core/errors.h"
#include "core/format.h"
#include "db-loader/month_inputs.h"
#include "db-loader/plan_db_test_util.h"
#include "db-loader/plan_loader.h"
#include "db-loader/row_json.h"

namespace qm {
namespace {

using testing::load_month_inputs;
using testing::load_plan;
using testing::load_projection_end_year;
using testing::month;
using testing::outcome_text;
using testing::PlanDb;

// Every read-only entry point, each reduced to "ok" or its error text.
struct EntryPoint {
  const char* name;
  std::function<std::string(const std::string&)> run;
};

// The lambdas hide each loader's result type behind a string, so one loop can compare them all.
const EntryPoint kEntryPoints[] = {
    {"open_ro", [](const std::string& p) { return outcome_text(open_ro(p)); }},
    {"load_plan",
     [](const std::string& p) { return outcome_text(load_plan(p, month(2024, 5), std::nullopt)); }},
    {"load_month_inputs", [](const std::string& p) { return outcome_text(load_month_inputs(p)); }},
    {"load_projection_end_year",
     [](const std::string& p) { return outcome_text(load_projection_end_year(p)); }},
};

TEST(SchemaVersion, NewerThanSupportedIsRefusedByEveryReadOnlyOpen) {
  // One above the limit is the lowest version refused, so the cases below stand on both sides of
  // the boundary.
  const int64_t newer = kSupportedSchemaVersion + 1;
  const std::string too_new = format(
      "this database (schema v{}) is newer than this version of Quillmarsh supports (schema v{}) \u2014 "
      "update the app before opening it",
      newer, kSupportedSchemaVersion);
  // Version 0 is what SQLite reports when user_version was never set. Version -1 passes only
  // because the comparison is signed.
  struct Case {
    int64_t version;
    std::string want;
  } cases[] = {{newer, too_new},
               {kSupportedSchemaVersion, "loaded"},
               {kSupportedSchemaVersion - 1, "loaded"},
               {0, "loaded"},
               {-1, "loaded"}};
  for (const Case& c : cases) {
    PlanDb db;
    db.exec("PRAGMA user_version = " + std::to_string(c.version));
    for (const EntryPoint& entry : kEntryPoints) {
      SCOPED_TRACE(std::string(entry.name) + " at version " + std::to_string(c.version));
      EXPECT_EQ(entry.run(db.path()), c.want);
    }
  }
}

TEST(SchemaVersion, IsCheckedBeforeAnyReader) {
  PlanDb db;
  const int64_t newer = kSupportedSchemaVersion + 1;
  // With bills dropped and no baseline scenario left, a reader that ran ahead of the version check
  // would meet a broken plan. Getting schema_too_new shows that the check came first.
  db.exec(format("PRAGMA user_version = {}; UPDATE scenarios SET is_baseline = 0; DROP TABLE bills", newer));
  auto plan = load_plan(db.path(), month(2024, 5), std::nullopt);
  ASSERT_FALSE(plan.has_value());
  EXPECT_EQ(plan.error(), LoaderError::schema_too_new(newer));
  EXPECT_EQ(load_month_inputs(db.path()).error(), LoaderError::schema_too_new(newer));
}

TEST(ReadOnlyOpen, AMissingFileFailsAndIsNotCreated) {
  testing::TempDir dir;
  const std::string path = dir.file("absent.db");
  for (const EntryPoint& entry : kEntryPoints) {
    SCOPED_TRACE(entry.name);
    EXPECT_EQ(entry.run(path), "sqlite: unable to open database file");
    // Checked inside the loop, so that a file created by one entry point is noticed before the
    // next one opens the same path.
    EXPECT_FALSE(std::filesystem::exists(path));
  }
}

TEST(ReadOnlyOpen, UnusablePathsAreRefusedWithAClearText) {
  // The explicit length keeps the embedded NUL: the literal has 8 characters, while a plain C
  // string would end after "plan".
  const std::string nul("plan\0.db", 8);
  // The byte C3 starts a two-byte UTF-8 sequence, but "(" is no continuation byte.
  const std::string bad_utf8 = "plan\xC3(.db";
  for (const EntryPoint& entry : kEntryPoints) {
    SCOPED_TRACE(entry.name);
    EXPECT_EQ(entry.run(nul), "sqlite: database path contains a NUL character");
    EXPECT_EQ(entry.run(bad_utf8), "sqlite: database path is not valid UTF-8");
  }
}

TEST(ReadOnlyOpen, TheConnectionCannotWrite) {
  PlanDb db;
  auto conn = open_ro(db.path());
  ASSERT_TRUE(conn.has_value()) << conn.error().text();
  // The open itself succeeds; SQLite refuses the statement when it needs to write.
  auto write = conn->execute_batch("DELETE FROM scenarios");
  ASSERT_FALSE(write.has_value());
  EXPECT_EQ(write.error().message, "attempt to write a readonly database");
}

// The shared lock is held from the snapshot's first read to its end, so a write by another connection
// cannot commit in between, and can once the snapshot is over.
TEST(ReadSnapshot, HoldsOneSharedLockUntilItEnds) {
  PlanDb db;
  db.seed_small_plan();
  // Without a timeout the blocked write fails at once. Waiting would be useless, as this same
  // thread holds the lock until the block ends.
  db.exec("PRAGMA busy_timeout = 0");
  auto conn = open_ro(db.path());
  ASSERT_TRUE(conn.has_value()) << conn.error().text();
  const char* write = "UPDATE accounts SET current_balance = 1 WHERE id = 1";
  {
    ReadSnapshot snapshot(*conn);
    // BEGIN takes no lock, so this read is what acquires the shared one. Without it the write
    // below would go through.
    ASSERT_TRUE(conn->query_int("SELECT count(*) FROM accounts").has_value());
    EXPECT_TRUE(conn->in_transaction());
    auto blocked = db.conn().execute_batch(write);
    ASSERT_FALSE(blocked.has_value());
    EXPECT_EQ(blocked.error().message, "database is locked");
  }
  // The snapshot's destructor has committed and so released the lock, and the same write now
  // succeeds.
  EXPECT_FALSE(conn->in_transaction());
  EXPECT_TRUE(db.conn().execute_batch(write).has_value());
  conn->close();
}

// Inside a caller's transaction the reads see its uncommitted writes, and the transaction stays open.
TEST(ReadSnapshot, LeavesACallersTransactionAlone) {
  PlanDb db;
  db.seed_small_plan();
  db.exec("BEGIN; DELETE FROM bills");
  {
    // The connection is already in a transaction, so began_ stays false and the destructor issues
    // no COMMIT.
    ReadSnapshot snapshot(db.conn());
    // The fallback -1 can't be a row count, so a failed query can't pass for an empty table.
    EXPECT_EQ(db.conn().query_int("SELECT count(*) FROM bills").value_or(-1), 0);
  }
  EXPECT_TRUE(db.conn().in_transaction());
  // The rollback brings the seeded bill back, which it could not do had the snapshot committed the
  // DELETE.
  db.exec("ROLLBACK");
  EXPECT_EQ(db.conn().query_int("SELECT count(*) FROM bills").value_or(-1), 1);
}

// A writer killed inside a transaction whose changes already reached the file leaves a hot journal.
void leave_hot_journal(const std::string& path) {
  // A separate process can vanish along with its file locks. A journal that no live writer holds a
  // lock for is what SQLite treats as hot.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto conn = db::Connection::open(path, db::OpenMode::kReadWrite);
    // _exit skips destructors and exit handlers, so the child neither closes the connection nor
    // runs the test framework's shutdown. Codes 2 and 3 tell the parent which step failed.
    if (!conn) _exit(2);
    // A one-page cache spills the changed pages into the file before the commit.
    if (!conn->execute_batch("PRAGMA cache_size = 1; BEGIN IMMEDIATE; UPDATE accounts SET name = 'torn';"
                             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                             "INSERT INTO milestones (label, planned_month) SELECT 'm' || i, '2030-01-01' FROM n")) {
      _exit(3);
    }
    _exit(0);  // no COMMIT, no ROLLBACK, no close: as SIGKILL would leave it
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // Without a journal on disk the test that follows would have nothing to roll back and would
  // prove nothing.
  ASSERT_TRUE(std::filesystem::exists(path + "-journal"));
}

TEST(ReadOnlyOpen, RollsBackAHotJournalThenReadsTheCommittedRows) {
  PlanDb db;
  db.exec("INSERT INTO accounts (name, type, current_balance) VALUES ('Checking', 'checking', 10)");
  // Closed before the fork, because an SQLite connection must not be carried into a child process.
  db.conn().close();
  leave_hot_journal(db.path());

  // The first read-only attempt reports the hot journal, a read-write connection rolls it back,
  // and the second attempt succeeds.
  auto conn = open_ro(db.path());
  ASSERT_TRUE(conn.has_value()) << conn.error().text();
  // The child renamed the accounts to 'torn' and inserted 3000 milestones; the old name and a
  // count of 0 show both changes undone.
  EXPECT_EQ(conn->query_int("SELECT count(*) FROM accounts WHERE name = 'Checking'").value_or(-1), 1);
  EXPECT_EQ(conn->query_int("SELECT count(*) FROM milestones").value_or(-1), 0);
}

}  // namespace
}  // namespace qm
