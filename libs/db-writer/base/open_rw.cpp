#include "db-writer/base/open_rw.h"

#include "core/format.h"
#include "db-writer/base/refusals.h"
#include "db-writer/schema/migrate.h"
#include "db-writer/schema/schema_probe.h"

namespace qm {

namespace {

WriteResult<void> add_column_if_missing(db::Connection& conn, std::string_view table, std::string_view column,
                                        std::string_view alter) {
  auto exists = column_exists(conn, table, column);
  if (!exists) return std::unexpected(exists.error());
  if (*exists) return {};
  if (auto ok = conn.execute_batch(alter); !ok) return std::unexpected(sqlite_error(ok.error()));
  return {};
}

}  // namespace

std::string backup_path(std::string_view path) {
  return std::string(path) + ".pre-migration.bak";
}

WriteResult<void> backup_error(std::error_code copy_result, std::string_view backup) {
  if (!copy_result) return {};
  return std::unexpected(
      WriteError::invalid(qm::format("could not write the pre-migration backup to {} ({}). Quillmarsh needs "
                                     "to update this database's format and will not do that without saving a "
                                     "copy first — free up disk space or fix permissions on that folder, "
                                     "then reopen.",
                                     backup, copy_result.message())));
}

WriteResult<void> ensure_schema(db::Connection& conn) {
  if (auto ok = add_column_if_missing(conn, "bills", "parent_account_id",
                                      "ALTER TABLE bills ADD COLUMN parent_account_id INTEGER NULL "
                                      "REFERENCES accounts(id) ON DELETE CASCADE;");
      !ok) {
    return ok;
  }
  if (auto ok = add_column_if_missing(
          conn, "bill_amount_schedule", "is_terminator",
          "ALTER TABLE bill_amount_schedule ADD COLUMN is_terminator INTEGER NOT NULL DEFAULT 0;");
      !ok) {
    return ok;
  }
  if (auto ok =
          add_column_if_missing(conn, "bill_amount_schedule", "source",
                                "ALTER TABLE bill_amount_schedule ADD COLUMN source TEXT NOT NULL DEFAULT "
                                "'user';");
      !ok) {
    return ok;
  }
  auto created = conn.execute_batch(
      "CREATE TABLE IF NOT EXISTS strategy_config (id INTEGER PRIMARY KEY CHECK (id = 1), attack_order TEXT "
      "NOT NULL, monthly_budget REAL NULL, applied_at TEXT NOT NULL, debt_free_month TEXT NULL);");
  if (!created) return std::unexpected(sqlite_error(created.error()));
  return {};
}

WriteResult<db::Connection> open_rw(std::string_view path, const Clock& clock, FileSystem& files) {
  auto conn = db::Connection::open(path, db::OpenMode::kReadWrite);
  if (!conn) return std::unexpected(sqlite_error(conn.error()));

  auto version = schema_version(*conn);
  if (!version) return std::unexpected(version.error());
  if (*version > kSupportedSchemaVersion) {
    conn->close();
    return std::unexpected(WriteError::invalid(LoaderError::schema_too_new(*version).text()));
  }

  if (*version < kSupportedSchemaVersion) {
    // The connection is idle here (no transaction), so the copy is the whole file as it stands. It goes to a
    // new file: whatever is at the backup path (an older copy, or a link that an overwrite would follow) is
    // removed first, and the copy without overwrite creates its file exclusively.
    const std::string backup = backup_path(path);
    std::error_code copied = files.remove_file(backup);
    if (copied == std::errc::no_such_file_or_directory) copied.clear();  // most often there is none
    if (!copied) {
      copied = files.copy_file(std::string(path), backup);
      // A copy that failed midway would hold the very space the refusal asks the user to free. Only something
      // that came to the backup path since it was cleared is not this copy's to remove.
      if (copied && copied != std::errc::file_exists) files.remove_file(backup);
    }
    if (auto ok = backup_error(copied, backup); !ok) {
      conn->close();
      return std::unexpected(ok.error());
    }
  }

  if (auto ok = ensure_schema(*conn); !ok) return std::unexpected(ok.error());
  if (auto ok = migrate::run(*conn, clock); !ok) return std::unexpected(ok.error());
  return std::move(*conn);
}

}  // namespace qm
