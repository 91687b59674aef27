// Reading the named fields of a command's body: integer, number or text. A field that is absent, null or
// of another kind counts as missing; a body that is not an object has no fields.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "app/commands/command_error.h"
#include "core/json.h"

namespace qm::commands {

// A JSON number without fraction or exponent within the signed 64-bit range.
std::optional<int64_t> body_int(const Json& body, std::string_view key);

// Any JSON number, as a double.
std::optional<double> body_number(const Json& body, std::string_view key);

// A JSON string, the empty one included.
std::optional<std::string> body_text(const Json& body, std::string_view key);

// The same, for a required field: missing is "{key} required".
std::expected<int64_t, CommandError> require_int(const Json& body, std::string_view key);
std::expected<double, CommandError> require_number(const Json& body, std::string_view key);
std::expected<std::string, CommandError> require_text(const Json& body, std::string_view key);

}  // namespace qm::commands
