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

ReadSnapshot::ReadSnapshot(db::Connection& conn) : conn_(conn) {
  // BEGIN itself takes no lock; should it fail, each statement still reads on its own, as without it.
  if (!conn_.in_transaction()) began_ = conn_.execute_batch("BEGIN").has_value();
}

ReadSnapshot::~ReadSnapshot() {
  if (began_ && conn_.in_transaction()) (void)conn_.execute_batch("COMMIT");
}

}  // namespace qm
