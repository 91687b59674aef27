// The rows of one bill: its monthly overrides (upsert_bill_override, delete_bill_override, list_overrides)
// and its spending entries (create_spending, delete_spending, list_spending).
#pragma once

#include "app/commands/command_frame.h"

namespace qm::commands {

CommandResult upsert_bill_override_command(const Context& context, const CallArgs& args);
CommandResult delete_bill_override_command(const Context& context, const CallArgs& args);
CommandResult list_overrides_command(const Context& context, const CallArgs& args);
CommandResult create_spending_command(const Context& context, const CallArgs& args);
CommandResult delete_spending_command(const Context& context, const CallArgs& args);
CommandResult list_spending_command(const Context& context, const CallArgs& args);

}  // namespace qm::commands
