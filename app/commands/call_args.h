// The arguments of one page call: the five argument kinds, how one key is read by its kind (with the
// bridge's reasons for a refusal), and the typed values a command body takes them from.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/json.h"

namespace qm::commands {

enum class ArgKind {
  kJson,             // any JSON value, null included; absent is missing
  kInteger,          // a JSON integer in the signed 64-bit range
  kText,             // a JSON string
  kOptionalText,     // a JSON string, or none when absent or null
  kOptionalInteger,  // a JSON integer in the signed 64-bit range, or none when absent or null
};

// How deep arrays and objects may nest in a JSON argument: far beyond any request the page makes, far below
// the depth at which a copy of the value (which recurses once per level) would exhaust the stack.
constexpr size_t kMaxArgDepth = 128;

struct ArgDef {
  std::string_view key;  // the camelCase key of the arguments object
  ArgKind kind;
};

using ArgValue = std::variant<Json, int64_t, std::string, std::optional<std::string>, std::optional<int64_t>>;

// How the found value is named in a type mismatch: "null", "boolean `true`", "integer `5`",
// "floating point `5.0`", "string \"x\"", "sequence", "map".
std::string describe_json_value(const Json& value);

// Reads one argument. args is the call's JSON value, or null when the call carried raw bytes. The error is
// the reason text that the bridge puts into its "invalid args" rejection.
std::expected<ArgValue, std::string> read_arg(const Json* args, std::string_view command, const ArgDef& row);

// The values a command was called with, by key, in the order they were taken.
class CallArgs {
 public:
  void add(std::string_view key, ArgValue value) { values_.emplace_back(key, std::move(value)); }

  const Json& json(std::string_view key) const { return std::get<Json>(find(key)); }
  int64_t integer(std::string_view key) const { return std::get<int64_t>(find(key)); }
  const std::string& text(std::string_view key) const { return std::get<std::string>(find(key)); }
  const std::optional<std::string>& optional_text(std::string_view key) const {
    return std::get<std::optional<std::string>>(find(key));
  }
  std::optional<int64_t> optional_integer(std::string_view key) const {
    return std::get<std::optional<int64_t>>(find(key));
  }

 private:
  // A key the command's table row does not name is a programming error; dispatch catches what this throws.
  const ArgValue& find(std::string_view key) const;
  std::vector<std::pair<std::string_view, ArgValue>> values_;
};

}  // namespace qm::commands
