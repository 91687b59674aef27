// The cards a debt strategy attacks, in the user's attack order: which accounts qualify, and the minimum
// payment each one keeps while another card is under attack.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "db-loader/connection.h"
#include "engine/plan_enums.h"

namespace qm {

// The refusal of an attack order that names an account the strategy cannot pay down.
inline constexpr std::string_view kIneligibleCardsText =
    "One or more account IDs are not valid Prune-eligible CCs (active, minimum/fixed mode \u2014 not "
    "pay-in-full \u2014 with a payment bill)";

struct StrategyCard {
  std::string name;
  int64_t acct_id = 0;
  double balance = 0.0;  // the amount owed at the start, positive whatever sign the account stores
  double apr = 0.0;      // annual rate as a fraction
  double min_payment = 0.0;
  int64_t bill_id = 0;  // the payment bill the strategy schedules
  bool operator==(const StrategyCard&) const = default;
};

// The strategy's rounding to cents: x × 100 rounded to nearest with ties to even, ÷ 100. Unlike the
// projection's to_cents, 10.125 gives 10.12.
double strategy_cents(double x);

// The card's minimum monthly payment, computed once from the starting balance: in "minimum" mode 1 % of
// the balance (at least 25) plus a month's interest, never more than the balance plus that interest, in
// cents; in any other mode the payment bill's amount as stored.
double strategy_minimum_payment(CardPaymentType payment_type, double balance, double apr, double bill_amount);

// One card per id, in order, or none when any id is not an active credit card outside "full" mode with an
// active, user-made bill paying it. A database error is none as well; no ids give no cards.
std::optional<std::vector<StrategyCard>> load_strategy_cards(db::Connection& conn,
                                                             std::span<const int64_t> ids);

}  // namespace qm
