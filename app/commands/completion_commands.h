// The checklist marks: mark_complete adds one month's completion of an item, mark_incomplete removes it.
#pragma once

#include <expected>
#include <optional>
#include <string>

#include "app/commands/command_frame.h"

namespace qm::commands {

// The month text a mark is stored under: the first day of the month argument's month ("YYYY-MM-01"), or of
// the current month when it is none. A bad month is "bad month: {}" around parse_date's reason.
std::expected<std::string, CommandError> completion_month_arg(const Clock& clock,
                                                              const std::optional<std::string>& month);

CommandResult mark_complete_command(const Context& context, const CallArgs& args);
CommandResult mark_incomplete_command(const Context& context, const CallArgs& args);

}  // namespace qm::commands
