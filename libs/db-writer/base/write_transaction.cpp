/*
 * Ties an open transaction to the lifetime of a WriteTransaction: begin opens it, commit ends it,
 * and the destructor rolls back what is still open. The duty to end it lies in conn_, which is
 * null after a move or a commit.
 */
#include "db-writer/base/write_transaction.h"

#include <array>

#include "db-writer/base/refusals.h"

namespace qm {

WriteResult<WriteTransaction> WriteTransaction::begin(db::Connection& conn) {
  if (auto begun = conn.execute_batch("BEGIN IMMEDIATE"); !begun)
    return std::unexpected(sqlite_error(begun.error()));
  return WriteTransaction(&conn);
}

WriteTransaction::~WriteTransaction() {
  if (conn_ != nullptr) roll_back_if_open(*conn_);
}

WriteResult<void> WriteTransaction::commit() {
  // Ownership is given up before COMMIT runs, so the destructor then does nothing and a second
  // commit() succeeds without touching the database.
  db::Connection* conn = std::exchange(conn_, nullptr);
  if (conn == nullptr) return {};
  auto committed = conn->execute_batch("COMMIT");
  // A failed COMMIT (a busy database, a deferred constraint) can leave the transaction open.
  roll_back_if_open(*conn);
  if (!committed) return std::unexpected(sqlite_error(committed.error()));
  return {};
}

void roll_back_if_open(db::Connection& conn) {
  // SQLite can end a transaction by itself after some errors, and a ROLLBACK would then fail.
  if (conn.in_transaction()) (void)conn.execute_batch("ROLLBACK");
}

WriteResult<void> execute_in_write_transaction(db::Connection& conn, std::string_view sql,
                                               std::span<const db::Value> params) {
  return in_write_transaction(conn,
                              [&](db::Connection& c) { return done_or_sqlite(c.execute(sql, params)); });
}

WriteResult<void> check_parent(db::Connection& conn, std::string_view select_id_sql, std::string_view entity,
                               int64_t id) {
  const std::array<db::Value, 1> params{id};
  if (!conn.query_int(select_id_sql, params)) return std::unexpected(not_found(entity, id));
  return {};
}

}  // namespace qm
