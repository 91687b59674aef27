/*
 * Removes one row that belongs to a bill, matching the bill's id together with the row's own key
 * in a single DELETE.
 */
#include "db-writer/bills/bill_item_deletes.h"

#include <array>

#include "db-writer/base/write_transaction.h"

namespace qm {

WriteResult<void> delete_monthly_override(db::Connection& conn, int64_t bill_id, int64_t month_number) {
  const std::array<db::Value, 2> params{bill_id, month_number};
  return execute_in_write_transaction(
      conn, "DELETE FROM monthly_overrides WHERE bill_id = ?1 AND month_number = ?2", params);
}

WriteResult<void> delete_spending_entry(db::Connection& conn, int64_t bill_id, int64_t entry_id) {
  // The entry id is ?1 here, the reverse of the argument order; both are int64_t, so a swap would
  // still compile.
  const std::array<db::Value, 2> params{entry_id, bill_id};
  return execute_in_write_transaction(conn, "DELETE FROM spending_entries WHERE id = ?1 AND bill_id = ?2",
                                      params);
}

}  // namespace qm
