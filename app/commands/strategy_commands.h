// The debt strategy's commands: a preview that always rolls back, an application that keeps the schedule
// and stores the strategy, the clear, and the stored strategy read back.
#pragma once

#include "app/commands/command_frame.h"

namespace qm::commands {

CommandResult strategy_preview_command(const Context& context, const CallArgs& args);
CommandResult strategy_apply_command(const Context& context, const CallArgs& args);
CommandResult strategy_clear_command(const Context& context, const CallArgs& args);
CommandResult get_strategy_config_command(const Context& context, const CallArgs& args);

}  // namespace qm::commands
