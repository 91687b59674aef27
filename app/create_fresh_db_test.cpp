/*
 * Runs create_fresh_db on real folders, through a wrapper that passes calls to the real file
 * system but can record folder creation, run code before an existence check and make the move
 * fail. The hooks are set before the call, since creation consults the wrapper from its first look
 * at the path to the final move. The tests then judge the outcome by the returned error and by
 * what lies at the path and under its ".creating" name.
 */
#include "app/create_fresh_db.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/support/db_rows.h"
#include "tests/support/legacy_db.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_dir.h"

namespace qm {
namespace {

using testing::file_bytes;
using testing::query_rows;
using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

// The real file system with hooks on the calls a test wants to see or make fail.
class HookedFileSystem final : public FileSystem {
 public:
  bool exists(const std::string& path) const override {
    // Runs ahead of the real check, so a file the hook writes is already seen by this same call.
    if (before_exists) before_exists(path);
    return real_.exists(path);
  }
  std::error_code create_directories(const std::string& path) override {
    created.push_back(path);
    return real_.create_directories(path);
  }
  std::error_code remove_file(const std::string& path) override { return real_.remove_file(path); }
  std::error_code copy_file(const std::string& from, const std::string& to) override {
    return real_.copy_file(from, to);
  }
  std::error_code rename(const std::string& from, const std::string& to) override {
    // A default error code means no error, so the real move happens unless a test sets one.
    if (rename_error) return rename_error;
    return real_.rename(from, to);
  }

  std::vector<std::string> created;
  std::function<void(const std::string&)> before_exists;
  std::error_code rename_error;

 private:
  RealFileSystem real_;
};

// "plan.db" has an empty parent path, so creation must skip create_directories and not pass it an
// empty name.
TEST(CreateFreshDb, ABareFileNameMakesNoFolder) {
  testing::TempDir dir;
  testing::ScopedWorkingDirectory in_dir(dir.path());
  HookedFileSystem files;
  auto made = create_fresh_db("plan.db", files);
  ASSERT_TRUE(made.has_value()) << made.error().text();
  EXPECT_EQ(files.created, Lines{});
  EXPECT_TRUE(fs::is_regular_file(dir.path() / "plan.db"));
}

TEST(CreateFreshDb, AnEmptyPathFailsWithoutAStrayFile) {
  testing::TempDir dir;
  testing::ScopedWorkingDirectory in_dir(dir.path());
  HookedFileSystem files;
  auto made = create_fresh_db("", files);
  ASSERT_FALSE(made.has_value());
  // The empty path leaves two spaces in a row before the bracket.
  EXPECT_EQ(made.error().text(), "invalid: could not move the new database into  (" +
                                     std::make_error_code(std::errc::no_such_file_or_directory).message() +
                                     ")");
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(CreateFreshDb, LeavesAnExistingPathAlone) {
  testing::TempDir dir;
  const std::string path = dir.file("quillmarsh.db");
  {
    std::ofstream out(path);
    out << "someone else's";
  }
  HookedFileSystem files;
  ASSERT_TRUE(create_fresh_db(path, files).has_value());
  EXPECT_EQ(file_bytes(path), "someone else's");
  EXPECT_FALSE(fs::exists(creating_path(path)));
}

TEST(CreateFreshDb, KeepsTheFileOfAnotherProcessThatFinishedFirst) {
  testing::TempDir dir;
  const std::string path = dir.file("quillmarsh.db");
  HookedFileSystem files;
  // Creation looks at the path twice: once at the start, when nothing is there, and once after the
  // build. Writing at count 2 lands between the build and the move.
  int checks = 0;
  // The other process's file appears while this one builds its own: by the second look at the path.
  files.before_exists = [&](const std::string& p) {
    if (p == path && ++checks == 2) {
      std::ofstream out(path);
      out << "the other process's file";
    }
  };
  // If creation went on to the move, the call would fail here; success shows that it stopped at
  // the second look.
  files.rename_error = std::make_error_code(std::errc::operation_not_permitted);  // no move once it is taken
  ASSERT_TRUE(create_fresh_db(path, files).has_value());
  EXPECT_EQ(file_bytes(path), "the other process's file");
  EXPECT_FALSE(fs::exists(creating_path(path)));
}

TEST(CreateFreshDb, AFailedMoveKeepsTheCompleteTemporaryFile) {
  testing::TempDir dir;
  const std::string path = dir.file("quillmarsh.db");
  HookedFileSystem files;
  files.rename_error = std::make_error_code(std::errc::cross_device_link);
  auto made = create_fresh_db(path, files);
  ASSERT_FALSE(made.has_value());
  EXPECT_EQ(made.error().text(), "invalid: could not move the new database into " + path + " (" +
                                     files.rename_error.message() + ")");
  EXPECT_FALSE(fs::exists(path));
  // The temporary file opens and carries the supported version, so the build had finished before
  // the move failed.
  auto conn = db::Connection::open(creating_path(path), db::OpenMode::kReadOnly);
  ASSERT_TRUE(conn.has_value());
  EXPECT_EQ(query_rows(*conn, "PRAGMA user_version"), Lines{std::to_string(kSupportedSchemaVersion)});
}

TEST(CreateFreshDb, AnEngineFailureLeavesNoDatabaseFile) {
  testing::TempDir dir;
  const std::string path = dir.file("quillmarsh.db");
  // A directory with something in it survives the ignored remove_file, so the failure comes from
  // opening the temporary path, before any move.
  fs::create_directories(fs::path(creating_path(path)) / "in the way");  // cannot be deleted or opened
  HookedFileSystem files;
  auto made = create_fresh_db(path, files);
  ASSERT_FALSE(made.has_value());
  EXPECT_EQ(made.error().text(), "sqlite: " + creating_path(path) + " is not a regular file");
  EXPECT_FALSE(fs::exists(path));
}

}  // namespace
}  // namespace qm
