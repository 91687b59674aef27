/*
 * Looks up rows by id and deletes them on the strength of that lookup. SQL cannot bind a table
 * name, so it is formatted into the statement, while the id is bound.
 */
#include "db-writer/base/existing_rows.h"

#include <array>
#include <string>

#include "core/format.h"
#include "db-writer/base/refusals.h"
#include "db-writer/base/write_transaction.h"

namespace qm {

WriteResult<void> check_row_exists(db::Connection& conn, std::string_view table, std::string_view entity,
                                   int64_t id) {
  return check_parent(conn, format("SELECT id FROM {} WHERE id = ?1", table), entity, id);
}

WriteResult<void> delete_existing_row(db::Connection& conn, std::string_view table, std::string_view entity,
                                      int64_t id) {
  // Check and delete share one transaction, so the row cannot vanish between them. A missing row
  // becomes a refusal, where a bare DELETE would succeed without matching anything.
  return in_write_transaction(conn, [&](db::Connection& c) -> WriteResult<void> {
    if (auto exists = check_row_exists(c, table, entity, id); !exists) return exists;
    const std::array<db::Value, 1> params{id};
    return done_or_sqlite(c.execute(format("DELETE FROM {} WHERE id = ?1", table), params));
  });
}

WriteResult<void> check_sandbox_named(db::Connection& conn, const std::optional<int64_t>& sandbox_id) {
  if (!sandbox_id) return {};
  return check_row_exists(conn, "sandbox_sessions", "sandbox_session", *sandbox_id);
}

}  // namespace qm
