#include "tests/reliability/db_checks.h"

#include "db-loader/connection.h"

namespace qm::testing {

std::string integrity(const std::string& db_path) {
  auto conn = db::Connection::open(db_path, db::OpenMode::kReadWrite);
  if (!conn) return "open: " + conn.error().message;
  auto stmt = conn->prepare("PRAGMA integrity_check");
  if (!stmt) return stmt.error().message;
  auto row = stmt->step();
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

}  // namespace qm::testing
