// The command layer's one entry point: a command name and its JSON arguments in, one Reply out.
// It holds no GTK or WebKit types, so every command runs headless (tests, quillmarsh-cli).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/commands/answer.h"
#include "app/commands/command_error.h"
#include "app/env.h"
#include "core/clock.h"
#include "core/json.h"

namespace qm::commands {

// One answer to one call.
struct Reply {
  enum class Kind {
    kOk,        // value holds the answer (a JSON value or JSON text: dump_json(value) is its text)
    kError,     // error holds the command's CommandError
    kRejected,  // rejection holds the bridge's text ("Command {} not found", "invalid args ...")
  };
  Kind kind = Kind::kOk;
  Answer value;
  CommandError error;
  std::string rejection;

  // False only for a name that matches no command the dispatcher handles.
  bool handled = true;
};

// What a command may ask of the process: the clock and the environment (for db_path).
struct Context {
  const Clock& clock;
  const Env& env;
};

// A call whose arguments arrived as raw bytes (a binary IPC payload) instead of a JSON value.
struct RawBytes {
  std::string bytes;
};

// Runs one command to completion. Never throws, whatever the arguments.
Reply dispatch_command(const Context& context, std::string_view name, const Json& args);
Reply dispatch_command(const Context& context, std::string_view name, const RawBytes& args);

// The names the dispatcher handles, in table order.
std::vector<std::string> command_names();

}  // namespace qm::commands
