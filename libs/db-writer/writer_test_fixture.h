// The writer tests' fixture: a fresh database file of the full schema per test, plain-SQL set-up helpers,
// and a dump of every table for comparing the database before and after a refused write.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/clock.h"
#include "core/date.h"
#include "core/json.h"
#include "db-loader/connection.h"
#include "db-writer/schema.h"

namespace qm::testing {

class WriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           ("qm-writer-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    path_ = (dir_ / "plan.db").string();
    auto opened = db::Connection::open(path_, db::OpenMode::kCreate);
    ASSERT_TRUE(opened.has_value()) << opened.error().message;
    conn = std::move(*opened);
    auto applied = apply_fresh_schema(conn);
    ASSERT_TRUE(applied.has_value()) << applied.error().text();
  }

  void TearDown() override {
    conn.close();
    std::filesystem::remove_all(dir_);
  }

  const std::string& path() const { return path_; }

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

  // Every row of a query, cells joined by '|'; with quote_text, text cells in single quotes so that a dump
  // tells '5' from 5.
  std::vector<std::string> rows(std::string_view query, bool quote_text = false) {
    std::vector<std::string> out;
    auto stmt = conn.prepare(query);
    EXPECT_TRUE(stmt.has_value()) << stmt.error().message << " in: " << query;
    if (!stmt) return out;
    while (true) {
      auto more = stmt->step();
      EXPECT_TRUE(more.has_value()) << more.error().message;
      if (!more || !*more) break;
      std::string line;
      for (int i = 0; i < stmt->column_count(); ++i) {
        if (i > 0) line += '|';
        switch (stmt->column_type(i)) {
          case db::StorageClass::kNull:
            line += "NULL";
            break;
          case db::StorageClass::kInteger:
            line += std::to_string(stmt->raw_int(i));
            break;
          case db::StorageClass::kReal:
            line += json_real_text(stmt->raw_real(i));
            break;
          default:
            if (quote_text) line += '\'';
            line += stmt->raw_text(i);
            if (quote_text) line += '\'';
        }
      }
      out.push_back(std::move(line));
    }
    return out;
  }

  // Every row of every table (the engine's sqlite_sequence included), for before/after comparisons.
  std::vector<std::string> dump() {
    std::vector<std::string> out;
    for (const std::string& table : rows("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
      out.push_back("table " + table);
      for (std::string& row : rows("SELECT * FROM \"" + table + "\" ORDER BY rowid", true)) {
        out.push_back(std::move(row));
      }
    }
    return out;
  }

  // The first column of the first row as text.
  std::string text(std::string_view query) {
    auto stmt = conn.prepare(query);
    EXPECT_TRUE(stmt.has_value()) << stmt.error().message << " in: " << query;
    if (!stmt || !stmt->step().value_or(false)) return "<no row>";
    return std::string(stmt->raw_text(0));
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
        "sandbox_session_id) VALUES ('bill', " + std::to_string(bill_id) + ", '" + parts[0] + "-01', '" + parts[1] +
        "', " + value + ", '" + parts[3] + "', " + once + ", " + sandbox + ")");
  }

  // The bill's live changes in the row text of put_change, ordered by month and one_month.
  std::vector<std::string> schedule(int64_t bill_id) {
    return rows("SELECT substr(effective_month, 1, 7) || ' ' || kind || ' ' || coalesce(value, '-') || ' ' || "
                "source || CASE one_month WHEN 1 THEN ' once' ELSE '' END FROM amount_changes WHERE item_type = "
                "'bill' AND sandbox_session_id IS NULL AND item_id = " + std::to_string(bill_id) +
                " ORDER BY effective_month, one_month");
  }

  // A sandbox session; answers its id.
  int64_t add_sandbox() {
    sql("INSERT INTO sandbox_sessions (label) VALUES ('What if')");
    return conn.last_insert_rowid();
  }

  // An account of the given type; answers its id.
  int64_t add_account(std::string_view name, std::string_view type = "checking") {
    sql("INSERT INTO accounts (name, type) VALUES ('" + std::string(name) + "', '" + std::string(type) + "')");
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
  std::filesystem::path dir_;
  std::string path_;
};

}  // namespace qm::testing
