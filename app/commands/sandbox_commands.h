// The sandboxes themselves: create, change (archiving included), delete, copy, and the list of those not
// archived.
#pragma once

#include "app/commands/command_frame.h"

namespace qm::commands {

CommandResult create_sandbox_command(const Context& context, const CallArgs& args);
CommandResult update_sandbox_command(const Context& context, const CallArgs& args);
CommandResult delete_sandbox_command(const Context& context, const CallArgs& args);
CommandResult duplicate_sandbox_command(const Context& context, const CallArgs& args);
CommandResult list_sandboxes_command(const Context& context, const CallArgs& args);

}  // namespace qm::commands
