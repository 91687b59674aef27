// The income streams and bills that a sandbox adds to the plan: create, update, delete and list.
#pragma once

#include "app/commands/command_frame.h"

namespace qm::commands {

CommandResult create_sandbox_stream_command(const Context& context, const CallArgs& args);
CommandResult update_sandbox_stream_command(const Context& context, const CallArgs& args);
CommandResult delete_sandbox_stream_command(const Context& context, const CallArgs& args);
CommandResult list_sandbox_streams_command(const Context& context, const CallArgs& args);
CommandResult create_sandbox_bill_command(const Context& context, const CallArgs& args);
CommandResult update_sandbox_bill_command(const Context& context, const CallArgs& args);
CommandResult delete_sandbox_bill_command(const Context& context, const CallArgs& args);
CommandResult list_sandbox_bills_command(const Context& context, const CallArgs& args);

}  // namespace qm::commands
