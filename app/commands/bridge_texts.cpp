/*
 * Builds the texts that turn a command call down, by joining fixed wording with the caller's
 * names. The functions ending in _reason make just the closing part, meant as the last argument of
 * invalid_args_text.
 */
#include "app/commands/bridge_texts.h"

#include "core/text.h"

namespace qm::commands {
namespace {

// Joins the pieces of a fixed text.
std::string cat(std::initializer_list<std::string_view> parts) {
  std::string out;
  // The list holds views, so a temporary string among the pieces must live until cat returns; one
  // made within the calling expression does.
  for (std::string_view p : parts) out.append(p);
  return out;
}

}  // namespace

std::string command_not_found_text(std::string_view name) {
  return cat({"Command ", quoted_prefix(name), " not found"});
}

std::string invalid_args_text(std::string_view key, std::string_view command, std::string_view reason) {
  return cat({"invalid args `", key, "` for command `", command, "`: ", reason});
}

std::string missing_key_reason(std::string_view command, std::string_view key) {
  return cat({"command ", command, " missing required key ", key});
}

std::string bytes_payload_reason(std::string_view command, std::string_view key) {
  return cat(
      {"command ", command, " expected a value for key ", key, " but the IPC call used a bytes payload"});
}

std::string invalid_type_reason(std::string_view found, std::string_view expected) {
  return cat({"invalid type: ", found, ", expected ", expected});
}

std::string invalid_value_reason(std::string_view found, std::string_view expected) {
  return cat({"invalid value: ", found, ", expected ", expected});
}

// The limit itself is still allowed: with 128, the text "nested more than 128 levels deep" answers
// 129 levels or more.
std::string too_deep_reason(size_t limit) {
  return "nested more than " + std::to_string(limit) + " levels deep";
}

}  // namespace qm::commands
