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

// Refuses a file whose user_version is above the supported 6 (SchemaTooNew); older and negative versions pass.
LoadResult<void> check_schema_version(db::Connection& conn);

// Opens the file read-only and checks its schema version; on a failed check the connection is closed.
LoadResult<db::Connection> open_ro(std::string_view path);

// Opens with open_ro, runs read on the connection, and closes it whatever read gave.
template <typename Read>
auto with_read_only(std::string_view path, Read&& read) -> std::invoke_result_t<Read, db::Connection&> {
  auto conn = open_ro(path);
  if (!conn) return std::unexpected(conn.error());
  auto result = read(*conn);
  conn->close();
  return result;
}

}  // namespace qm
