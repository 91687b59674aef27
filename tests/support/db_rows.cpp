/*
 * Runs SQL through a prepared statement and turns the result into text, one line a row. The
 * snapshot uses the same query function twice over: once to list the tables, then once for each
 * table in rowid order, so that equal contents give equal lists. Errors travel as ordinary lines,
 * which means a comparison shows them instead of losing them.
 */
#include "tests/support/db_rows.h"

#include "core/json.h"

namespace qm::testing {

namespace {

std::string cell_text(const db::Statement& stmt, int index) {
  switch (stmt.column_type(index)) {
    case db::StorageClass::kNull:
      return "NULL";
    case db::StorageClass::kInteger:
      return std::to_string(stmt.raw_int(index));
    case db::StorageClass::kReal:
      return json_real_text(stmt.raw_real(index));
    case db::StorageClass::kText:
    case db::StorageClass::kBlob:
      return std::string(stmt.raw_text(index));
  }
  return "NULL";
}

}  // namespace

std::vector<std::string> query_rows(db::Connection& conn, std::string_view sql) {
  auto stmt = conn.prepare(sql);
  if (!stmt) return {"error: " + stmt.error().message};
  std::vector<std::string> rows;
  while (true) {
    auto row = stmt->step();
    // No value means the engine failed, while a false value means the rows have ended. A failure
    // drops the rows gathered so far, so the answer is then the error line alone.
    if (!row) return {"error: " + row.error().message};
    if (!*row) break;
    std::string line;
    for (int i = 0; i < stmt->column_count(); ++i) {
      if (i > 0) line += '|';
      line += cell_text(*stmt, i);
    }
    rows.push_back(std::move(line));
  }
  return rows;
}

std::vector<std::string> database_snapshot(db::Connection& conn) {
  std::vector<std::string> lines;
  for (const std::string& table :
       query_rows(conn, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
    for (std::string& row : query_rows(conn, "SELECT * FROM \"" + table + "\" ORDER BY rowid")) {
      // A table that cannot be read still adds a line here, its name followed by the error text.
      lines.push_back(table + ": " + row);
    }
  }
  for (std::string& row : query_rows(conn, "PRAGMA user_version")) lines.push_back("user_version: " + row);
  return lines;
}

}  // namespace qm::testing
