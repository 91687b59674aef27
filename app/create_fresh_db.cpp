#include "app/create_fresh_db.h"

#include <filesystem>

#include "core/format.h"
#include "db-loader/connection.h"
#include "db-writer/base/refusals.h"
#include "db-writer/schema/schema.h"

namespace qm {

std::string creating_path(const std::string& path) {
  return path + ".creating";
}

namespace {

WriteError move_error(const std::string& path, std::error_code ec) {
  return WriteError::invalid(qm::format("could not move the new database into {} ({})", path, ec.message()));
}

}  // namespace

WriteResult<void> create_fresh_db(const std::string& path, FileSystem& fs) {
  if (fs.exists(path)) return {};
  // An empty path could never be moved into; fail as the move would, before a stray ".creating" is made.
  if (path.empty())
    return std::unexpected(move_error(path, std::make_error_code(std::errc::no_such_file_or_directory)));

  const std::string folder = std::filesystem::path(path).parent_path().string();
  if (!folder.empty()) {
    if (std::error_code ec = fs.create_directories(folder)) {
      return std::unexpected(
          WriteError::invalid(qm::format("could not create the folder {} ({})", folder, ec.message())));
    }
  }

  const std::string temporary = creating_path(path);
  (void)fs.remove_file(temporary);  // most often there is none

  {
    auto conn = db::Connection::open(temporary, db::OpenMode::kCreate);
    if (!conn) return std::unexpected(sqlite_error(conn.error()));
    // A failed batch leaves its transaction open; closing the connection at the end of this scope rolls it
    // back, and the temporary file waits for the next attempt to delete it.
    if (auto ok = conn->execute_batch(schema::fresh_schema_batch()); !ok)
      return std::unexpected(sqlite_error(ok.error()));
  }

  if (fs.exists(path)) {  // another process finished first: keep its file
    (void)fs.remove_file(temporary);
    return {};
  }
  if (std::error_code ec = fs.rename(temporary, path)) return std::unexpected(move_error(path, ec));
  return {};
}

}  // namespace qm
