// The live income streams of every scenario and the scheduled amount adjustments of those streams.
#pragma once

#include "app/commands/command_frame.h"

namespace qm::commands {

// The body needs scenario_id, label, amount and start_month.
CommandResult create_income_stream_command(const Context& context, const CallArgs& args);
// Keys left out keep their stored values; null clears end_month, deposit_account_id and notes.
CommandResult update_income_stream_command(const Context& context, const CallArgs& args);
// Also deletes the stream's amount changes, those of sandboxes included.
CommandResult delete_income_stream_command(const Context& context, const CallArgs& args);
CommandResult list_income_streams_command(const Context& context, const CallArgs& args);
CommandResult list_scenario_income_streams_command(const Context& context, const CallArgs& args);
CommandResult create_income_adjustment_command(const Context& context, const CallArgs& args);
CommandResult update_income_adjustment_command(const Context& context, const CallArgs& args);
CommandResult delete_income_adjustment_command(const Context& context, const CallArgs& args);
// Lists only changes that set an amount, not percent changes or ends, for the live stream and
// every sandbox.
CommandResult list_adjustments_command(const Context& context, const CallArgs& args);

}  // namespace qm::commands
