// One-time income, expenses and transfers: create, update, delete and list for each kind, all three kinds on
// one implementation that the kind's descriptor drives.
#pragma once

#include "app/commands/command_frame.h"

namespace qm::commands {

CommandResult create_one_time_income_command(const Context& context, const CallArgs& args);
CommandResult update_one_time_income_command(const Context& context, const CallArgs& args);
CommandResult delete_one_time_income_command(const Context& context, const CallArgs& args);
CommandResult list_one_time_income_command(const Context& context, const CallArgs& args);
CommandResult create_one_time_expense_command(const Context& context, const CallArgs& args);
CommandResult update_one_time_expense_command(const Context& context, const CallArgs& args);
CommandResult delete_one_time_expense_command(const Context& context, const CallArgs& args);
CommandResult list_one_time_expenses_command(const Context& context, const CallArgs& args);
CommandResult create_one_time_transfer_command(const Context& context, const CallArgs& args);
CommandResult update_one_time_transfer_command(const Context& context, const CallArgs& args);
CommandResult delete_one_time_transfer_command(const Context& context, const CallArgs& args);
CommandResult list_one_time_transfers_command(const Context& context, const CallArgs& args);

}  // namespace qm::commands
