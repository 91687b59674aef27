// The month rules of debts and savings: what a debt owes at its stored balance, what a card's or credit
// line's payment bill pays, how a payment or transfer into a debt is capped, and the month-end interest and
// growth of every account.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/plan_model.h"

namespace qm {

// How an account's type classes it for these rules.
enum class AccountKind {
  kCard,        // "credit_card"
  kCreditLine,  // "line_of_credit"
  kGrowth,      // "savings", "investment"
  kOther,
};

// What the rules read of an account, classed once so the monthly loop compares no texts.
struct AccountTerms {
  AccountKind kind = AccountKind::kOther;
  std::optional<double> interest_rate;                     // a fraction a year
  CardPaymentType card_payment = CardPaymentType::kFixed;  // an absent or unlisted mode behaves as fixed
  bool interest_only = false;                              // loc_payment_type is "interest_only"
};

// How the type classes an account: the one place that says which types owe.
AccountKind account_kind(AccountType type);

AccountTerms account_terms(const PlanAccount& account);

// Whether the account is a card or a credit line, whose balance is carried as a negative debt.
bool is_debt(AccountKind kind);

// Whether an account of the type owes: a card or a credit line.
bool is_owed_type(AccountType type);

// What a card or credit line owes at its stored balance. The balance is stored as the amount owed, kept
// positive, but older versions stored it with whatever sign was typed: a debt stored negative owes the same.
double amount_owed(double current_balance);

// The balance an account of this type stores when given `balance`: a card's or credit line's as the amount
// it owes, any other account's as given.
double balance_to_store(AccountType type, double balance);

// Whether payment_bill_amount can pay other than the bill's own amount into the account.
bool has_payment_rule(const AccountTerms& account);

// A card's minimum payment before rounding: 1 % of what is owed but at least 25, plus the month's interest,
// and never more than the debt plus that interest. Each caller works out the interest and rounds to cents as
// its own rule says (the projection halves away from zero, the debt strategy to even).
double card_minimum_payment(double owed, double interest);

// The amount a payment bill of amount a pays into the account at this balance: the interest, the whole debt
// or the minimum payment in the automatic modes, else a.
double payment_bill_amount(double a, const AccountTerms& account, double balance);

// A bill's payment of a into a debt at `balance`. Caps it at what is owed (with a month's interest on a
// card), gives the excess back to the paying account (null when that takes no part) and corrects the bill's
// applied amount and the month's expenses; a debt at 0 or above takes nothing and the payment is undone.
void settle_debt_payment(double a, bool paid, double* paying_balance, const AccountTerms& account,
                         double& balance, std::optional<double>& bill_applied, double& total_expenses);

// A one-time transfer of amount into a debt at `balance`: capped at what is owed, the excess back to the
// source (null when that takes no part).
void settle_debt_transfer(double amount, double* source_balance, double& balance);

// Whether the account's month-end rule reads the month's payment bills into it.
bool month_end_reads_payments(const AccountTerms& account);

// Month end for every account in ascending id, with what each rule reads of an account worked out once for
// a run: only the accounts whose rule can move a balance are visited. Savings and investments with a rate
// above 0 grow; the debt of a card (at rate 0 in "full" mode) or of a credit line with a rate above 0 takes
// the month's interest on what was owed before the month's largest payment bill into it, never past 0.
class MonthEndRules {
 public:
  // terms[i] is account i, payment_bills[i] the bills_applied slots of the bills that pay into it.
  MonthEndRules(std::span<const AccountTerms> terms, std::span<const std::vector<uint32_t>> payment_bills);

  // The month end of every account, balances[i] being account i's.
  void close(std::span<const std::optional<double>> bills_applied, std::span<double> balances) const;

 private:
  struct Rule {
    uint32_t account;
    bool growth;    // else a debt's interest, when the balance is below 0
    double factor;  // 1 + the month's rate
    uint32_t bills_begin;
    uint32_t bills_end;
  };
  std::vector<Rule> rules_;
  std::vector<uint32_t> bills_;
};

}  // namespace qm
