// A sandbox's stops of live income streams (cutoffs) and bills: create, delete by the stopped item's id,
// and list.
#pragma once

#include "app/commands/command_frame.h"

namespace qm::commands {

CommandResult create_sandbox_cutoff_command(const Context& context, const CallArgs& args);
CommandResult delete_sandbox_cutoff_command(const Context& context, const CallArgs& args);
CommandResult list_sandbox_cutoffs_command(const Context& context, const CallArgs& args);
CommandResult create_sandbox_bill_stop_command(const Context& context, const CallArgs& args);
CommandResult delete_sandbox_bill_stop_command(const Context& context, const CallArgs& args);
CommandResult list_sandbox_bill_stops_command(const Context& context, const CallArgs& args);

}  // namespace qm::commands
