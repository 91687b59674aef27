// What every command body shares: its signature, the database path of the call, the two opens with their
// "open db: {}" answer, and the command-name prefix of a failed piece of work.
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "app/commands/call_args.h"
#include "app/commands/command_error.h"
#include "app/commands/dispatch.h"
#include "core/errors.h"
#include "core/json.h"
#include "db-loader/connection.h"

namespace qm::commands {

using CommandResult = std::expected<Answer, CommandError>;

// A command's body: runs after its arguments were read; answers its JSON value (or JSON text) or its
// CommandError.
using CommandBody = CommandResult (*)(const Context& context, const CallArgs& args);

// db_path of the call; its failure text is answered unchanged.
std::expected<std::string, CommandError> command_db_path(const Context& context);

// open_rw / open_ro of the path; a failure is "open db: {}" around the open's error text.
std::expected<db::Connection, CommandError> open_rw_for_command(const std::string& path, const Clock& clock);
std::expected<db::Connection, CommandError> open_ro_for_command(const std::string& path);

// "{command}: {error text}" for a failed writer, query or loader.
CommandError work_error(std::string_view command, const WriteError& error);
CommandError work_error(std::string_view command, const LoaderError& error);

}  // namespace qm::commands
