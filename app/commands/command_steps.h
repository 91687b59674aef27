// The steps a command body repeats: db_path and the open before the work, the connection closed before the
// answer, the command's prefix on a failed writer or reader, and the whole of a read command that lists rows.
#pragma once

#include <expected>
#include <string_view>
#include <utility>
#include <vector>

#include "app/commands/command_frame.h"
#include "core/errors.h"
#include "db-loader/connection.h"
#include "db-loader/read_only_open.h"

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

// The rows a reader gave as a JSON array, or its error behind "{command}: ".
CommandResult rows_answer(std::string_view command, LoadResult<std::vector<RecordObject>>&& rows);

// A read command: opens with open_ro and answers the rows read(connection) gives, as rows_answer does.
template <typename Read>
CommandResult list_rows_command(const Context& context, std::string_view command, Read&& read) {
  return on_read_only(context, [&](db::Connection& conn) -> CommandResult {
    return rows_answer(command, std::forward<Read>(read)(conn));
  });
}

}  // namespace qm::commands
