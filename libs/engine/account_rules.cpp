/*
 * Works out what debts and savings do in a month of the projection. account_terms reduces a plan
 * account to the few values the other rules read. Running balances of debts are negative:
 * payment_bill_amount says what a bill pays, settle_debt_payment and settle_debt_transfer apply a
 * payment and hand back the excess, and MonthEndRules, built once, adds interest or growth through
 * close. close reads the applied amounts as the settling left them, so it belongs after the
 * month's payments.
 */
#include "engine/account_rules.h"

#include <algorithm>
#include <cmath>

#include "engine/amounts.h"

namespace qm {
namespace {

constexpr double kMinimumShare = 0.01;
constexpr double kMinimumFloor = 25;
constexpr double kMonthsPerYear = 12;

// A running balance of -250 owes 250 and one of 40 owes 0. Stored balances go through amount_owed
// instead, where either sign is a debt.
double owed(double balance) {
  return std::max(-balance, 0.0);
}

double monthly_factor(double rate) {
  return rate / kMonthsPerYear + 1;
}

double grown(double factor, double balance) {
  return to_cents(factor * balance);
}

// Interest on the debt as it stood before the month's payment; the payment counts after it.
double with_interest(double factor, double balance, double paid) {
  // The balance already contains the payment, so it is taken out, charged and put back: at factor
  // 1.01, a balance of -900 after paying 100 gives 1.01 * -1000 + 100 = -910, where -900 alone
  // would give -909.
  return to_cents(std::min(factor * (balance - paid) + paid, 0.0));
}

}  // namespace

AccountKind account_kind(AccountType type) {
  switch (type) {
    case AccountType::kCreditCard:
      return AccountKind::kCard;
    case AccountType::kLineOfCredit:
      return AccountKind::kCreditLine;
    case AccountType::kSavings:
    case AccountType::kInvestment:
      return AccountKind::kGrowth;
    default:
      return AccountKind::kOther;
  }
}

bool is_owed_type(AccountType type) {
  return is_debt(account_kind(type));
}

AccountTerms account_terms(const PlanAccount& account) {
  AccountTerms terms;
  terms.kind = account_kind(account.type.value());
  terms.interest_rate = account.interest_rate;
  if (account.cc_payment_type == CardPaymentType::kFull ||
      account.cc_payment_type == CardPaymentType::kMinimum) {
    terms.card_payment = account.cc_payment_type->value();
  }
  terms.interest_only = account.loc_payment_type == LocPaymentType::kInterestOnly;
  return terms;
}

bool is_debt(AccountKind kind) {
  return kind == AccountKind::kCard || kind == AccountKind::kCreditLine;
}

double amount_owed(double current_balance) {
  return std::abs(current_balance);
}

double balance_to_store(AccountType type, double balance) {
  return is_owed_type(type) ? amount_owed(balance) : balance;
}

bool has_payment_rule(const AccountTerms& account) {
  return (account.kind == AccountKind::kCreditLine && account.interest_only) ||
         (account.kind == AccountKind::kCard && account.card_payment != CardPaymentType::kFixed);
}

double card_minimum_payment(double owed, double interest) {
  // Owing 1000 with 15 interest gives 25 + 15 = 40, since 1 % is below the floor. Owing 10 with
  // 0.15 interest gives 10.15, as the whole debt is less than 25.15.
  return std::min(std::max(owed * kMinimumShare, kMinimumFloor) + interest, interest + owed);
}

double payment_bill_amount(double a, const AccountTerms& account, double balance) {
  const double debt = owed(balance);
  const double r = account.interest_rate.value_or(0.0);
  if (account.kind == AccountKind::kCreditLine && account.interest_only) {
    return to_cents(debt * (r / kMonthsPerYear));
  }
  if (account.kind == AccountKind::kCard && account.card_payment == CardPaymentType::kFull)
    return to_cents(debt);
  if (account.kind == AccountKind::kCard && account.card_payment == CardPaymentType::kMinimum) {
    return to_cents(card_minimum_payment(debt, (r / kMonthsPerYear) * debt));
  }
  return a;
}

void settle_debt_payment(double a, bool paid, double* paying_balance, const AccountTerms& account,
                         double& balance, std::optional<double>& bill_applied, double& total_expenses) {
  const double bal = balance;
  if (bal >= 0) {
    if (paid && paying_balance != nullptr) {
      *paying_balance += a;
      bill_applied.reset();
      total_expenses -= a;
    }
    return;
  }
  // Only a card's cap carries a month's interest, whatever its payment mode.
  const double cap =
      account.kind == AccountKind::kCard
          ? to_cents(std::abs(bal) * (account.interest_rate.value_or(0.0) / kMonthsPerYear + 1))
          : std::abs(bal);
  // A card at -100 with a yearly rate of 0.24 has a cap of 102: of a payment of 150, 102 is
  // applied, 48 is left to give back and the balance ends at 0.
  const double applied = std::min(a, cap);
  if (paid && a > applied && paying_balance != nullptr) {
    *paying_balance += a - applied;
    bill_applied = applied;
    total_expenses -= a - applied;
  }
  // Read before the refund, so a paying account that is the debt itself ends as the debt rule says.
  balance = std::min(bal + applied, 0.0);
}

void settle_debt_transfer(double amount, double* source_balance, double& balance) {
  const double bal = balance;
  // The cap carries no interest here, for a card either: 50 sent into a balance of -30 applies 30
  // and returns 20.
  const double applied = bal < 0 ? std::min(amount, std::abs(bal)) : 0.0;
  balance = std::min(bal + applied, 0.0);
  if (source_balance != nullptr && amount > applied) *source_balance += amount - applied;
}

// Has to agree with the debts that the MonthEndRules constructor keeps: every card, and a credit
// line only with a rate above 0.
bool month_end_reads_payments(const AccountTerms& account) {
  return account.kind == AccountKind::kCard ||
         (account.kind == AccountKind::kCreditLine && account.interest_rate.value_or(0.0) > 0);
}

MonthEndRules::MonthEndRules(std::span<const AccountTerms> terms,
                             std::span<const std::vector<uint32_t>> payment_bills) {
  for (size_t i = 0; i < terms.size(); ++i) {
    const AccountTerms& account = terms[i];
    const double r = account.interest_rate.value_or(0.0);
    // Each rule owns the half-open range bills_begin to bills_end of the shared bills_ list. Two
    // cards with slots {4, 7} and {2} give bills_ = {4, 7, 2} and the ranges 0 to 2 and 2 to 3.
    Rule rule{static_cast<uint32_t>(i), false, 0.0, static_cast<uint32_t>(bills_.size()), 0};
    switch (account.kind) {
      case AccountKind::kGrowth:
        if (!(account.interest_rate && r > 0)) continue;
        rule.growth = true;
        rule.factor = monthly_factor(r);
        break;
      case AccountKind::kCard:
        // A card paid in full gets factor 1, which charges no interest and leaves only the
        // rounding to cents.
        rule.factor = monthly_factor(account.card_payment == CardPaymentType::kFull ? 0.0 : r);
        break;
      case AccountKind::kCreditLine:
        if (!(r > 0)) continue;
        rule.factor = monthly_factor(r);
        break;
      case AccountKind::kOther:
        continue;
    }
    if (!rule.growth) bills_.insert(bills_.end(), payment_bills[i].begin(), payment_bills[i].end());
    rule.bills_end = static_cast<uint32_t>(bills_.size());
    rules_.push_back(rule);
  }
}

void MonthEndRules::close(std::span<const std::optional<double>> bills_applied,
                          std::span<double> balances) const {
  for (const Rule& rule : rules_) {
    double& balance = balances[rule.account];
    if (rule.growth) {
      balance = grown(rule.factor, balance);
      continue;
    }
    if (!(balance < 0)) continue;
    // The month's largest payment bill into the account, 0 when none was applied.
    double paid = 0.0;
    // Lets the first applied amount count whatever its value; after that only a larger one
    // replaces it, so 50 and 80 give 80, not 130.
    bool any = false;
    for (uint32_t b = rule.bills_begin; b < rule.bills_end; ++b) {
      const std::optional<double>& applied = bills_applied[bills_[b]];
      if (applied && (!any || *applied > paid)) {
        paid = *applied;
        any = true;
      }
    }
    balance = with_interest(rule.factor, balance, paid);
  }
}

}  // namespace qm
