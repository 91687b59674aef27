/*
 * Turns one database file and a query into a plain value that a test can compare. Every call opens
 * a read-write connection of its own, runs one statement and keeps nothing afterwards, so calls
 * can come in any order and none depends on an earlier one. Failures to open, prepare or step come
 * back inside the return value, as a message, -1 or an empty optional.
 */
#include "tests/reliability/db_checks.h"

#include <algorithm>
#include <cstdio>

#include "db-loader/connection.h"

namespace qm::testing {

std::string integrity(const std::string& db_path) {
  auto conn = db::Connection::open(db_path, db::OpenMode::kReadWrite);
  if (!conn) return "open: " + conn.error().message;
  auto stmt = conn->prepare("PRAGMA integrity_check");
  if (!stmt) return stmt.error().message;
  auto row = stmt->step();
  // A step has two layers: `!row` means it failed, `!*row` that it finished without a row.
  if (!row || !*row) return "no answer";
  auto text = stmt->text(0);
  return text ? *text : text.error().message;
}

int64_t foreign_key_violations(const std::string& db_path) {
  auto conn = db::Connection::open(db_path, db::OpenMode::kReadWrite);
  if (!conn) return -1;
  auto stmt = conn->prepare("PRAGMA foreign_key_check");
  if (!stmt) return -1;
  int64_t rows = 0;
  for (;;) {
    auto row = stmt->step();
    if (!row) return -1;
    if (!*row) return rows;
    ++rows;
  }
}

std::optional<int64_t> query_int(const std::string& db_path, const std::string& sql) {
  auto conn = db::Connection::open(db_path, db::OpenMode::kReadWrite);
  if (!conn) return std::nullopt;
  auto value = conn->query_int(sql);
  if (!value) return std::nullopt;
  return *value;
}

std::optional<std::string> query_text(const std::string& db_path, const std::string& sql) {
  auto conn = db::Connection::open(db_path, db::OpenMode::kReadWrite);
  if (!conn) return std::nullopt;
  auto stmt = conn->prepare(sql);
  if (!stmt) return std::nullopt;
  auto row = stmt->step();
  if (!row || !*row) return std::nullopt;
  auto text = stmt->text(0);
  if (!text) return std::nullopt;
  return *text;
}

namespace {

std::string cell_text(const db::Statement& stmt, int index) {
  switch (stmt.column_type(index)) {
    case db::StorageClass::kNull:
      return "null";
    case db::StorageClass::kInteger:
      return std::to_string(stmt.raw_int(index));
    case db::StorageClass::kReal: {
      // 17 significant digits tell any two different doubles apart: 0.1 prints as
      // 0.10000000000000001. The longest output stays under 32 characters.
      char buf[32];
      std::snprintf(buf, sizeof buf, "%.17g", stmt.raw_real(index));
      return buf;
    }
    case db::StorageClass::kText: {
      // The quotes keep the text '5' apart from the integer 5, and 'null' from a NULL.
      std::string quoted = "'";
      quoted += stmt.raw_text(index);
      quoted += '\'';
      return quoted;
    }
    case db::StorageClass::kBlob:
      return "blob";
  }
  return "?";
}

}  // namespace

std::optional<std::vector<std::string>> sorted_rows_without_id(const std::string& db_path,
                                                               const std::string& sql) {
  auto conn = db::Connection::open(db_path, db::OpenMode::kReadWrite);
  if (!conn) return std::nullopt;
  auto stmt = conn->prepare(sql);
  if (!stmt) return std::nullopt;
  const std::vector<std::string> names = stmt->column_names();
  std::vector<std::string> rows;
  for (;;) {
    auto row = stmt->step();
    if (!row) return std::nullopt;
    if (!*row) break;
    std::string text;
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
      if (names[i] == "id") continue;
      // Tests the text rather than the index, so a skipped leading id leaves no stray separator:
      // id 3, label Rent, amount 5 gives "'Rent' | 5".
      if (!text.empty()) text += " | ";
      text += cell_text(*stmt, i);
    }
    rows.push_back(std::move(text));
  }
  // Orders by bytes ("10" before "9") and overrides any ORDER BY in the query.
  std::sort(rows.begin(), rows.end());
  return rows;
}

}  // namespace qm::testing
