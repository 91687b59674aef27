#include "app/commands/dispatch.h"

#include <exception>

#include "app/commands/bridge_texts.h"
#include "app/commands/command_table.h"

namespace qm::commands {
namespace {

Reply rejected(std::string text, bool handled = true) {
  Reply reply;
  reply.kind = Reply::Kind::kRejected;
  reply.rejection = std::move(text);
  reply.handled = handled;
  return reply;
}

Reply failed(CommandError error) {
  Reply reply;
  reply.kind = Reply::Kind::kError;
  reply.error = std::move(error);
  return reply;
}

// args is null for a raw-bytes payload.
Reply run(const Context& context, std::string_view name, const Json* args) {
  const CommandRow* row = find_command_row(name);
  if (row == nullptr) return rejected(command_not_found_text(name), false);

  // The first argument that cannot be read ends the call before anything of the command runs.
  CallArgs call;
  for (const ArgDef& arg : row->args) {
    auto value = read_arg(args, row->name, arg);
    if (!value) return rejected(invalid_args_text(arg.key, row->name, value.error()));
    call.add(arg.key, std::move(*value));
  }

  CommandResult result = row->body(context, call);
  if (!result) return failed(std::move(result.error()));
  Reply reply;
  reply.value = std::move(*result);
  return reply;
}

// The last resort: a fault inside a command becomes that command's error instead of ending the process.
Reply guarded(const Context& context, std::string_view name, const Json* args) {
  try {
    return run(context, name, args);
  } catch (const std::exception& e) {
    return failed(command_error(std::string(name) + ": internal error: " + e.what()));
  } catch (...) {
    return failed(command_error(std::string(name) + ": internal error"));
  }
}

}  // namespace

Reply dispatch_command(const Context& context, std::string_view name, const Json& args) {
  return guarded(context, name, &args);
}

Reply dispatch_command(const Context& context, std::string_view name, const RawBytes& /*args*/) {
  return guarded(context, name, nullptr);
}

std::vector<std::string> command_names() {
  std::vector<std::string> names;
  for (const CommandRow& row : command_table()) names.emplace_back(row.name);
  return names;
}

}  // namespace qm::commands
