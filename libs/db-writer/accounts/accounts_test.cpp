/*
 * Checks the account readers against rows written with plain SQL, and the balance update that ends
 * by reading its account back. The get_account tests cover a row with a value in each column, a
 * row with its nullable columns empty, and two ids it must refuse. The balance test uses a trigger
 * to make the read-back fail and compares dumps of the database to show that nothing was kept. The
 * type test shows how the two readers differ in the error they give for an absent id.
 */
#include "db-writer/accounts/accounts.h"

#include <gtest/gtest.h>

#include "core/clock.h"
#include "core/json.h"
#include "db-writer/accounts/account_edits.h"

#include "db-writer/base/writer_test_fixture.h"

namespace qm {
namespace {

using testing::WriterTest;

using AccountsTest = WriterTest;

// The card is inactive (is_active 0), so the test also shows that the reader does not filter on
// that column.
TEST_F(AccountsTest, GetAccountAnswersTheTwentyKeysOfAnyAccount) {
  const int64_t checking = add_account("Checking");
  // The row mixes card and credit line columns so that no key is null. The three date columns are
  // left out, and the record is expected to hold today's UTC date in them.
  sql("INSERT INTO accounts (name, type, current_balance, credit_limit, interest_rate, cc_monthly_payment, "
      "is_active, sort_order, notes, cc_closing_day, cc_payment_day, cc_payment_account_id, cc_is_autopay, "
      "cc_payment_type, cc_fixed_amount, loc_payment_type) VALUES ('Card', 'credit_card', -250, 5000.0, "
      "0.2399, "
      "35.5, 0, 2, 'n', 20, 5, 1, 1, 'fixed', 80.0, 'interest_only')");
  auto record = get_account(conn, 2);
  ASSERT_TRUE(record.has_value()) << record.error().text();
  const std::string today = utc_today();
  const Json want = {
      {"id", 2},
      {"name", "Card"},
      {"type", "credit_card"},
      {"current_balance", -250.0},
      {"credit_limit", 5000.0},
      {"interest_rate", 0.2399},
      {"cc_monthly_payment", 35.5},
      {"is_active", 0},
      {"sort_order", 2},
      {"notes", "n"},
      {"cc_closing_day", 20},
      {"cc_payment_day", 5},
      {"cc_payment_account_id", checking},
      {"cc_is_autopay", 1},
      {"cc_payment_type", "fixed"},
      {"cc_fixed_amount", 80.0},
      {"loc_payment_type", "interest_only"},
      {"balance_updated_at", today},
      {"created_at", today},
      {"updated_at", today},
  };
  EXPECT_EQ(dump_json(*record), dump_json(want));

  // The plain account sets none of the nullable columns, so each of them must be present in the
  // record as null.
  auto plain = get_account(conn, checking);
  ASSERT_TRUE(plain.has_value());
  for (const char* key : {"credit_limit", "interest_rate", "cc_monthly_payment", "notes", "cc_closing_day",
                          "cc_payment_day", "cc_payment_account_id", "cc_fixed_amount", "loc_payment_type"}) {
    EXPECT_TRUE((*plain)[key].is_null()) << key;
  }
}

// The answer and the file agree: a read-back that fails undoes the update instead of following a commit.
TEST_F(AccountsTest, UpdateBalanceReadsBackBeforeItCommits) {
  const int64_t id = add_account("Checking");
  // Takes the account away as its history row is written, so that the read-back finds nothing.
  sql("CREATE TRIGGER vanish AFTER INSERT ON balance_history BEGIN DELETE FROM accounts WHERE id = NEW.account_id; "
      "END");
  // Taken once the trigger exists, so that the two dumps can differ only by what update_balance
  // leaves behind.
  const auto before = dump();
  const FixedClock clock(std::chrono::year_month_day{std::chrono::year(2026), std::chrono::month(3), std::chrono::day(10)});
  auto updated = update_balance(conn, clock, id, 12.5);
  ASSERT_FALSE(updated.has_value());
  // This is get_account's refusal, which shows that the call got as far as the read-back.
  EXPECT_EQ(updated.error().text(), "invalid: account " + std::to_string(id) + " not found");
  // The trigger had deleted the account, so equal dumps mean that the delete, the history row and
  // the new balance were all rolled back.
  EXPECT_EQ(dump(), before);
  EXPECT_FALSE(conn.in_transaction());
}

TEST_F(AccountsTest, GetAccountRefusesWhatItCannotRead) {
  // SQLite keeps text that is no number as text even in an integer column, so the row exists but
  // cannot be read as a record. Id 1 is this row and id 8 names none.
  sql("INSERT INTO accounts (name, cc_closing_day) VALUES ('Odd', 'soon')");
  for (int64_t id : {1, 8}) {
    auto refused = get_account(conn, id);
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().text(), "invalid: account " + std::to_string(id) + " not found");
  }
}

TEST_F(AccountsTest, GetAccountTypeAnswersTheStoredText) {
  const int64_t loc = add_account("Line", "line_of_credit");
  EXPECT_EQ(get_account_type(conn, loc).value_or(""), "line_of_credit");
  // Unlike get_account, this reader passes the database error on, so a caller that wants "not
  // found" has to put it in itself, as set_payment_mode does.
  auto missing = get_account_type(conn, 9);
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error().text(), "sqlite: Query returned no rows");
}

}  // namespace
}  // namespace qm
