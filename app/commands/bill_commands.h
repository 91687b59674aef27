// The live bills of the plan: create_bill, update_bill, delete_bill, and list_bills with what each card or
// credit-line payment bill pays at its account's current balance.
#pragma once

#include "app/commands/command_frame.h"

namespace qm::commands {

CommandResult create_bill_command(const Context& context, const CallArgs& args);
CommandResult update_bill_command(const Context& context, const CallArgs& args);
CommandResult delete_bill_command(const Context& context, const CallArgs& args);
CommandResult list_bills_command(const Context& context, const CallArgs& args);

}  // namespace qm::commands
