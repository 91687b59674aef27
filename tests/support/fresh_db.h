// Fresh database files at the supported schema version for tests, made from the schema texts.
#pragma once

#include <expected>
#include <filesystem>
#include <string>

#include "core/errors.h"
#include "db-loader/connection.h"
#include "tests/support/temp_dir.h"

namespace qm::testing {

// Creates a new database file at `path` with the fresh schema, its seed rows and the supported user_version.
WriteResult<void> make_fresh_db(const std::filesystem::path& path);

// A temporary folder holding one fresh database file, quillmarsh.db; both go with the object.
class FreshDb {
 public:
  // A failure to make the file is reported as a test failure.
  FreshDb();

  const std::filesystem::path& dir() const { return dir_.path(); }
  const std::string& path() const { return path_; }
  // Opens the file; read-write unless told otherwise.
  db::DbResult<db::Connection> open(db::OpenMode mode = db::OpenMode::kReadWrite) const;

 private:
  TempDir dir_;
  std::string path_;
};

}  // namespace qm::testing
