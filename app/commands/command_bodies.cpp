#include "app/commands/command_bodies.h"

#include <array>

#include "app/commands/completion_commands.h"
#include "app/commands/projection_commands.h"
#include "app/commands/settings_commands.h"

namespace qm::commands {
namespace {

constexpr std::array kBodies{
    CommandEntry{"project", &project_command},
    CommandEntry{"mark_complete", &mark_complete_command},
    CommandEntry{"mark_incomplete", &mark_incomplete_command},
    CommandEntry{"get_settings", &get_settings_command},
    CommandEntry{"update_settings", &update_settings_command},
};

}  // namespace

std::span<const CommandEntry> command_bodies() { return kBodies; }

CommandBody find_command_body(std::string_view name) {
  for (const CommandEntry& entry : kBodies) {
    if (entry.name == name) return entry.body;
  }
  return nullptr;
}

}  // namespace qm::commands
