// The scheduled amount changes of the live bills: create_bill_schedule (from a month on, or a terminator),
// set_month_override (one month only), update_bill_schedule, delete_bill_schedule and
// get_all_bill_schedules.
#pragma once

#include "app/commands/command_frame.h"

namespace qm::commands {

CommandResult create_bill_schedule_command(const Context& context, const CallArgs& args);
CommandResult update_bill_schedule_command(const Context& context, const CallArgs& args);
CommandResult delete_bill_schedule_command(const Context& context, const CallArgs& args);
CommandResult get_all_bill_schedules_command(const Context& context, const CallArgs& args);
CommandResult set_month_override_command(const Context& context, const CallArgs& args);

}  // namespace qm::commands
