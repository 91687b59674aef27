/*
 * Looks up an account's name and payment account, then inserts a monthly bill built from them and
 * answers the bill's id.
 */
#include "db-writer/payment_bills.h"

#include "core/date.h"
#include "db-writer/sqlite_error.h"

namespace qm {

std::expected<int64_t, WriteError> create_payment_bill(db::Connection& conn, const Clock& clock,
                                                       int64_t account_id, double amount) {
  std::string name;
  db::Value pay_from;
  {
    // The block gives up the statement before the insert runs; what the insert needs is moved into
    // the two variables outside.
    auto stmt = conn.prepare_cached("SELECT name, cc_payment_account_id FROM accounts WHERE id = ?1");
    if (!stmt) return std::unexpected(sqlite_error(stmt.error()));
    const db::Value params[] = {account_id};
    if (auto bound = (*stmt)->bind_all(params); !bound) return std::unexpected(sqlite_error(bound.error()));
    auto row = (*stmt)->step();
    if (!row) return std::unexpected(sqlite_error(row.error()));
    if (!*row) return std::unexpected(WriteError::sqlite("Query returned no rows"));
    auto text = (*stmt)->text(0);
    if (!text) return std::unexpected(sqlite_error(text.error()));
    auto from = (*stmt)->optional_int(1);
    if (!from) return std::unexpected(sqlite_error(from.error()));
    name = std::move(*text);
    // An account without a payment account leaves pay_from at its default value.
    if (*from) pay_from = **from;
  }
  // The account id fills three columns through ?5. For account 7 named Card, the label is "Card
  // payment" and 7 is stored as pay_to_account_id, auto_source_account_id and parent_account_id.
  const db::Value params[] = {name + " payment", amount, current_month_text(clock), pay_from, account_id};
  auto done = conn.execute(
      "INSERT INTO bills (label, default_amount, frequency, start_month, pay_from_account_id, "
      "pay_to_account_id, "
      "is_auto_generated, auto_source_account_id, parent_account_id, is_active) VALUES (?1, ?2, 'monthly', "
      "?3, ?4, "
      "?5, 0, ?5, ?5, 1)",
      params);
  if (!done) return std::unexpected(sqlite_error(done.error()));
  return conn.last_insert_rowid();
}

}  // namespace qm
