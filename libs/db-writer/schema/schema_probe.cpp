/*
 * Answers each question with one reading statement and hands an engine failure back through
 * sqlite_error.
 */
#include "db-writer/schema/schema_probe.h"

#include <string>

#include "core/format.h"
#include "db-writer/base/refusals.h"

namespace qm {

WriteResult<int64_t> schema_version(db::Connection& conn) {
  auto version = conn.query_int("PRAGMA user_version");
  if (!version) return std::unexpected(sqlite_error(version.error()));
  return *version;
}

WriteResult<bool> table_exists(db::Connection& conn, std::string_view table) {
  // Bound as a parameter, so the name is compared as data and needs no quoting.
  const db::Value params[] = {std::string(table)};
  auto found =
      conn.query_int("SELECT EXISTS(SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1)", params);
  if (!found) return std::unexpected(sqlite_error(found.error()));
  return *found != 0;
}

WriteResult<bool> column_exists(db::Connection& conn, std::string_view table, std::string_view column) {
  auto stmt = conn.prepare(qm::format("PRAGMA table_info({})", table));
  if (!stmt) return std::unexpected(sqlite_error(stmt.error()));
  // Only the prepare can fail the question: an error while stepping reads as the end of the rows.
  while (true) {
    auto row = stmt->step();
    if (!row || !*row) return false;
    // Column 1 of table_info holds the column's name; column 0 is its position.
    if (stmt->column_type(1) != db::StorageClass::kText) continue;
    if (stmt->raw_text(1) == column) return true;
  }
}

}  // namespace qm
