// How credit cards and lines of credit are paid: cc_set_mode, the statement window of a pay-in-full card
// (set_statement_window, get_statement_window), ccpif_setup, and toggle_bill_lock.
#pragma once

#include "app/commands/command_frame.h"

namespace qm::commands {

CommandResult ccpif_setup_command(const Context& context, const CallArgs& args);
CommandResult toggle_bill_lock_command(const Context& context, const CallArgs& args);
CommandResult set_statement_window_command(const Context& context, const CallArgs& args);
CommandResult get_statement_window_command(const Context& context, const CallArgs& args);
CommandResult cc_set_mode_command(const Context& context, const CallArgs& args);

}  // namespace qm::commands
