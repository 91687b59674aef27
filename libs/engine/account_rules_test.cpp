/*
 * Checks the debt and growth rules against tables of worked cases: the sign stored, the payment a
 * bill asks for, what goes back when a payment or transfer exceeds the debt, and the month's
 * interest. The helpers card, credit_line and plain pass a plan account through account_terms, and
 * the rules get the resulting terms together with a separate balance. In these balances a debt is
 * negative and credit is positive. Settling and the month end change their arguments in place, so
 * those tables list the wanted end state.
 */
#include "engine/account_rules.h"

#include <gtest/gtest.h>

#include "engine/test_plans.h"

namespace qm {
namespace {

// The account's own balance is 0 because the tests pass the balance to the rules separately. An
// unset rate or mode stays unset, so the defaults can be tested too.
AccountTerms card(std::optional<double> rate, std::optional<std::string> mode) {
  PlanAccount a = testing::account(1, "credit_card", 0, rate);
  a.cc_payment_type = std::move(mode);
  return account_terms(a);
}

// Fills loc_payment_type and leaves the card's field alone, so a credit line's mode is tested
// apart from a card's.
AccountTerms credit_line(std::optional<double> rate, std::optional<std::string> mode) {
  PlanAccount a = testing::account(1, "line_of_credit", 0, rate);
  a.loc_payment_type = std::move(mode);
  return account_terms(a);
}

AccountTerms plain(const char* type, std::optional<double> rate = std::nullopt) {
  return account_terms(testing::account(1, type, 0, rate));
}

// A debt is stored as what it owes whatever sign was typed, and read so whatever sign was stored.
TEST(BalanceToStore, ADebtKeepsWhatItOwesAnyOtherAccountItsSign) {
  // "Credit_card" is not a debt type by exact text, so its -5 keeps the sign where credit_card
  // would store 5.
  struct Case {
    const char* type;
    double given;
    double want;
  } cases[] = {
      {"credit_card", -450, 450}, {"credit_card", 450, 450}, {"line_of_credit", -0.01, 0.01},
      {"checking", -450, -450},   {"savings", 12.5, 12.5},   {"Credit_card", -5, -5},
      {"other", -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.given));
    EXPECT_EQ(balance_to_store(enum_from_text<AccountType>(c.type), c.given), c.want);
  }
  EXPECT_EQ(amount_owed(-450), 450);
  EXPECT_EQ(amount_owed(450), 450);
  EXPECT_EQ(amount_owed(0), 0);
}

// The payment is the larger of 1 % and 25, plus the interest, but at most the debt plus interest.
// For 1000 owed with interest 20, 1 % is 10, so 25 + 20 = 45. For 20 owed with 0.4, 25.4 is cut to
// 20.4.
TEST(CardMinimumPayment, OnePercentWithTheFloorPlusInterestCappedAtTheDebt) {
  struct Case {
    const char* name;
    double owed;
    double interest;
    double want;
  } cases[] = {
      {"floor", 1000, 20, 45},   {"one percent", 3000, 45, 75}, {"capped at the debt", 20, 0.4, 20.4},
      {"nothing owed", 0, 0, 0}, {"no interest", 5000, 0, 50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(card_minimum_payment(c.owed, c.interest), c.want);
  }
}

TEST(AccountTerms, ClassesByExactText) {
  struct Case {
    const char* type;
    AccountKind want;
  } cases[] = {
      {"credit_card", AccountKind::kCard}, {"line_of_credit", AccountKind::kCreditLine},
      {"savings", AccountKind::kGrowth},   {"investment", AccountKind::kGrowth},
      {"checking", AccountKind::kOther},   {"Credit_Card", AccountKind::kOther},
      {"", AccountKind::kOther},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(plain(c.type).kind, c.want);
  }
  // A missing or unknown mode falls back to a fixed payment.
  EXPECT_EQ(card(0.1, std::nullopt).card_payment, CardPaymentType::kFixed);
  EXPECT_EQ(card(0.1, "weird").card_payment, CardPaymentType::kFixed);
}

// The interest is a month of the yearly rate on the debt: 1000 × 0.24 / 12 = 20 makes the minimum
// 45, and 5000 × 0.09 / 12 = 37.5. The bill's own 300 counts just where no automatic mode applies.
TEST(PaymentBillAmount, AutomaticModesFollowTheDebt) {
  struct Case {
    const char* name;
    AccountTerms account;
    double a;
    double balance;
    double want;
  } cases[] = {
      {"minimum at the floor plus interest", card(0.24, "minimum"), 300, -1000, 45},
      {"minimum 1 % plus interest", card(0.18, "minimum"), 300, -3000, 75},
      {"minimum never above debt plus interest", card(0.24, "minimum"), 300, -20, 20.4},
      {"minimum without a rate", card(std::nullopt, "minimum"), 300, -1000, 25},
      {"minimum without a rate, small debt", card(std::nullopt, "minimum"), 300, -20, 20},
      {"minimum on a card in credit", card(0.24, "minimum"), 300, 50, 0},
      {"full pays the whole debt", card(0.24, "full"), 300, -812.34, 812.34},
      {"full on a card at 0", card(0.24, "full"), 300, 0, 0},
      {"fixed pays its amount", card(0.24, "fixed"), 300, -1000, 300},
      {"no mode pays its amount", card(0.24, std::nullopt), 300, -1000, 300},
      {"interest only", credit_line(0.09, "interest_only"), 300, -5000, 37.5},
      {"interest only without a rate", credit_line(std::nullopt, "interest_only"), 300, -5000, 0},
      {"credit line, fixed", credit_line(0.09, "fixed"), 300, -5000, 300},
      {"a credit line takes no card mode", credit_line(0.09, std::nullopt), 300, -5000, 300},
      {"checking", plain("checking"), 300, -5000, 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(payment_bill_amount(c.a, c.account, c.balance), c.want);
  }
}

// A card owing 100 at 0.12 takes at most 100 plus a month's interest of 1. Of the 300, 101 is
// applied and 199 goes back to the payer: 1000 + 199 = 1199. A credit line's cap leaves the
// interest out, so 200 goes back.
TEST(SettleDebtPayment, CapsAndRefunds) {
  struct Case {
    const char* name;
    AccountTerms account;
    double a;
    bool paid;
    bool has_payer;
    double balance;
    // Expected after the payment, the payer starting at 1000 (already debited a) and expenses at a.
    double want_balance;
    double want_payer;
    // Unset when nothing was owed: the payment is undone, the payer gets the 300 back and the
    // expenses drop to 0.
    std::optional<double> want_applied;
    double want_expenses;
  } cases[] = {
      {"fixed payment capped with a month's interest", card(0.12, "fixed"), 300, true, true, -100, 0, 1199,
       101, 101},
      {"card without a rate capped at the debt", card(std::nullopt, "fixed"), 300, true, true, -100, 0, 1200,
       100, 100},
      {"credit line capped at the debt, no interest", credit_line(0.12, "fixed"), 300, true, true, -100, 0,
       1200, 100, 100},
      {"within the cap", card(0.12, "fixed"), 50, true, true, -100, -50, 1000, 50, 50},
      {"card at 0: undone", card(0.12, "fixed"), 300, true, true, 0, 0, 1300, std::nullopt, 0},
      {"card in credit: undone and left as is", card(0.12, "fixed"), 300, true, true, 40, 40, 1300,
       std::nullopt, 0},
      {"not paid: capped, nothing refunded", card(0.12, "fixed"), 300, false, true, -100, 0, 1000, 300, 300},
      {"payer not in the plan: capped, nothing refunded", card(0.12, "fixed"), 300, true, false, -100, 0,
       1000, 300, 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    double payer = 1000;
    double balance = c.balance;
    std::optional<double> applied = c.a;
    double expenses = c.a;
    // A null payer stands for one outside the plan. As with an unpaid bill, the debt still falls
    // to 0, but applied and expenses keep the full 300 because no refund is made.
    settle_debt_payment(c.a, c.paid, c.has_payer ? &payer : nullptr, c.account, balance, applied, expenses);
    EXPECT_EQ(balance, c.want_balance);
    EXPECT_EQ(payer, c.want_payer);
    EXPECT_EQ(applied, c.want_applied);
    EXPECT_EQ(expenses, c.want_expenses);
  }
}

// The source starts at 0, so what it ends with is the refund alone: 500 into a debt of 300 returns
// 200. An account already in credit takes nothing and the whole 500 returns.
TEST(SettleDebtTransfer, CapsAtTheDebtWithoutInterest) {
  struct Case {
    const char* name;
    double amount;
    bool has_source;
    double balance;
    double want;
    double want_source;
  } cases[] = {
      {"more than the debt", 500, true, -300, 0, 200},
      {"less than the debt", 100, true, -300, -200, 0},
      {"into a card in credit", 500, true, 50, 0, 500},
      {"no source", 500, false, -300, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    double source = 0;
    double balance = c.balance;
    settle_debt_transfer(c.amount, c.has_source ? &source : nullptr, balance);
    EXPECT_EQ(balance, c.want);
    EXPECT_EQ(source, c.want_source);
  }
}

// Interest runs on the debt before the month's payment: -955 after 45 paid means 1000, which at
// 0.24 / 12 costs 20 and ends at -975. Savings of 600 at 0.06 gain 600 × 0.06 / 12 = 3.
TEST(MonthEndRules, InterestAndGrowth) {
  struct Case {
    const char* name;
    AccountTerms account;
    double balance;
    // The case with -1000 makes the interest negative: (10 - 1000) × 0.02 = -19.8 would turn -10
    // into 9.8, so the result stops at 0.
    double paid;
    double want;
  } cases[] = {
      {"card after a minimum payment", card(0.24, "minimum"), -955, 45, -975},
      {"card without a payment", card(0.20, "fixed"), -2000, 0, -2033.33},
      {"card in full mode earns nothing", card(0.24, "full"), -100.005, 0, -100.01},
      {"card without a rate is still rounded", card(std::nullopt, "fixed"), -100.123, 0, -100.12},
      {"card in credit is left alone", card(0.24, "fixed"), 12.345, 0, 12.345},
      {"credit line interest only", credit_line(0.09, "interest_only"), -4962.5, 37.5, -5000},
      {"credit line without a rate is not rounded", credit_line(std::nullopt, std::nullopt), -100.123, 0,
       -100.123},
      {"credit line at rate 0 is not rounded", credit_line(0.0, std::nullopt), -100.123, 0, -100.123},
      {"the month end never turns a debt into credit", card(0.24, "fixed"), -10, -1000, 0},
      {"savings grows", plain("savings", 0.06), 600, 0, 603},
      {"investment grows", plain("investment", 0.06), 600, 0, 603},
      {"a negative savings balance shrinks further", plain("savings", 0.06), -600, 0, -603},
      {"savings without a rate", plain("savings"), 600.001, 0, 600.001},
      {"savings at rate 0", plain("savings", 0.0), 600.001, 0, 600.001},
      {"checking never grows", plain("checking", 0.06), 600, 0, 600},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The payment is the one bill into the account.
    const std::vector<AccountTerms> terms = {c.account};
    // The outer index is the account, as in terms and balances; the inner numbers index applied.
    const std::vector<std::vector<uint32_t>> payment_bills = {{0}};
    const std::vector<std::optional<double>> applied = {c.paid};
    std::vector<double> balances = {c.balance};
    MonthEndRules(terms, payment_bills).close(applied, balances);
    EXPECT_EQ(balances[0], c.want);
  }
}

// Card 0's interest runs on 1000 + 100 = 1100 and costs 22, where the sum of both bills would give
// 22.9. Card 1 has no bill, so it is charged 20 on 1000.
TEST(MonthEndRules, UsesTheLargestPaymentBillIntoEachAccount) {
  const std::vector<AccountTerms> terms = {card(0.24, "fixed"), card(0.24, "fixed"), plain("savings", 0.06)};
  // Card 0 received bills 0 and 1 (45 and 100) and bill 2 (not applied); card 1 none; savings none.
  const std::vector<std::vector<uint32_t>> payment_bills = {{0, 1, 2}, {}, {}};
  const std::vector<std::optional<double>> applied = {45.0, 100.0, std::nullopt};
  std::vector<double> balances = {-1000, -1000, 600};
  MonthEndRules(terms, payment_bills).close(applied, balances);
  EXPECT_EQ(balances, (std::vector<double>{-1022, -1020, 603}));
}

}  // namespace
}  // namespace qm
