// Database files in the shape of an older schema version, for the upgrade tests: a fresh file with its
// user_version lowered and what later versions added taken away again. The shape by version, cumulative:
//   kSupportedSchemaVersion: the fresh file;
//   5 and lower: the amount_changes indexes without one_month, no raise_month in bills and income_streams;
//   4 and lower: no amount_changes and no delete triggers on bills and income_streams;
//   3 and lower: event_completions whose CHECK list lacks 'one_time_transfer';
//   2 and lower: bill_amount_schedule without source;
//   1 and lower: bills without parent_account_id.
#pragma once

#include <expected>
#include <filesystem>
#include <string>

#include "core/errors.h"
#include "db-loader/connection.h"
#include "tests/support/temp_dir.h"

namespace qm::testing {

// Creates a new file at `path` in the shape of schema version 0 to kSupportedSchemaVersion, seed rows included.
WriteResult<void> make_legacy_db(const std::filesystem::path& path, int version);

// A temporary folder holding one older file, quillmarsh.db; both go with the object.
class LegacyDb {
 public:
  // A failure to make the file is reported as a test failure.
  explicit LegacyDb(int version);

  const std::filesystem::path& dir() const { return dir_.path(); }
  const std::string& path() const { return path_; }
  // Opens the file read-write; the connection does no upgrade.
  db::DbResult<db::Connection> open() const;

 private:
  TempDir dir_;
  std::string path_;
};

// The whole content of a file as bytes; empty when it cannot be read.
std::string file_bytes(const std::filesystem::path& path);

}  // namespace qm::testing
