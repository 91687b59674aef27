/*
 * Collects, by account id, the cards and credit lines whose payment is worked out from their
 * balance. The query narrows the rows by account type, then the row helper decides by payment
 * mode, so a row can be read without fault and still get no entry. A failed prepare, step or
 * column read ends the whole read, and the entries gathered so far are dropped.
 */
#include "db-loader/payment_account_facts.h"

#include <optional>

namespace qm {
namespace {

// The entry of one account row, or none when its mode does not compute the payment ("fixed", NULL).
db::DbResult<std::optional<PaymentAccountFacts>> payment_facts_of_row(const db::Statement& row) {
  // The column numbers follow the SELECT list below; column 0, the id, is read by the caller.
  auto type = row.text(1);
  if (!type) return std::unexpected(type.error());
  auto cc_mode = row.optional_text(2);
  if (!cc_mode) return std::unexpected(cc_mode.error());
  auto loc_mode = row.optional_text(3);
  if (!loc_mode) return std::unexpected(loc_mode.error());
  auto balance = row.required_real(4);
  if (!balance) return std::unexpected(balance.error());
  auto rate = row.required_real(5);
  if (!rate) return std::unexpected(rate.error());

  PaymentAccountFacts facts;
  facts.terms.interest_rate = *rate;
  // An empty optional equals no string, so a NULL mode falls through to the last branch.
  if (*type == "credit_card" && (*cc_mode == "minimum" || *cc_mode == "full")) {
    facts.terms.kind = AccountKind::kCard;
    facts.terms.card_payment = *cc_mode == "minimum" ? CardPaymentType::kMinimum : CardPaymentType::kFull;
  } else if (*type == "line_of_credit" && *loc_mode == "interest_only") {
    facts.terms.kind = AccountKind::kCreditLine;
    facts.terms.interest_only = true;
  } else {
    // An empty optional inside a successful result means "skip this row", which the caller keeps
    // apart from an error.
    return std::optional<PaymentAccountFacts>();
  }
  facts.owed = amount_owed(*balance);
  return std::optional<PaymentAccountFacts>(facts);
}

}  // namespace

LoadResult<std::map<int64_t, PaymentAccountFacts>> read_payment_account_facts(db::Connection& conn) {
  // COALESCE turns a NULL rate into 0.0 before the required read.
  auto stmt = conn.prepare(
      "SELECT id, type, cc_payment_type, loc_payment_type, current_balance, COALESCE(interest_rate, 0.0) "
      "FROM accounts WHERE type IN ('credit_card', 'line_of_credit')");
  if (!stmt) return std::unexpected(loader_sqlite_error(stmt.error()));
  std::map<int64_t, PaymentAccountFacts> facts;
  while (true) {
    auto more = stmt->step();
    if (!more) return std::unexpected(loader_sqlite_error(more.error()));
    if (!*more) break;
    auto id = stmt->required_int(0);
    if (!id) return std::unexpected(loader_sqlite_error(id.error()));
    auto entry = payment_facts_of_row(*stmt);
    if (!entry) return std::unexpected(loader_sqlite_error(entry.error()));
    if (*entry) facts[*id] = **entry;
  }
  return facts;
}

}  // namespace qm
