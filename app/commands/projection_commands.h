// The two read-only projection commands: project (the ProjectionDocument over a span of months) and
// this_month (one month's checklist view). Both read through loaders that open and close the file.
#pragma once

#include "app/commands/command_frame.h"

namespace qm::commands {

CommandResult project_command(const Context& context, const CallArgs& args);
CommandResult this_month_command(const Context& context, const CallArgs& args);

}  // namespace qm::commands
