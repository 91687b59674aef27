/*
 * Deletes an account's live automatic bills, then answers a live bill that pays the account, made
 * on the spot when there is none.
 */
#include "db-writer/accounts/ensure_payment_bill.h"

#include "db-writer/accounts/payment_bills.h"
#include "db-writer/base/record_reader.h"
#include "db-writer/base/refusals.h"

namespace qm {

WriteResult<int64_t> ensure_payment_bill(db::Connection& conn, const Clock& clock, int64_t account_id) {
  const db::Value params[] = {account_id};
  // This has to come before the look-up, which would otherwise answer an automatic bill that pays
  // the account. Bills from create_payment_bill carry is_auto_generated 0 and so survive.
  if (auto deleted = done_or_sqlite(
          conn.execute("DELETE FROM bills WHERE auto_source_account_id = ?1 AND is_auto_generated = 1 AND "
                       "sandbox_session_id IS NULL",
                       params));
      !deleted) {
    return std::unexpected(deleted.error());
  }

  // No ORDER BY: the engine walks the rowid order and so answers the lowest id.
  auto row = or_sqlite(query_first_row(
      conn, "SELECT id FROM bills WHERE pay_to_account_id = ?1 AND sandbox_session_id IS NULL LIMIT 1",
      params));
  if (!row) return std::unexpected(row.error());
  // A bill found is answered as it stands, whatever its amount or parent account.
  if (*row) return or_sqlite((**row)->required_int(0));
  return create_payment_bill(conn, clock, account_id, 0.0);
}

}  // namespace qm
