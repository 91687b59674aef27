// The write transaction of every writer that owns one: checks first, "BEGIN IMMEDIATE", parent checks, the
// write with numbered parameters, the read-back, "COMMIT", and the roll-back rule: after a failure and after
// every COMMIT, roll back only while the connection says a transaction is still open.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/errors.h"
#include "db-loader/connection.h"

namespace qm {

// Holds one transaction begun by a writer; leaving it without a successful commit applies the roll-back rule.
class WriteTransaction {
 public:
  // Runs "BEGIN IMMEDIATE": the write lock is taken first, under the busy timeout. A deferred transaction that
  // reads and then writes while another connection writes gets SQLITE_BUSY at once (the engine's deadlock rule),
  // without waiting. A failure leaves nothing open.
  static WriteResult<WriteTransaction> begin(db::Connection& conn);

  WriteTransaction(WriteTransaction&& other) noexcept : conn_(std::exchange(other.conn_, nullptr)) {}
  WriteTransaction& operator=(WriteTransaction&&) = delete;
  WriteTransaction(const WriteTransaction&) = delete;
  WriteTransaction& operator=(const WriteTransaction&) = delete;
  ~WriteTransaction();

  // Runs "COMMIT", then the roll-back rule whatever the commit did; the commit's own failure is returned.
  WriteResult<void> commit();

 private:
  explicit WriteTransaction(db::Connection* conn) : conn_(conn) {}
  db::Connection* conn_;
};

// Runs "ROLLBACK" when the connection is inside a transaction, ignoring that statement's own failure.
void roll_back_if_open(db::Connection& conn);

// Runs body(conn) in a write transaction of its own: the body's answer is returned only once COMMIT succeeds;
// its first failure is returned after the roll-back rule. The connection must not be inside a transaction.
template <typename Body>
auto in_write_transaction(db::Connection& conn, Body&& body) -> std::invoke_result_t<Body, db::Connection&> {
  auto tx = WriteTransaction::begin(conn);
  if (!tx) return std::unexpected(std::move(tx.error()));
  auto answer = std::forward<Body>(body)(conn);
  if (!answer) return answer;
  if (auto committed = tx->commit(); !committed) return std::unexpected(std::move(committed.error()));
  return answer;
}

// Runs one statement in a write transaction of its own; the number of changed rows is not looked at.
WriteResult<void> execute_in_write_transaction(db::Connection& conn, std::string_view sql,
                                               std::span<const db::Value> params);

// The parent check: `select_id_sql` selects `id` by ?1. No row, and equally any failure of the query, is
// Invalid "{entity} {id} not found".
WriteResult<void> check_parent(db::Connection& conn, std::string_view select_id_sql, std::string_view entity,
                               int64_t id);

// An optional value as a bound parameter: absent is NULL.
template <typename T>
db::Value nullable(const std::optional<T>& value) {
  if (!value) return db::Value();
  return db::Value(*value);
}

}  // namespace qm
