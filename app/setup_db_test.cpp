/*
 * Runs the start-up hook on real files and checks two things: the exact text on the error stream,
 * empty on success, and the state of the disk afterwards. Most tests go through start_up, which
 * points QUILLMARSH_DB at a file in a temporary place; the two about path resolution build their
 * own environment. Byte comparisons before and after show whether a file was left alone, and the
 * backup and ".creating" names show which route was taken.
 */
#include "app/setup_db.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/create_fresh_db.h"
#include "core/date.h"
#include "core/errors.h"
#include "core/format.h"
#include "db-writer/base/open_rw.h"
#include "tests/support/db_rows.h"
#include "tests/support/fresh_db.h"
#include "tests/support/legacy_db.h"
#include "tests/support/working_dir.h"

namespace qm {
namespace {

using testing::file_bytes;
using testing::query_rows;
using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

// A fixed date keeps runs independent of the day they happen on.
const FixedClock kClock(make_date(2025, 6, 15));

// Runs start-up with QUILLMARSH_DB set to the path and answers what it wrote to standard error.
std::string start_up(const std::string& path) {
  RealFileSystem files;
  MapEnv env;
  env.set("QUILLMARSH_DB", path);
  std::ostringstream err;
  setup_db(env, files, kClock, err);
  return err.str();
}

// Binary mode keeps line ends as given, so later byte comparisons hold on every platform.
void write_file(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// A new file: the supported version, the 22 tables and the four seed rows.
void expect_fresh(const std::string& path) {
  auto conn = db::Connection::open(path, db::OpenMode::kReadOnly);
  // In a helper, a failed ASSERT leaves only the helper; the calling test goes on.
  ASSERT_TRUE(conn.has_value());
  EXPECT_EQ(query_rows(*conn, "PRAGMA user_version"), Lines{std::to_string(kSupportedSchemaVersion)});
  // sqlite_sequence is left out because SQLite makes that table itself for AUTOINCREMENT columns.
  EXPECT_EQ(
      query_rows(*conn,
                 "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name != 'sqlite_sequence'"),
      Lines{"22"});
  // In SQL, || joins text, so one row in each of the four tables reads "1111", not 4.
  EXPECT_EQ(query_rows(*conn,
                       "SELECT (SELECT COUNT(*) FROM scenarios) || (SELECT COUNT(*) FROM user_settings) || "
                       "(SELECT COUNT(*) FROM chart_configurations) || (SELECT COUNT(*) FROM chart_series)"),
            Lines{"1111"});
}

TEST(SetupDb, CreatesMissingFoldersAndTheFile) {
  testing::TempDir dir;
  const std::string path = (dir.path() / "a" / "b" / "c" / "quillmarsh.db").string();
  EXPECT_EQ(start_up(path), "");
  expect_fresh(path);
  EXPECT_FALSE(fs::exists(creating_path(path)));
  EXPECT_FALSE(fs::exists(backup_path(path)));

  // A second launch only opens it: no output, no backup, not a byte changed.
  const std::string before = file_bytes(path);
  EXPECT_EQ(start_up(path), "");
  EXPECT_EQ(file_bytes(path), before);
  EXPECT_FALSE(fs::exists(backup_path(path)));
}

TEST(SetupDb, ABareFileNameLandsInTheWorkingDirectory) {
  testing::TempDir dir;
  {
    testing::ScopedWorkingDirectory in_dir(dir.path());
    EXPECT_EQ(start_up("plan.db"), "");
  }
  // Checked by its full path once the scope has ended, so the file must really lie in that
  // directory.
  expect_fresh((dir.path() / "plan.db").string());
  // Exactly one entry: neither a temporary file nor a journal stays beside the database.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// Creation deletes the leftover before it opens the temporary name; otherwise SQLite would be
// handed these bytes as a database.
TEST(SetupDb, RebuildsOverAStaleTemporaryFile) {
  testing::TempDir dir;
  const std::string path = dir.file("quillmarsh.db");
  write_file(creating_path(path), "half a database from a launch that died");
  EXPECT_EQ(start_up(path), "");
  expect_fresh(path);
  EXPECT_FALSE(fs::exists(creating_path(path)));
}

// Each row puts something unusable at the path, which sends start-up to open_rw and not to
// creation. The empty file gets furthest: SQLite accepts it as a database without tables, so the
// error is about a missing table.
TEST(SetupDb, NeverReplacesWhatIsAtThePath) {
  struct Case {
    const char* name;
    bool directory;
    const char* bytes;
    const char* line;
  } cases[] = {
      {"a directory", true, "",
       "startup migration failed (will retry on first write): sqlite: {path} is not a regular file\n"},
      {"a foreign file", false, "not a database, just notes\n",
       "startup migration failed (will retry on first write): sqlite: file is not a database\n"},
      {"an empty file", false, "",
       "startup migration failed (will retry on first write): sqlite: no such table: bills\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    const std::string path = dir.file("quillmarsh.db");
    if (c.directory) {
      fs::create_directory(path);
    } else {
      write_file(path, c.bytes);
    }
    std::string line = c.line;
    // 6 is the length of "{path}"; the real path is known only once the temporary directory
    // exists.
    if (const size_t at = line.find("{path}"); at != std::string::npos) line.replace(at, 6, path);
    EXPECT_EQ(start_up(path), line);
    EXPECT_EQ(fs::is_directory(path), c.directory);
    if (!c.directory) {
      EXPECT_EQ(file_bytes(path), c.bytes);
    }
    EXPECT_FALSE(fs::exists(creating_path(path)));
  }
}

TEST(SetupDb, RefusesANewerFileUntouched) {
  testing::FreshDb fresh;
  {
    // The scope closes this connection before the bytes are read below, so the comparison starts
    // from a file at rest.
    auto conn = fresh.open();
    ASSERT_TRUE(conn.has_value());
    ASSERT_TRUE(
        conn->execute_batch(format("PRAGMA user_version = {}", kSupportedSchemaVersion + 1)).has_value());
  }
  const std::string before = file_bytes(fresh.path());
  EXPECT_EQ(
      start_up(fresh.path()),
      format("startup migration failed (will retry on first write): invalid: this database (schema v{}) "
             "is newer than this version of Quillmarsh supports (schema v{}) — update the app before "
             "opening it\n",
             kSupportedSchemaVersion + 1, kSupportedSchemaVersion));
  // The refusal must come before any write, the backup included.
  EXPECT_EQ(file_bytes(fresh.path()), before);
  EXPECT_FALSE(fs::exists(backup_path(fresh.path())));
}

// The backup has to equal the file as it was before start-up, while the file itself ends at the
// supported version.
TEST(SetupDb, MigratesAnOlderFileBehindItsBackup) {
  for (int version : {5, 2, 0}) {
    SCOPED_TRACE(version);
    testing::LegacyDb legacy(version);
    const std::string before = file_bytes(legacy.path());
    EXPECT_EQ(start_up(legacy.path()), "");
    EXPECT_EQ(file_bytes(backup_path(legacy.path())), before);
    auto conn = legacy.open();
    ASSERT_TRUE(conn.has_value());
    EXPECT_EQ(query_rows(*conn, "PRAGMA user_version"), Lines{std::to_string(kSupportedSchemaVersion)});
  }
}

TEST(SetupDb, ReportsAFailedMigrationAndKeepsTheData) {
  testing::LegacyDb legacy(2);
  {
    auto conn = legacy.open();
    ASSERT_TRUE(conn.has_value());
    // The extra amount_changes table collides with the one the migration from version 2 creates,
    // which makes it fail partway. The account row is there to show that existing data survives.
    ASSERT_TRUE(
        conn->execute_batch("INSERT INTO accounts (name) VALUES ('Checking'); CREATE TABLE amount_changes "
                            "(id INTEGER PRIMARY KEY);")
            .has_value());
  }
  const std::string before = file_bytes(legacy.path());
  EXPECT_EQ(
      start_up(legacy.path()),
      "startup migration failed (will retry on first write): sqlite: table amount_changes already exists\n");
  // The backup is taken before the migration is tried, so it exists even though the migration
  // failed.
  EXPECT_EQ(file_bytes(backup_path(legacy.path())), before);
  auto conn = legacy.open();
  ASSERT_TRUE(conn.has_value());
  EXPECT_EQ(query_rows(*conn, "SELECT name FROM accounts"), Lines{"Checking"});
  // Still at version 2, so a later open will try the migration again.
  EXPECT_EQ(query_rows(*conn, "PRAGMA user_version"), Lines{"2"});
}

TEST(SetupDb, ReportsAPathItCannotResolve) {
  RealFileSystem files;
  MapEnv env;
  // Neither QUILLMARSH_DB nor XDG_DATA_HOME is set, and an empty HOME counts as unset, so no
  // folder can be found.
  env.set("HOME", "");
  std::ostringstream err;
  setup_db(env, files, kClock, err);
  EXPECT_EQ(err.str(),
            "could not resolve the database path: app_data_dir: neither XDG_DATA_HOME nor HOME is set\n");
}

// The window's start-up with a set but empty QUILLMARSH_DB: one line, and no file or folder in the per-user
// data folder.
TEST(SetupDb, RefusesAnEmptyDatabaseVariableAndCreatesNothing) {
  testing::TempDir dir;
  RealFileSystem files;
  // Both fallback folders would lie inside the temporary directory, so a wrong fallback would show
  // up there as a new entry.
  MapEnv env({{"QUILLMARSH_DB", ""}, {"XDG_DATA_HOME", dir.file("xdg")}, {"HOME", dir.file("home")}});
  std::ostringstream err;
  setup_db(env, files, kClock, err);
  EXPECT_EQ(err.str(),
            "could not resolve the database path: QUILLMARSH_DB is set but empty: give the database's path or "
            "unset it\n");
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

// "plain" is a regular file, so no folder can be made beneath it.
TEST(SetupDb, ReportsAFolderItCannotCreate) {
  testing::TempDir dir;
  write_file(dir.file("plain"), "a file where a folder should be");
  const std::string folder = (dir.path() / "plain" / "data").string();
  const std::string err = start_up(folder + "/quillmarsh.db");
  // The text in the brackets comes from the system and varies, so only the start and the end are
  // compared.
  EXPECT_TRUE(err.starts_with("first-run database creation failed: invalid: could not create the folder " +
                              folder + " ("))
      << err;
  EXPECT_TRUE(err.ends_with(")\n")) << err;
}

}  // namespace
}  // namespace qm
