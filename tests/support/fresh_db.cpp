/*
 * Makes a database file by opening it in create mode and applying the fresh schema over that
 * connection, which is local to the function, so callers open the file again for their own use.
 */
#include "tests/support/fresh_db.h"

#include <gtest/gtest.h>

#include "db-writer/schema/schema.h"

namespace qm::testing {

WriteResult<void> make_fresh_db(const std::filesystem::path& path) {
  auto conn = db::Connection::open(path.string(), db::OpenMode::kCreate);
  if (!conn) return std::unexpected(WriteError::sqlite(conn.error().message));
  return schema::apply_fresh_schema(*conn);
}

// dir_ is declared before path_ in the class, so the folder is made before the file's path is
// built from it.
FreshDb::FreshDb() : path_(dir_.file("quillmarsh.db")) {
  if (auto made = make_fresh_db(path_); !made) ADD_FAILURE() << "fresh database: " << made.error().text();
}

db::DbResult<db::Connection> FreshDb::open(db::OpenMode mode) const { return db::Connection::open(path_, mode); }

}  // namespace qm::testing
