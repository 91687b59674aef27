/*
 * Builds the error value of a command from its text alone: the code is found by searching the text
 * for fixed phrases, so rewording such a message changes its code.
 */
#include "app/commands/command_error.h"

namespace qm::commands {

std::string command_error_code(std::string_view detail) {
  // Order matters: a text holding both markers is a confirmation request first.
  if (detail.find("confirm_required") != std::string_view::npos) return "confirm_required";
  if (detail.find("below the cards' combined minimum payments") != std::string_view::npos) {
    return "budget_below_minimum";
  }
  return "error";
}

CommandError command_error(std::string text) {
  // Derived while text still holds its characters, since the next line moves them into detail.
  std::string code = command_error_code(text);
  return CommandError{std::move(code), std::move(text)};
}

CommandError command_error_from_str(std::string_view text) {
  return command_error(std::string(text));
}

Json serialize_command_error(const CommandError& error) {
  return error.to_json();
}

}  // namespace qm::commands
