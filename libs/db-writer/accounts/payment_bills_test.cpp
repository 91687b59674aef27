/*
 * Pins down what the payment bill functions do and what they leave to their callers. Creation is
 * checked column by column inside a transaction that the test opens itself, then for a repeated
 * call and for an absent account. The finder is run against near misses, each of which breaks one
 * of its conditions. The fixture's clock stands in June 2026, which is where the expected start
 * month comes from.
 */
#include "db-writer/accounts/payment_bills.h"

#include <gtest/gtest.h>

#include "core/json.h"

#include "db-writer/base/writer_test_fixture.h"

namespace qm {
namespace {

using testing::WriterTest;

using PaymentBillsTest = WriterTest;

TEST_F(PaymentBillsTest, CreateMakesTheMonthlyBillOfTheAccountInTheCallersTransaction) {
  const int64_t checking = add_account("Checking");
  sql("INSERT INTO accounts (name, type, cc_payment_account_id) VALUES ('Travel Card', 'credit_card', 1)");
  sql("BEGIN");
  auto id = create_payment_bill(conn, clock, 2, 25.50);
  ASSERT_TRUE(id.has_value()) << id.error().text();
  // Still open after the call, so the function has not committed the caller's transaction.
  EXPECT_TRUE(conn.in_transaction());
  EXPECT_EQ(
      rows(
          "SELECT id, label, default_amount, frequency, start_month, pay_from_account_id, pay_to_account_id, "
          "auto_source_account_id, parent_account_id, is_auto_generated, is_active, category, end_month, "
          "sort_order, is_locked, is_user_edited, sandbox_session_id FROM bills"),
      std::vector<std::string>{std::to_string(*id) + "|Travel Card payment|25.5|monthly|2026-06-01|" +
                               std::to_string(checking) + "|2|2|2|0|1|NULL|NULL|0|0|0|NULL"});
  // The bill goes with the caller's rollback, which shows that it was written inside that
  // transaction.
  sql("ROLLBACK");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM bills"), 0);
}

// A savings account is accepted as readily as a card, and it has no payment account, so the payer
// is NULL.
TEST_F(PaymentBillsTest, CreateChecksNothingAndASecondCallMakesASecondBill) {
  const int64_t savings = add_account("Savings", "savings");
  auto first = create_payment_bill(conn, clock, savings, 0.0);
  auto second = create_payment_bill(conn, clock, savings, 10.0);
  ASSERT_TRUE(first.has_value() && second.has_value());
  EXPECT_NE(*first, *second);
  EXPECT_EQ(rows("SELECT label, pay_from_account_id FROM bills ORDER BY id"),
            (std::vector<std::string>{"Savings payment|NULL", "Savings payment|NULL"}));
  // With two matching bills the finder must settle on the older one, whose id is lower.
  EXPECT_EQ(find_payment_bill(conn, savings).value_or(std::nullopt), *first);
}

TEST_F(PaymentBillsTest, CreateForAMissingAccountFailsWithTheNoRowsError) {
  const auto before = dump();
  auto refused = create_payment_bill(conn, clock, 5, 1.0);
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().text(), "sqlite: Query returned no rows");
  EXPECT_EQ(dump(), before);
}

TEST_F(PaymentBillsTest, FindAnswersTheLowestLiveBillThatTheAccountBothOwnsAndReceives) {
  const int64_t card = add_account("Card", "credit_card");
  const int64_t other = add_account("Other", "credit_card");
  const int64_t sandbox = add_sandbox();
  // The fallback of -1 is there for errors: a failed look-up would become -1 and not pass for "no
  // bill".
  EXPECT_EQ(find_payment_bill(conn, card).value_or(-1), std::nullopt);
  const std::string c = std::to_string(card);
  const std::string o = std::to_string(other);
  // The rows get ids 1 to 5 in this order. The first lacks the parent, the second pays the other
  // account, the third belongs to a sandbox, and the fourth and fifth both match, so 4 is the
  // answer.
  sql("INSERT INTO bills (label, default_amount, start_month, pay_to_account_id, parent_account_id, "
      "sandbox_session_id) VALUES "
      "('only paid to', 1, '2026-01-01', " +
      c +
      ", NULL, NULL), "
      "('only owned', 1, '2026-01-01', " +
      o + ", " + c +
      ", NULL), "
      "('sandbox', 1, '2026-01-01', " +
      c + ", " + c + ", " + std::to_string(sandbox) +
      "), "
      "('the one', 1, '2026-01-01', " +
      c + ", " + c +
      ", NULL), "
      "('a later one', 1, '2026-01-01', " +
      c + ", " + c + ", NULL)");
  EXPECT_EQ(find_payment_bill(conn, card).value_or(std::nullopt), 4);
  // The second row pays this account but has the card as its parent, so it does not count for
  // either of them.
  EXPECT_EQ(find_payment_bill(conn, other).value_or(-1), std::nullopt);
}

TEST(CcpifCreatedMessage, IsTheFixedString) {
  EXPECT_EQ(dump_json(ccpif_created_message()), "\"Created 1 CCPIF payment bill(s)\"");
}

}  // namespace
}  // namespace qm
