// Chart definitions and their series: create_chart, update_chart, delete_chart, add_chart_series and
// delete_chart_series.
#pragma once

#include "app/commands/command_frame.h"

namespace qm::commands {

CommandResult create_chart_command(const Context& context, const CallArgs& args);
CommandResult update_chart_command(const Context& context, const CallArgs& args);
CommandResult delete_chart_command(const Context& context, const CallArgs& args);
CommandResult add_chart_series_command(const Context& context, const CallArgs& args);
CommandResult delete_chart_series_command(const Context& context, const CallArgs& args);

}  // namespace qm::commands
