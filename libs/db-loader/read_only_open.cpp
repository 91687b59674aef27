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

namespace {

// SQLITE_READONLY_ROLLBACK: a hot journal that a read-only connection may not roll back.
constexpr int kReadOnlyRollback = 8 | (3 << 8);

struct ReadOnlyAttempt {
  LoadResult<db::Connection> conn;
  bool hot_journal = false;
};

ReadOnlyAttempt try_open_ro(std::string_view path) {
  auto conn = db::Connection::open(path, db::OpenMode::kReadOnly);
  if (!conn) return {std::unexpected(loader_sqlite_error(conn.error())), conn.error().code == kReadOnlyRollback};
  auto version = conn->query_int("PRAGMA user_version");
  if (!version) {
    bool hot = version.error().code == kReadOnlyRollback;
    conn->close();
    return {std::unexpected(loader_sqlite_error(version.error())), hot};
  }
  if (*version > kSupportedSchemaVersion) {
    conn->close();
    return {std::unexpected(LoaderError::schema_too_new(*version)), false};
  }
  return {std::move(*conn), false};
}

// A writer killed mid-transaction leaves a hot journal; the first read-write connection to read the file rolls
// it back. Opening read-write never creates the file.
void roll_back_hot_journal(std::string_view path) {
  auto conn = db::Connection::open(path, db::OpenMode::kReadWrite);
  if (!conn) return;
  (void)conn->query_int("SELECT count(*) FROM sqlite_master");
  conn->close();
}

}  // namespace

LoadResult<db::Connection> open_ro(std::string_view path) {
  ReadOnlyAttempt first = try_open_ro(path);
  if (!first.hot_journal) return std::move(first.conn);
  roll_back_hot_journal(path);
  return std::move(try_open_ro(path).conn);
}

ReadSnapshot::ReadSnapshot(db::Connection& conn) : conn_(conn) {
  // BEGIN itself takes no lock; should it fail, each statement still reads on its own, as without it.
  if (!conn_.in_transaction()) began_ = conn_.execute_batch("BEGIN").has_value();
}

ReadSnapshot::~ReadSnapshot() {
  if (began_ && conn_.in_transaction()) (void)conn_.execute_batch("COMMIT");
}

}  // namespace qm
