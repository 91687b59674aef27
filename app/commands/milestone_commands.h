// Milestones, the dated markers drawn on the forecast: create, update, delete and list.
#pragma once

#include "app/commands/command_frame.h"

namespace qm::commands {

CommandResult create_milestone_command(const Context& context, const CallArgs& args);
CommandResult update_milestone_command(const Context& context, const CallArgs& args);
CommandResult delete_milestone_command(const Context& context, const CallArgs& args);
CommandResult list_milestones_command(const Context& context, const CallArgs& args);

}  // namespace qm::commands
