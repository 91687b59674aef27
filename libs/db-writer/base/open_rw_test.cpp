/*
 * Exercises the read-write open on real files that are too new, older, current, incomplete,
 * missing or without the expected tables, and with backups that are blocked or break off midway.
 * Many tests follow one path: prepare a file, read its bytes, call open_rw, then compare the file
 * or its backup with those bytes. The bytes must therefore be read after the last preparing write
 * and before open_rw. Two tests at the end of their groups call backup_error and the schema probes
 * directly.
 */
#include "db-writer/base/open_rw.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/date.h"
#include "core/errors.h"
#include "core/format.h"
#include "db-writer/schema/schema_probe.h"
#include "tests/support/db_rows.h"
#include "tests/support/fresh_db.h"
#include "tests/support/legacy_db.h"

namespace qm {
namespace {

using testing::file_bytes;
using testing::LegacyDb;
using testing::query_rows;
using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

// The upgrade gets a fixed day, so no result depends on the date of the test run.
const FixedClock kJuneClock(make_date(2025, 6, 15));

class OpenRw : public ::testing::Test {
 protected:
  RealFileSystem files;
};

// The real file system, except that a copy fails midway with the given error: it leaves the first half of the
// file at the target, as a disk that fills up does.
class FailingCopy final : public FileSystem {
 public:
  explicit FailingCopy(std::errc error) : error_(std::make_error_code(error)) {}
  bool exists(const std::string& path) const override { return real_.exists(path); }
  std::error_code create_directories(const std::string& path) override {
    return real_.create_directories(path);
  }
  // Removal works on the real disk, so a test can see whether open_rw cleared away the partial
  // copy.
  std::error_code remove_file(const std::string& path) override { return real_.remove_file(path); }
  std::error_code rename(const std::string& from, const std::string& to) override {
    return real_.rename(from, to);
  }
  std::error_code copy_file(const std::string& from, const std::string& to) override {
    const std::string bytes = file_bytes(from);
    // The stream is a temporary that closes at the end of this statement, so the half file is on
    // disk before the error is returned. A file of 4096 bytes leaves 2048.
    std::ofstream(to, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    return error_;
  }

 private:
  std::error_code error_;
  RealFileSystem real_;
};

// A failed ASSERT leaves only this helper: the test is marked as failed but its next lines still
// run. The connection lives only for the call, so callers read the file's bytes after it is gone.
void run_sql(const std::string& path, std::string_view sql) {
  auto conn = db::Connection::open(path, db::OpenMode::kReadWrite);
  ASSERT_TRUE(conn.has_value());
  ASSERT_TRUE(conn->execute_batch(sql).has_value()) << sql;
}

TEST_F(OpenRw, RefusesANewerSchemaWithoutTouchingTheFile) {
  testing::FreshDb fresh;
  // One above the supported version is the lowest that open_rw refuses.
  run_sql(fresh.path(), format("PRAGMA user_version = {}", kSupportedSchemaVersion + 1));
  const std::string before = file_bytes(fresh.path());
  auto conn = open_rw(fresh.path(), kJuneClock, files);
  ASSERT_FALSE(conn.has_value());
  EXPECT_EQ(conn.error().text(),
            format("invalid: this database (schema v{}) is newer than this version of Quillmarsh supports "
                   "(schema v{}) — update the app before opening it",
                   kSupportedSchemaVersion + 1, kSupportedSchemaVersion));
  EXPECT_EQ(file_bytes(fresh.path()), before);
  // The refusal comes before the backup step, so no copy may appear either.
  EXPECT_FALSE(fs::exists(backup_path(fresh.path())));
}

TEST_F(OpenRw, CopiesAnOlderFileAsItWasBeforeUpgrading) {
  for (int version : {5, 2, 0}) {
    SCOPED_TRACE(version);
    LegacyDb legacy(version);
    run_sql(legacy.path(), "INSERT INTO accounts (name, type) VALUES ('Visa', 'credit_card')");
    {
      // The copy does not overwrite, so this older file would block it if open_rw did not remove
      // it first. The block closes the stream, which puts the text on disk before the open.
      std::ofstream stale(backup_path(legacy.path()), std::ios::binary);
      stale << "an older copy, to be replaced";
    }
    const std::string before = file_bytes(legacy.path());
    auto conn = open_rw(legacy.path(), kJuneClock, files);
    ASSERT_TRUE(conn.has_value()) << conn.error().text();
    EXPECT_EQ(file_bytes(backup_path(legacy.path())), before);
    EXPECT_EQ(query_rows(*conn, "PRAGMA user_version"), Lines{std::to_string(kSupportedSchemaVersion)});
    EXPECT_EQ(query_rows(*conn, "SELECT name FROM accounts"), Lines{"Visa"});
  }
}

TEST_F(OpenRw, LeavesAFileAtTheSupportedVersionAsItIs) {
  testing::FreshDb fresh;
  const std::string before = file_bytes(fresh.path());
  {
    auto conn = open_rw(fresh.path(), kJuneClock, files);
    ASSERT_TRUE(conn.has_value()) << conn.error().text();
    EXPECT_FALSE(conn->in_transaction());
  }
  EXPECT_EQ(file_bytes(fresh.path()), before);
  EXPECT_FALSE(fs::exists(backup_path(fresh.path())));
}

TEST_F(OpenRw, AddsWhatAFileAtTheSupportedVersionLacks) {
  testing::FreshDb fresh;
  // The version number still says the file is current, so only ensure_schema, which runs whatever
  // the version, can put these back.
  run_sql(fresh.path(), "ALTER TABLE bill_amount_schedule DROP COLUMN source; DROP TABLE strategy_config;");
  auto conn = open_rw(fresh.path(), kJuneClock, files);
  ASSERT_TRUE(conn.has_value()) << conn.error().text();
  // The insert names no source, so the value read below has to come from the column's default.
  ASSERT_TRUE(
      conn->execute_batch("INSERT INTO bills (id, label, default_amount, start_month) VALUES (1, 'a', 1, "
                          "'2025-01-01'); INSERT INTO bill_amount_schedule (bill_id, effective_month, "
                          "amount) VALUES (1, '2025-02-01', 2);")
          .has_value());
  EXPECT_EQ(query_rows(*conn, "SELECT source FROM bill_amount_schedule"), Lines{"user"});
  EXPECT_EQ(query_rows(*conn, "SELECT COUNT(*) FROM strategy_config"), Lines{"0"});
}

TEST_F(OpenRw, RefusesAMissingFileAndCreatesNothing) {
  testing::TempDir dir;
  const std::string path = dir.file("absent.db");
  auto conn = open_rw(path, kJuneClock, files);
  ASSERT_FALSE(conn.has_value());
  EXPECT_EQ(conn.error().kind, WriteError::Kind::kSqlite);
  EXPECT_EQ(conn.error().text(), "sqlite: unable to open database file");
  // An empty directory rules out a new database as well as a stray backup.
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

// A link at the backup path is replaced by the copy; the file it points to is never written.
TEST_F(OpenRw, ReplacesALinkAtTheBackupPathInsteadOfWritingThroughIt) {
  LegacyDb legacy(5);
  const std::string backup = backup_path(legacy.path());
  const fs::path elsewhere = fs::path(legacy.path()).parent_path() / "elsewhere.txt";
  std::ofstream(elsewhere, std::ios::binary) << "someone else's file";
  fs::create_symlink(elsewhere, backup);
  const std::string before = file_bytes(legacy.path());
  auto conn = open_rw(legacy.path(), kJuneClock, files);
  ASSERT_TRUE(conn.has_value()) << conn.error().text();
  // The unchanged text shows that open_rw removed the link itself and did not write through it to
  // its target.
  EXPECT_EQ(file_bytes(elsewhere.string()), "someone else's file");
  EXPECT_FALSE(fs::is_symlink(backup));
  EXPECT_EQ(file_bytes(backup), before);
  fs::remove(elsewhere);
}

TEST_F(OpenRw, AFailedBackupStopsBeforeAnyChange) {
  LegacyDb legacy(5);
  // A directory with something in it cannot be removed as a plain file can, so the backup path
  // stays taken and no copy can be made.
  fs::create_directories(fs::path(backup_path(legacy.path())) / "in the way");
  const std::string before = file_bytes(legacy.path());
  auto conn = open_rw(legacy.path(), kJuneClock, files);
  ASSERT_FALSE(conn.has_value());
  // The reason in brackets is the library's own text for the failed copy.
  EXPECT_TRUE(conn.error().text().starts_with("invalid: could not write the pre-migration backup to " +
                                              backup_path(legacy.path()) + " ("))
      << conn.error().text();
  EXPECT_EQ(file_bytes(legacy.path()), before);
}

// A disk that fills up, or a file-size limit, midway through the backup: the refusal gives the system's reason,
// the partial copy is removed so that it holds no space, and the file stays at its version.
TEST_F(OpenRw, ABackupThatFailsMidwayIsRemovedAndItsReasonGiven) {
  struct Case {
    std::errc error;
    const char* reason;
  } cases[] = {{std::errc::no_space_on_device, "(No space left on device)"},
               {std::errc::file_too_large, "(File too large)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    LegacyDb legacy(5);
    const std::string before = file_bytes(legacy.path());
    FailingCopy full(c.error);
    auto conn = open_rw(legacy.path(), kJuneClock, full);
    ASSERT_FALSE(conn.has_value());
    // The expected text is built by backup_error itself, so a wrong reason could hide on both
    // sides. The literal reason is therefore looked for separately below.
    EXPECT_EQ(conn.error().text(),
              backup_error(std::make_error_code(c.error), backup_path(legacy.path())).error().text());
    EXPECT_NE(conn.error().text().find(c.reason), std::string::npos) << conn.error().text();
    EXPECT_EQ(file_bytes(legacy.path()), before);
    EXPECT_FALSE(fs::exists(backup_path(legacy.path())));
  }
}

TEST_F(OpenRw, ReportsAFileWithoutTheTables) {
  testing::TempDir dir;
  const std::string path = dir.file("other.db");
  {
    // kCreate is needed because kReadWrite does not create a missing file. Marking the file as
    // current skips the backup, so the open goes straight on to ensure_schema.
    auto conn = db::Connection::open(path, db::OpenMode::kCreate);
    ASSERT_TRUE(conn.has_value());
    ASSERT_TRUE(conn->execute_batch(format("CREATE TABLE notes (id INTEGER); PRAGMA user_version = {};",
                                           kSupportedSchemaVersion))
                    .has_value());
  }
  auto conn = open_rw(path, kJuneClock, files);
  ASSERT_FALSE(conn.has_value());
  // column_exists reports false, not an error, for a table that is absent. ensure_schema therefore
  // goes on to its first ALTER TABLE, and that statement gives this message.
  EXPECT_EQ(conn.error().text(), "sqlite: no such table: bills");
}

// ensure_schema runs outside the migration's transaction, so a failed upgrade keeps what it added; every row
// stays, and the backup is the file as it was before this open.
TEST_F(OpenRw, AFailedUpgradeKeepsEveryRowAndTheBackup) {
  LegacyDb legacy(2);
  // The amount_changes table made by hand collides with the one the upgrade creates, so the
  // failure falls in migrate::run, after ensure_schema has made its additions.
  run_sql(legacy.path(), R"sql(
INSERT INTO accounts (id, name, type) VALUES (1, 'Visa', 'credit_card');
INSERT INTO bills (id, label, default_amount, start_month, pay_to_account_id) VALUES (1, 'Visa payment', 0, '2025-01-01', 1);
INSERT INTO bill_amount_schedule (bill_id, effective_month, amount, label) VALUES (1, '2025-02-01', 9, 'Prune: a');
CREATE TABLE amount_changes (id INTEGER PRIMARY KEY, note TEXT);
INSERT INTO amount_changes (note) VALUES ('left by hand');
)sql");
  const std::string backup = backup_path(legacy.path());
  // The bytes are read anew in each round. The first failure leaves ensure_schema's additions in
  // the file, so the second backup must include them and replace the first.
  for (int attempt = 1; attempt <= 2; ++attempt) {
    SCOPED_TRACE(attempt);
    const std::string before = file_bytes(legacy.path());
    auto conn = open_rw(legacy.path(), kJuneClock, files);
    ASSERT_FALSE(conn.has_value());
    EXPECT_EQ(conn.error().text(), "sqlite: table amount_changes already exists");
    EXPECT_EQ(file_bytes(backup), before);
  }

  // The file equals its backup with ensure_schema's additions, and is still at version 2.
  testing::TempDir scratch;
  const std::string copy = scratch.file("copy.db");
  // The backup is now the second attempt's, taken after the first had left its additions. Working
  // on a copy keeps the backup itself unchanged.
  fs::copy_file(backup, copy);
  auto expected = db::Connection::open(copy, db::OpenMode::kReadWrite);
  ASSERT_TRUE(expected.has_value());
  ASSERT_TRUE(ensure_schema(*expected).has_value());
  auto actual = legacy.open();
  ASSERT_TRUE(actual.has_value());
  // Contents are compared, not bytes, because two databases with equal tables and rows can still
  // differ in how their pages are laid out.
  EXPECT_EQ(testing::database_snapshot(*actual), testing::database_snapshot(*expected));
  EXPECT_EQ(query_rows(*actual, "PRAGMA user_version"), Lines{"2"});
  EXPECT_EQ(query_rows(*actual, "SELECT label, source FROM bill_amount_schedule"), Lines{"Prune: a|user"});
}

TEST_F(OpenRw, BackupErrorOnlyWhenTheCopyFailed) {
  EXPECT_TRUE(backup_error(std::error_code(), "x.bak").has_value());
  // The path need not exist, since backup_error only puts it into the message.
  auto refused =
      backup_error(std::make_error_code(std::errc::no_space_on_device), "/d/q.db.pre-migration.bak");
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(
      refused.error().text(),
      "invalid: could not write the pre-migration backup to /d/q.db.pre-migration.bak (" +
          std::make_error_code(std::errc::no_space_on_device).message() +
          "). Quillmarsh needs to update this database's format and will not do that without saving a copy "
          "first — free up disk space or fix permissions on that folder, then reopen.");
  EXPECT_EQ(backup_path("/d/q.db"), "/d/q.db.pre-migration.bak");
}

TEST(SchemaProbe, ColumnAndTableExistence) {
  testing::FreshDb fresh;
  auto conn = fresh.open();
  ASSERT_TRUE(conn.has_value());
  struct Case {
    const char* table;
    const char* column;
    bool want;
  } cases[] = {{"bills", "parent_account_id", true},
               {"bills", "Parent_Account_Id", false},
               {"bills", "no_such_column", false},
               {"no_such_table", "id", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.table) + "." + c.column);
    // A result that holds an error equals neither true nor false, so a failed probe cannot pass as
    // a missing column.
    EXPECT_EQ(column_exists(*conn, c.table, c.column), c.want);
  }
  // The stray bracket breaks the SQL, and that must come back as an error, unlike the plain false
  // for a table that does not exist.
  EXPECT_FALSE(column_exists(*conn, "bills)", "id").has_value()) << "a statement that does not prepare";
  EXPECT_EQ(table_exists(*conn, "amount_changes"), true);
  EXPECT_EQ(table_exists(*conn, "idx_ac_live"), false) << "an index is no table";
  EXPECT_EQ(schema_version(*conn), kSupportedSchemaVersion);
}

}  // namespace
}  // namespace qm
