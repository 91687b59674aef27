// Stands in for the dispatcher until the command frame lands: every name is unknown.
#include "app/commands/dispatch.h"
#include "core/format.h"

namespace qm::commands {

Reply dispatch_command(const Context&, std::string_view name, const Json&) {
  Reply reply;
  reply.kind = Reply::Kind::kRejected;
  reply.rejection = qm::format("Command {} not found", name);
  return reply;
}

std::vector<std::string> command_names() { return {}; }

}  // namespace qm::commands
