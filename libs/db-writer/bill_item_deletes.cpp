/*
 * Deletes rows that belong to a bill, each call in a write transaction of its own. The two public
 * functions supply the SQL and its parameters, and delete_in_transaction runs them. A delete that
 * matches nothing still succeeds, because done_or_sqlite drops the changed-row count.
 */
#include "db-writer/bill_item_deletes.h"

#include <array>
#include <span>
#include <string_view>

#include "db-writer/refusals.h"
#include "db-writer/write_transaction.h"

namespace qm {

namespace {

std::expected<void, WriteError> delete_in_transaction(db::Connection& conn, std::string_view sql,
                                                      std::span<const db::Value> params) {
  return in_write_transaction(conn,
                              [&](db::Connection& c) { return done_or_sqlite(c.execute(sql, params)); });
}

}  // namespace

std::expected<void, WriteError> delete_monthly_override(db::Connection& conn, int64_t bill_id,
                                                        int64_t month_number) {
  const std::array<db::Value, 2> params{bill_id, month_number};
  return delete_in_transaction(conn, "DELETE FROM monthly_overrides WHERE bill_id = ?1 AND month_number = ?2",
                               params);
}

std::expected<void, WriteError> delete_spending_entry(db::Connection& conn, int64_t bill_id,
                                                      int64_t entry_id) {
  // The order is the reverse of the arguments: ?1 is entry_id, ?2 is bill_id. An entry of another
  // bill does not match and stays.
  const std::array<db::Value, 2> params{entry_id, bill_id};
  return delete_in_transaction(conn, "DELETE FROM spending_entries WHERE id = ?1 AND bill_id = ?2", params);
}

}  // namespace qm
