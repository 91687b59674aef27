// Income scenarios, the baseline flag the plan loader needs, and the scheduled switches between scenarios.
#pragma once

#include "app/commands/command_frame.h"

namespace qm::commands {

CommandResult list_scenarios_command(const Context& context, const CallArgs& args);
CommandResult create_scenario_command(const Context& context, const CallArgs& args);
CommandResult update_scenario_command(const Context& context, const CallArgs& args);
CommandResult delete_scenario_command(const Context& context, const CallArgs& args);
CommandResult list_switches_command(const Context& context, const CallArgs& args);
CommandResult create_scenario_switch_command(const Context& context, const CallArgs& args);
CommandResult update_scenario_switch_command(const Context& context, const CallArgs& args);
CommandResult delete_scenario_switch_command(const Context& context, const CallArgs& args);

}  // namespace qm::commands
