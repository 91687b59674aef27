// The read-only open that every read command uses: URI names allowed, the file never created, and the schema
// version checked before anything is read.
#pragma once

#include <expected>
#include <string_view>
#include <type_traits>

#include "core/errors.h"
#include "db-loader/connection.h"

namespace qm {

template <typename T>
using LoadResult = std::expected<T, LoaderError>;

// The Sqlite variant around the wrapper's or the engine's message.
LoaderError loader_sqlite_error(const db::DbError& error);

// Refuses a file whose user_version is above kSupportedSchemaVersion (SchemaTooNew); older and negative
// versions pass.
LoadResult<void> check_schema_version(db::Connection& conn);

// Opens the file read-only and checks its schema version; on a failed check the connection is closed.
LoadResult<db::Connection> open_ro(std::string_view path);

// One read transaction around a load of many statements: the shared lock is taken once, at the first read,
// instead of once per statement (with its lock, unlock and journal checks each time), and every statement
// sees the file in the same state, so a write by another process cannot land between two of them. A
// caller's open transaction is left alone: the reads then see its writes, as before.
class ReadSnapshot {
 public:
  explicit ReadSnapshot(db::Connection& conn);
  ReadSnapshot(const ReadSnapshot&) = delete;
  ReadSnapshot& operator=(const ReadSnapshot&) = delete;
  // Ends the transaction it began; nothing was written, so there is nothing to lose.
  ~ReadSnapshot();

 private:
  db::Connection& conn_;
  bool began_ = false;
};

// Opens with open_ro, runs read on the connection inside one read snapshot, and closes it whatever read
// gave.
template <typename Read>
auto with_read_only(std::string_view path, Read&& read) -> std::invoke_result_t<Read, db::Connection&> {
  auto conn = open_ro(path);
  if (!conn) return std::unexpected(conn.error());
  auto result = [&] {
    ReadSnapshot snapshot(*conn);
    return read(*conn);
  }();
  conn->close();
  return result;
}

}  // namespace qm
