// The command bridge's own rejection texts, made in this one place for the window shell and the invoker.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qm::commands {

// "Command {} not found": the answer to a name that matches no command.
std::string command_not_found_text(std::string_view name);

// "invalid args `{}` for command `{}`: {}": the answer to the first argument that cannot be read.
std::string invalid_args_text(std::string_view key, std::string_view command, std::string_view reason);

// Reason for an absent key, or for a required key when the arguments are not a JSON object.
std::string missing_key_reason(std::string_view command, std::string_view key);

// Reason for a required key when the call carried raw bytes instead of a JSON object.
std::string bytes_payload_reason(std::string_view command, std::string_view key);

// Reason for a value of the wrong JSON type ("invalid type: {}, expected {}").
std::string invalid_type_reason(std::string_view found, std::string_view expected);

// Reason for an integer outside the signed 64-bit range ("invalid value: {}, expected {}").
std::string invalid_value_reason(std::string_view found, std::string_view expected);

// Reason for a JSON argument that nests arrays and objects deeper than the limit.
std::string too_deep_reason(size_t limit);

}  // namespace qm::commands
