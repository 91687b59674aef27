/*
 * Turns a list of account ids into the cards a debt strategy works on, reading the accounts and
 * bills tables through one connection. Each id passes through two queries, the account first and
 * then its largest qualifying bill, and the results feed the minimum payment formula. An id that
 * fails at either step makes the whole list fail.
 */
#include "db-writer/strategy/strategy_cards.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "db-writer/base/record_reader.h"
#include "engine/account_rules.h"

namespace qm {

namespace {

std::optional<StrategyCard> load_card(db::Connection& conn, int64_t id) {
  const std::array<db::Value, 1> params{id};
  StrategyCard card;
  card.acct_id = id;
  CardPaymentType payment_type = CardPaymentType::kFull;
  {
    auto row = query_first_row(conn,
                               "SELECT name, COALESCE(current_balance, 0.0), COALESCE(interest_rate, 0.0), "
                               "COALESCE(cc_payment_type, 'full') FROM accounts WHERE id = ?1 AND type = "
                               "'credit_card' AND is_active = 1",
                               params);
    // An account that is missing, inactive or not a credit card gives no row and ends here.
    if (!row || !*row) return std::nullopt;
    db::Statement& stmt = ***row;
    auto name = stmt.text(0);
    auto balance = stmt.required_real(1);
    auto apr = stmt.required_real(2);
    auto type = stmt.text(3);
    if (!name || !balance || !apr || !type) return std::nullopt;
    card.name = std::move(*name);
    // The sign is dropped before the payment formula sees the balance: a stored -250 becomes 250
    // owed.
    card.balance = amount_owed(*balance);
    card.apr = *apr;
    payment_type = enum_from_text<CardPaymentType>(*type);
  }
  // A NULL payment type was read as 'full', so such a card is refused here too.
  if (payment_type == CardPaymentType::kFull) return std::nullopt;
  // Live bills only: the strategy plans the live projection, which never pays a sandbox's bill.
  auto row = query_first_row(conn,
                             "SELECT id, default_amount FROM bills WHERE pay_to_account_id = ?1 AND is_active "
                             "= 1 AND is_auto_generated = 0 AND sandbox_session_id IS NULL ORDER BY "
                             "default_amount DESC LIMIT 1",
                             params);
  if (!row || !*row) return std::nullopt;
  auto bill_id = (**row)->required_int(0);
  auto amount = (**row)->required_real(1);
  if (!bill_id || !amount) return std::nullopt;
  card.bill_id = *bill_id;
  // Visa owing 1000 at 0.24 in minimum mode keeps 45, though its chosen bill says 60; the bill
  // then supplies only its id.
  card.min_payment = strategy_minimum_payment(payment_type, card.balance, card.apr, *amount);
  return card;
}

}  // namespace

double strategy_cents(double x) {
  // Ties go to even only under the default floating-point rounding mode, which nearbyint follows.
  return std::nearbyint(x * 100.0) / 100.0;
}

double strategy_minimum_payment(CardPaymentType payment_type, double balance, double apr,
                                double bill_amount) {
  if (payment_type != CardPaymentType::kMinimum) return bill_amount;
  // One month's interest is a twelfth of the annual rate: 20 owed at 0.24 adds 0.40, and the cap
  // gives 20.40.
  return strategy_cents(card_minimum_payment(balance, apr / 12.0 * balance));
}

std::optional<std::vector<StrategyCard>> load_strategy_cards(db::Connection& conn,
                                                             std::span<const int64_t> ids) {
  std::vector<StrategyCard> cards;
  cards.reserve(ids.size());
  for (int64_t id : ids) {
    auto card = load_card(conn, id);
    // Cards already loaded are discarded, so a caller never gets a partial order.
    if (!card) return std::nullopt;
    cards.push_back(std::move(*card));
  }
  return cards;
}

}  // namespace qm
