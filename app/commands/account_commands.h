// The household's accounts: create_account (with a card's or credit line's payment bill), update_account,
// delete_account, update_balance (with its history row) and list_accounts.
#pragma once

#include "app/commands/command_frame.h"

namespace qm::commands {

CommandResult create_account_command(const Context& context, const CallArgs& args);
CommandResult update_account_command(const Context& context, const CallArgs& args);
CommandResult delete_account_command(const Context& context, const CallArgs& args);
CommandResult update_balance_command(const Context& context, const CallArgs& args);
CommandResult list_accounts_command(const Context& context, const CallArgs& args);

}  // namespace qm::commands
