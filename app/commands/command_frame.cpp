/*
 * Gives command bodies their common start, a database path and then an open connection, and turns
 * each failure on the way into a CommandError. The error texts are built here, and command_error
 * derives the code from the finished text, so a marker inside a wrapped message still decides the
 * code.
 */
#include "app/commands/command_frame.h"

#include "app/db_path.h"
#include "core/file_system.h"
#include "db-loader/read_only_open.h"
#include "db-writer/base/open_rw.h"

namespace qm::commands {

std::expected<std::string, CommandError> command_db_path(const Context& context) {
  auto path = db_path(context.env);
  if (!path) return std::unexpected(command_error(std::move(path.error())));
  // The move takes the string out of the local expected instead of copying it.
  return std::move(*path);
}

std::expected<db::Connection, CommandError> open_rw_for_command(const std::string& path, const Clock& clock) {
  // Commands reach the file system only for the pre-migration backup, which start-up has most often made.
  RealFileSystem files;
  auto conn = open_rw(path, clock, files);
  if (!conn) return std::unexpected(command_error("open db: " + conn.error().text()));
  return std::move(*conn);
}

std::expected<db::Connection, CommandError> open_ro_for_command(const std::string& path) {
  auto conn = open_ro(path);
  if (!conn) return std::unexpected(command_error("open db: " + conn.error().text()));
  return std::move(*conn);
}

// With command "create_bill" and error text "x" the detail is "create_bill: x".
CommandError work_error(std::string_view command, const WriteError& error) {
  return command_error(std::string(command) + ": " + error.text());
}

CommandError work_error(std::string_view command, const LoaderError& error) {
  return command_error(std::string(command) + ": " + error.text());
}

}  // namespace qm::commands
