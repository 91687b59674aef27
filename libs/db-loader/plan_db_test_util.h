// Test fixture of the loader tests: a fresh database file per test, with a read-write connection for
// inserting rows and for reshaping tables into older or looser forms.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/date.h"
#include "db-loader/connection.h"
#include "db-loader/month_inputs.h"
#include "db-loader/plan_loader.h"
#include "db-loader/read_only_open.h"
#include "db-loader/row_json.h"
#include "engine/plan_model.h"
#include "tests/support/fresh_db.h"

namespace qm::testing {

class PlanDb {
 public:
  PlanDb() {
    auto conn = file_.open();
    if (!conn) {
      ADD_FAILURE() << conn.error().message;
      return;
    }
    conn_ = std::move(*conn);
  }

  const std::string& path() const { return file_.path(); }
  db::Connection& conn() { return conn_; }

  // Runs setup SQL; a failure fails the test.
  void exec(std::string_view sql) {
    auto ok = conn_.execute_batch(sql);
    ASSERT_TRUE(ok.has_value()) << ok.error().message << "\n" << sql;
  }

  // Rebuilds the table with the same columns in the same order and their affinities, but without NOT NULL,
  // CHECK or key constraints, so a test can store values that the schema refuses. Foreign keys that point at
  // the loosened table no longer find a key: insert into the referring tables with foreign keys off.
  void loosen(const std::string& table) {
    exec("PRAGMA foreign_keys = OFF; CREATE TABLE loose_copy AS SELECT * FROM " + table + "; DROP TABLE " +
         table + "; ALTER TABLE loose_copy RENAME TO " + table + "; PRAGMA foreign_keys = ON");
  }

  // A small valid plan: two active accounts and an inactive one, the seeded baseline scenario 1, a stream
  // and an active bill.
  void seed_small_plan() {
    exec(R"sql(
      INSERT INTO accounts (id, name, type, current_balance) VALUES (1, 'Checking', 'checking', 1000.0);
      INSERT INTO accounts (id, name, type, current_balance, credit_limit, cc_is_autopay, cc_payment_type)
        VALUES (2, 'Card', 'credit_card', 250.5, 3000.0, 1, 'minimum');
      INSERT INTO accounts (id, name, type, current_balance, is_active) VALUES (3, 'Closed', 'savings', 5.0, 0);
      INSERT INTO income_streams (id, scenario_id, label, amount, frequency, start_month, deposit_account_id)
        VALUES (1, 1, 'Pay', 2500.0, 'biweekly', '2024-01-01', 1);
      INSERT INTO bills (id, label, default_amount, frequency, start_month, pay_from_account_id)
        VALUES (1, 'Rent', 1200.0, 'monthly', '2024-01-01', 1);
    )sql");
  }

 private:
  FreshDb file_;
  db::Connection conn_;
};

inline Date month(int year, unsigned m) {
  return make_date(year, m, 1);
}

// "loaded", or the error text of a failed load.
template <typename T>
std::string outcome_text(const LoadResult<T>& result) {
  return result ? "loaded" : result.error().text();
}

// The ids of a list of records, in list order.
std::vector<int64_t> ids_of(const auto& items) {
  std::vector<int64_t> ids;
  for (const auto& item : items) ids.push_back(item.id);
  return ids;
}

// The readers on a read-only connection of their own, opened, version-checked and closed for one read.
inline LoadResult<PlanModel> load_plan(std::string_view path, Date load_month, std::optional<int64_t> sandbox_id) {
  return with_read_only(path, [&](db::Connection& conn) { return read_plan(conn, load_month, sandbox_id); });
}
inline LoadResult<MonthViewModel> load_month_inputs(std::string_view path) {
  return with_read_only(path, read_month_inputs);
}
inline LoadResult<int32_t> load_projection_end_year(std::string_view path) {
  return with_read_only(path, read_projection_end_year);
}

}  // namespace qm::testing

namespace qm {

inline void PrintTo(const AmountChange& change, std::ostream* os) {
  static const char* const kKinds[] = {"set", "percent", "ends", "resume"};
  *os << date_text(change.effective_month) << ' ' << kKinds[static_cast<int>(change.kind)] << ' '
      << change.value << (change.one_month ? " one month" : "");
}

}  // namespace qm
