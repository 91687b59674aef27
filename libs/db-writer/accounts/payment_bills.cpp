/*
 * Finds and creates the bill that pays off a card or credit line. Both functions tie the bill to
 * its account through pay_to_account_id and parent_account_id: create_payment_bill writes the
 * account's id to both, and find_payment_bill asks for both. Neither begins a transaction, so a
 * caller that needs the look-up and the insert to hold together must open one.
 */
#include "db-writer/accounts/payment_bills.h"

#include <array>
#include <string>

#include "core/date.h"
#include "core/format.h"
#include "db-writer/base/record_reader.h"
#include "db-writer/base/refusals.h"
#include "db-writer/base/write_transaction.h"

namespace qm {

WriteResult<std::optional<int64_t>> find_payment_bill(db::Connection& conn, int64_t account_id) {
  const std::array<db::Value, 1> params{account_id};
  auto row =
      query_first_row(conn,
                      "SELECT id FROM bills WHERE pay_to_account_id = ?1 AND parent_account_id = ?1 AND "
                      "sandbox_session_id IS NULL ORDER BY id LIMIT 1",
                      params);
  if (!row) return std::unexpected(sqlite_error(row.error()));
  // No bill is a success with an empty value, so callers must check the error and the value
  // separately.
  if (!*row) return std::optional<int64_t>();
  auto id = (**row)->required_int(0);
  if (!id) return std::unexpected(sqlite_error(id.error()));
  return std::optional<int64_t>(*id);
}

WriteResult<int64_t> create_payment_bill(db::Connection& conn, const Clock& clock, int64_t account_id,
                                         double amount) {
  const std::array<db::Value, 1> account_param{account_id};
  // Read before the insert, because the label and the paying account come from this row; an absent
  // account fails here with nothing written.
  auto account =
      query_one_row(conn, "SELECT name, cc_payment_account_id FROM accounts WHERE id = ?1", account_param);
  if (!account) return std::unexpected(sqlite_error(account.error()));
  auto name = (*account)->text(0);
  if (!name) return std::unexpected(sqlite_error(name.error()));
  auto pay_from = (*account)->optional_int(1);
  if (!pay_from) return std::unexpected(sqlite_error(pay_from.error()));

  // The order matches ?1 to ?5. The month is a first-of-month date such as 2026-06-01, and an
  // account without a payment account gives a NULL payer.
  const std::array<db::Value, 5> params{
      format("{} payment", *name), amount, current_month_text(clock), nullable(*pay_from), account_id,
  };
  // The account's id, ?5, goes into three columns. is_auto_generated stays 0 although the source
  // account is set, which keeps the bill out of the delete in ensure_payment_bill.
  auto written = conn.execute(
      "INSERT INTO bills (label, default_amount, frequency, start_month, pay_from_account_id, "
      "pay_to_account_id, "
      "is_auto_generated, auto_source_account_id, parent_account_id, is_active) VALUES (?1, ?2, 'monthly', "
      "?3, "
      "?4, ?5, 0, ?5, ?5, 1)",
      params);
  if (!written) return std::unexpected(sqlite_error(written.error()));
  // SQLite keeps this value per connection, so it must be read before another insert runs on the
  // same one.
  return conn.last_insert_rowid();
}

Json ccpif_created_message() {
  return Json("Created 1 CCPIF payment bill(s)");
}

}  // namespace qm
