/*
 * Answers and changes the single settings row. Each command finds the database path, opens a
 * connection, read-only for the read and read-write with the clock for the update, and hands the
 * work to a row function.
 */
#include "app/commands/settings_commands.h"

#include "db-loader/listed_rows.h"
#include "db-writer/user_state/settings.h"

namespace qm::commands {

CommandResult get_settings_command(const Context& context, const CallArgs& /*args*/) {
  auto path = command_db_path(context);
  if (!path) return std::unexpected(std::move(path.error()));
  auto conn = open_ro_for_command(*path);
  if (!conn) return std::unexpected(std::move(conn.error()));
  auto row = read_settings_row(*conn);
  // An open error passes through as it came, while an error from the row work is given the
  // command's name.
  if (!row) return std::unexpected(work_error("get_settings", row.error()));
  return std::move(*row);
}

CommandResult update_settings_command(const Context& context, const CallArgs& args) {
  const Json& body = args.json("body");
  auto path = command_db_path(context);
  if (!path) return std::unexpected(std::move(path.error()));
  auto conn = open_rw_for_command(*path, context.clock);
  if (!conn) return std::unexpected(std::move(conn.error()));
  // The body is read only once the database is open.
  SettingsUpdate change = parse_settings_input(body);
  auto row = update_user_settings(*conn, change, context.clock);
  if (!row) return std::unexpected(work_error("update_settings", row.error()));
  return std::move(*row);
}

}  // namespace qm::commands
