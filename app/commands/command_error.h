// The error value of every command and the rule that derives its code from its text.
#pragma once

#include <string>
#include <string_view>

#include "core/json.h"

namespace qm::commands {

// What a command is rejected with: detail is the whole error text; code is "confirm_required",
// "budget_below_minimum" or "error", derived from the text.
struct CommandError {
  std::string code;
  std::string detail;
  Json to_json() const { return Json{{"code", code}, {"detail", detail}}; }
  bool operator==(const CommandError&) const = default;
};

// The code of a finished error text: the page reacts to the first two by name.
std::string command_error_code(std::string_view detail);

// A CommandError whose detail is the text unchanged.
CommandError command_error(std::string text);

// The same, for a fixed message of the command layer ("label required", "bad month: ...").
CommandError command_error_from_str(std::string_view text);

// The rejected value the page receives: {"code": ..., "detail": ...}.
Json serialize_command_error(const CommandError& error);

}  // namespace qm::commands
