/*
 * Makes sure that a card on autopay has its payment bill, with the check and the write in one
 * transaction. check_autopay_card reads three columns of the account, and ensure_payment_bill
 * touches the bills only when they pass, so a refusal comes before anything is written.
 */
#include "db-writer/accounts/ccpif_setup.h"

#include <array>

#include "db-writer/accounts/ensure_payment_bill.h"
#include "db-writer/base/refusals.h"
#include "db-writer/base/write_transaction.h"

namespace qm {

namespace {

// The card's autopay facts, checked in this order.
WriteResult<void> check_autopay_card(db::Connection& conn, int64_t account_id) {
  const std::array<db::Value, 1> params{account_id};
  // An absent row comes back as an empty value and not as an error, which lets the next lines tell
  // "not found" from a database failure.
  auto row = query_first_row(
      conn, "SELECT type, cc_is_autopay, cc_payment_account_id FROM accounts WHERE id = ?1", params);
  if (!row) return std::unexpected(sqlite_error(row.error()));
  if (!*row) return std::unexpected(not_found("account", account_id));
  db::Statement& stmt = ***row;
  auto type = stmt.text(0);
  if (!type) return std::unexpected(sqlite_error(type.error()));
  auto autopay = stmt.required_int(1);
  if (!autopay) return std::unexpected(sqlite_error(autopay.error()));
  auto payment_account = stmt.optional_int(2);
  if (!payment_account) return std::unexpected(sqlite_error(payment_account.error()));
  // The type comes first, so a checking account with autopay off is told that it is not a credit
  // card. The three columns have been read by now, so an unreadable one gives a database error
  // before any of these refusals.
  if (*type != "credit_card") return std::unexpected(WriteError::invalid("Account is not a credit card"));
  if (*autopay == 0) return std::unexpected(WriteError::invalid("CCPIF not enabled on this account"));
  if (!*payment_account) {
    return std::unexpected(WriteError::invalid("Payment account must be set before CCPIF setup"));
  }
  return {};
}

}  // namespace

WriteResult<int64_t> ccpif_setup(db::Connection& conn, const Clock& clock, int64_t account_id) {
  return in_write_transaction(conn, [&](db::Connection& c) -> WriteResult<int64_t> {
    if (auto card = check_autopay_card(c, account_id); !card) return std::unexpected(card.error());
    return ensure_payment_bill(c, clock, account_id);
  });
}

}  // namespace qm
