// The settings row: get_settings answers it, update_settings changes it.
#pragma once

#include "app/commands/command_frame.h"

namespace qm::commands {

CommandResult get_settings_command(const Context& context, const CallArgs& args);
CommandResult update_settings_command(const Context& context, const CallArgs& args);

}  // namespace qm::commands
