// The writer tests' fixture: a fresh database file per test, plain-SQL set-up helpers for accounts, bills and
// schedule rows, and the database's contents as lines for comparing it before and after a refused write.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/clock.h"
#include "core/date.h"
#include "db-loader/connection.h"
#include "tests/support/db_rows.h"
#include "tests/support/fresh_db.h"

namespace qm::testing {

class WriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto opened = db_.open();
    ASSERT_TRUE(opened.has_value()) << opened.error().message;
    conn = std::move(*opened);
  }

  const std::string& path() const { return db_.path(); }

  // Runs set-up SQL that must succeed.
  void sql(std::string_view text) {
    auto ran = conn.execute_batch(text);
    ASSERT_TRUE(ran.has_value()) << ran.error().message << " in: " << text;
  }

  // The first column of the first row as an integer.
  int64_t scalar(std::string_view query) {
    auto value = conn.query_int(query);
    EXPECT_TRUE(value.has_value()) << value.error().message << " in: " << query;
    return value.value_or(-1);
  }

  // Every row of a query, cells joined by '|'.
  std::vector<std::string> rows(std::string_view query) { return query_rows(conn, query); }

  // Every row of every table, for before/after comparisons.
  std::vector<std::string> dump() { return database_snapshot(conn); }

  // The first row of a query with one column.
  std::string text(std::string_view query) {
    auto found = rows(query);
    return found.empty() ? "<no row>" : found.front();
  }

  // The engine's current UTC date, as the column defaults write it.
  std::string utc_today() { return text("SELECT date('now')"); }

  // A live amount change of a bill from a row text "YYYY-MM kind value source [once]" (value "-" for NULL).
  void put_change(int64_t bill_id, std::string_view row, std::optional<int64_t> sandbox_id = std::nullopt) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : row) {
      if (c == ' ') {
        parts.push_back(part);
        part.clear();
      } else {
        part += c;
      }
    }
    parts.push_back(part);
    ASSERT_GE(parts.size(), 4u) << row;
    const std::string value = parts[2] == "-" ? "NULL" : parts[2];
    const std::string once = parts.size() > 4 && parts[4] == "once" ? "1" : "0";
    const std::string sandbox = sandbox_id ? std::to_string(*sandbox_id) : "NULL";
    sql("INSERT INTO amount_changes (item_type, item_id, effective_month, kind, value, source, one_month, "
        "sandbox_session_id) VALUES ('bill', " +
        std::to_string(bill_id) + ", '" + parts[0] + "-01', '" + parts[1] + "', " + value + ", '" + parts[3] +
        "', " + once + ", " + sandbox + ")");
  }

  // The bill's live changes in the row text of put_change, ordered by month and one_month.
  std::vector<std::string> schedule(int64_t bill_id) {
    return rows(
        "SELECT substr(effective_month, 1, 7) || ' ' || kind || ' ' || coalesce(value, '-') || ' ' || "
        "source || CASE one_month WHEN 1 THEN ' once' ELSE '' END FROM amount_changes WHERE item_type = "
        "'bill' AND sandbox_session_id IS NULL AND item_id = " +
        std::to_string(bill_id) + " ORDER BY effective_month, one_month");
  }

  // A sandbox session; answers its id.
  int64_t add_sandbox() {
    sql("INSERT INTO sandbox_sessions (label) VALUES ('What if')");
    return conn.last_insert_rowid();
  }

  // An account of the given type; answers its id.
  int64_t add_account(std::string_view name, std::string_view type = "checking") {
    sql("INSERT INTO accounts (name, type) VALUES ('" + std::string(name) + "', '" + std::string(type) +
        "')");
    return conn.last_insert_rowid();
  }

  // A plain live bill; answers its id.
  int64_t add_bill(std::string_view label = "Rent") {
    sql("INSERT INTO bills (label, default_amount, start_month) VALUES ('" + std::string(label) +
        "', 100.0, '2026-01-01')");
    return conn.last_insert_rowid();
  }

  db::Connection conn;
  FixedClock clock{make_date(2026, 6, 15)};  // June 2026

 private:
  FreshDb db_;
};

}  // namespace qm::testing
