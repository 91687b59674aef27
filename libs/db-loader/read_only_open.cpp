#include "db-loader/read_only_open.h"

namespace qm {

LoaderError loader_sqlite_error(const db::DbError& error) { return LoaderError::sqlite(error.message); }

LoadResult<void> check_schema_version(db::Connection& conn) {
  auto version = conn.query_int("PRAGMA user_version");
  if (!version) return std::unexpected(loader_sqlite_error(version.error()));
  // Signed on purpose: a negative version is an old file, not a new one.
  if (*version > kSupportedSchemaVersion) return std::unexpected(LoaderError::schema_too_new(*version));
  return {};
}

LoadResult<db::Connection> open_ro(std::string_view path) {
  auto conn = db::Connection::open(path, db::OpenMode::kReadOnly);
  if (!conn) return std::unexpected(loader_sqlite_error(conn.error()));
  if (auto ok = check_schema_version(*conn); !ok) {
    conn->close();
    return std::unexpected(ok.error());
  }
  return std::move(*conn);
}

}  // namespace qm
