// The command bridge without the web view: one page message in (the JSON text that the bridge script posts),
// one reply envelope out, or no answer at all for a call that lacks this run's key.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/commands/dispatch.h"
#include "core/json.h"

namespace qm::shell {

// Runs one page call; the program passes the command dispatcher, tests a fake.
using CommandHandler = std::function<commands::Reply(std::string_view name, const Json& args)>;

struct BridgeOutcome {
  std::optional<std::string> reply;  // the envelope to answer with; none: the call gets no answer
  std::string refusal;               // when there is no reply: one line for standard error, without "\n"
};

// message is {"key": K, "cmd": NAME, "args": ARGS}; the call runs only when K equals key. A missing "args"
// reaches the handler as null.
BridgeOutcome handle_page_message(std::string_view message, std::string_view key, const CommandHandler& handler);

// {"ok": value} for an answer; {"err": {"code": ..., "detail": ...}} for a command's error; {"err": "text"} for
// the bridge's own rejection texts. An answer written in its envelope is moved out as it is.
std::string reply_envelope(commands::Reply reply);

}  // namespace qm::shell
