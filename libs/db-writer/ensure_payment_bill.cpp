#include "db-writer/ensure_payment_bill.h"

#include "db-writer/payment_bills.h"
#include "db-writer/sqlite_error.h"

namespace qm {

std::expected<int64_t, WriteError> ensure_payment_bill(db::Connection& conn, const Clock& clock,
                                                       int64_t account_id) {
  // The account id is ?1 in both statements, so one array serves both.
  const db::Value params[] = {account_id};
  auto deleted = conn.execute(
      "DELETE FROM bills WHERE auto_source_account_id = ?1 AND is_auto_generated = 1 AND "
      "sandbox_session_id IS NULL",
      params);
  if (!deleted) return std::unexpected(sqlite_error(deleted.error()));

  // No ORDER BY: the engine walks the rowid order and so answers the lowest id.
  auto stmt = conn.prepare_cached(
      "SELECT id FROM bills WHERE pay_to_account_id = ?1 AND sandbox_session_id IS NULL LIMIT 1");
  if (!stmt) return std::unexpected(sqlite_error(stmt.error()));
  if (auto bound = (*stmt)->bind_all(params); !bound) return std::unexpected(sqlite_error(bound.error()));
  auto row = (*stmt)->step();
  if (!row) return std::unexpected(sqlite_error(row.error()));
  if (*row) {
    auto id = (*stmt)->required_int(0);
    if (!id) return std::unexpected(sqlite_error(id.error()));
    return *id;
  }
  return create_payment_bill(conn, clock, account_id, 0.0);
}

}  // namespace qm
