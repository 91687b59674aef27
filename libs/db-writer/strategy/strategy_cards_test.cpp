#include "db-writer/strategy/strategy_cards.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "db-writer/base/writer_test_fixture.h"

namespace qm {
namespace {

TEST(StrategyCents, RoundsHalvesToTheEvenCent) {
  const struct {
    double x;
    double want;
  } cases[] = {
      {10.125, 10.12},   {10.375, 10.38}, {25.125, 25.12}, {0.005, 0.0}, {0.015, 0.02},
      {-10.125, -10.12}, {33.333, 33.33}, {99.999, 100.0}, {45.0, 45.0}, {0.0, 0.0},
  };
  for (const auto& c : cases) EXPECT_EQ(strategy_cents(c.x), c.want) << c.x;
}

TEST(StrategyMinimumPayment, MinimumModeFollowsTheFormulaOtherModesTheBill) {
  const struct {
    const char* mode;
    double balance;
    double apr;
    double bill_amount;
    double want;
  } cases[] = {
      {"minimum", 1000.0, 0.24, 0.0, 45.0},  // 25 floor + 20 interest
      {"minimum", 20.0, 0.24, 0.0, 20.40},   // never above the balance plus its interest
      {"minimum", 0.0, 0.24, 0.0, 0.0},
      {"minimum", 2512.5, 0.0, 0.0, 25.12},    // 1 % is 25.125: the tie goes to the even cent
      {"minimum", 10000.0, 0.0, 0.0, 100.0},   // 1 % above the floor
      {"fixed", 500.0, 0.24, 33.333, 33.333},  // unrounded
  };
  for (const auto& c : cases) {
    EXPECT_EQ(
        strategy_minimum_payment(enum_from_text<CardPaymentType>(c.mode), c.balance, c.apr, c.bill_amount),
        c.want)
        << c.mode << " " << c.balance;
  }
}

class LoadStrategyCardsTest : public testing::WriterTest {
 protected:
  // Checking 1; card 2 "minimum" owing 1000 at 0.24 with bills 1 (40) and 2 (60), and an auto-generated
  // bill 3 (900); card 3 "fixed" stored negative with a NULL rate.
  void SetUp() override {
    WriterTest::SetUp();
    sql("INSERT INTO accounts (id, name, type, current_balance, interest_rate, cc_payment_type) VALUES "
        "(1, 'Checking', 'checking', 0, NULL, 'full'), (2, 'Visa', 'credit_card', 1000, 0.24, 'minimum'), "
        "(3, 'Amex', 'credit_card', -250, NULL, 'fixed');"
        "INSERT INTO bills (id, label, default_amount, start_month, pay_from_account_id, pay_to_account_id, "
        "is_auto_generated) VALUES (1, 'Visa a', 40, '2026-01-01', 1, 2, 0), (2, 'Visa b', 60, "
        "'2026-01-01', 1, 2, 0), (3, 'Visa auto', 900, '2026-01-01', 1, 2, 1), (4, 'Amex pay', 70, "
        "'2026-01-01', 1, 3, 0)");
  }
};

TEST_F(LoadStrategyCardsTest, CardsComeInOrderWithTheLargestUserBill) {
  const std::vector<int64_t> ids{3, 2, 3};
  auto cards = load_strategy_cards(conn, ids);
  ASSERT_TRUE(cards.has_value());
  EXPECT_EQ(*cards, (std::vector<StrategyCard>{{"Amex", 3, 250.0, 0.0, 70.0, 4},
                                               {"Visa", 2, 1000.0, 0.24, 45.0, 2},
                                               {"Amex", 3, 250.0, 0.0, 70.0, 4}}));
  EXPECT_EQ(load_strategy_cards(conn, {}), std::vector<StrategyCard>{});
}

// A sandbox's bill is never a card's payment bill, however large: the live projection does not pay it.
TEST_F(LoadStrategyCardsTest, OnlyALiveBillIsTheCardsPaymentBill) {
  const int64_t sandbox = add_sandbox();
  sql("INSERT INTO bills (id, label, default_amount, start_month, pay_from_account_id, pay_to_account_id, "
      "is_auto_generated, sandbox_session_id) VALUES (5, 'Visa what-if', 500, '2026-01-01', 1, 2, 0, " +
      std::to_string(sandbox) + "), (6, 'Amex what-if', 90, '2026-01-01', 1, 3, 0, " + std::to_string(sandbox) + ")");
  auto cards = load_strategy_cards(conn, std::vector<int64_t>{2, 3});
  ASSERT_TRUE(cards.has_value());
  EXPECT_EQ(*cards, (std::vector<StrategyCard>{{"Visa", 2, 1000.0, 0.24, 45.0, 2}, {"Amex", 3, 250.0, 0.0, 70.0, 4}}));
  sql("DELETE FROM bills WHERE id = 4");  // Amex is left with its sandbox bill alone
  EXPECT_FALSE(load_strategy_cards(conn, std::vector<int64_t>{3}).has_value());
}

TEST_F(LoadStrategyCardsTest, OneIneligibleIdMakesTheWholeOrderIneligible) {
  EXPECT_FALSE(load_strategy_cards(conn, std::vector<int64_t>{2, 1}).has_value());
  sql("ALTER TABLE bills RENAME TO old_bills");
  EXPECT_FALSE(load_strategy_cards(conn, std::vector<int64_t>{2}).has_value());  // a database error
}

}  // namespace
}  // namespace qm
