// The steps a command body repeats: db_path and the open before the work, the connection closed before the
// answer, the command's prefix on a failed writer, and the whole of a read command that lists rows.
#pragma once

#include <expected>
#include <span>
#include <string_view>
#include <utility>

#include "app/commands/command_frame.h"
#include "core/errors.h"
#include "db-loader/connection.h"

namespace qm::commands {

// Resolves db_path, opens the file with open_rw and runs work(connection); the connection is closed when
// work returns, before its answer goes out.
template <typename Work>
CommandResult on_read_write(const Context& context, Work&& work) {
  auto path = command_db_path(context);
  if (!path) return std::unexpected(std::move(path.error()));
  auto conn = open_rw_for_command(*path, context.clock);
  if (!conn) return std::unexpected(std::move(conn.error()));
  return std::forward<Work>(work)(*conn);
}

// The same with open_ro.
template <typename Work>
CommandResult on_read_only(const Context& context, Work&& work) {
  auto path = command_db_path(context);
  if (!path) return std::unexpected(std::move(path.error()));
  auto conn = open_ro_for_command(*path);
  if (!conn) return std::unexpected(std::move(conn.error()));
  return std::forward<Work>(work)(*conn);
}

// A writer's record as the answer, or its error behind "{command}: ".
CommandResult record_answer(std::string_view command, WriteResult<Json>&& written);

// A writer without a result: JSON null, or its error behind "{command}: ".
CommandResult null_answer(std::string_view command, const WriteResult<void>& written);

// A read command: the rows of the SQL with its parameters as a JSON array; a failed query is answered behind
// "{command}: ".
CommandResult list_rows_command(const Context& context, std::string_view command, std::string_view sql,
                                std::span<const db::Value> params = {});

}  // namespace qm::commands
