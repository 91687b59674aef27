// The command layer's one entry point: a command name and its JSON arguments in, one Reply out.
// It holds no GTK or WebKit types, so every command runs headless (tests, quillmarsh-cli).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/clock.h"
#include "core/json.h"
#include "app/env.h"

namespace qm::commands {

// What a command is rejected with: detail is the whole error text; code is "confirm_required",
// "budget_below_minimum" or "error", derived from the text.
struct CommandError {
  std::string code;
  std::string detail;
  Json to_json() const { return Json{{"code", code}, {"detail", detail}}; }
};

// One answer to one call.
struct Reply {
  enum class Kind {
    kOk,        // value holds the answer
    kError,     // error holds the command's CommandError
    kRejected,  // rejection holds the bridge's text ("Command {} not found", "invalid args ...")
  };
  Kind kind = Kind::kOk;
  Json value;
  CommandError error;
  std::string rejection;
};

// What a command may ask of the process: the clock and the environment (for db_path).
struct Context {
  const Clock& clock;
  const Env& env;
};

// Runs one command to completion. Never throws, whatever the arguments.
Reply dispatch_command(const Context& context, std::string_view name, const Json& args);

// The names the dispatcher handles, in table order.
std::vector<std::string> command_names();

}  // namespace qm::commands
