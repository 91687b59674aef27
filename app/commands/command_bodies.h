// The command bodies that are built, by name. A command of the table without a body here is unknown to
// the dispatcher ("Command {} not found").
#pragma once

#include <span>
#include <string_view>

#include "app/commands/command_frame.h"

namespace qm::commands {

struct CommandEntry {
  std::string_view name;
  CommandBody body;
};

// The built bodies, in no particular order.
std::span<const CommandEntry> command_bodies();

// The body of the name, or null.
CommandBody find_command_body(std::string_view name);

}  // namespace qm::commands
