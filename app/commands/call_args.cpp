/*
 * Turns the JSON arguments of a call into typed values, one table row at a time. read_arg finds
 * the row's key, settles an absent one by whether the kind is optional, then checks the value by
 * kind; a refusal comes back as reason text and not as an exception. CallArgs holds accepted
 * values, and its typed getters expect the variant alternative that the row's kind produces.
 */
#include "app/commands/call_args.h"

#include <stdexcept>

#include "app/commands/bridge_texts.h"
#include "core/json_input.h"
#include "core/text.h"

namespace qm::commands {
namespace {

constexpr std::string_view kExpectedInteger = "i64";
constexpr std::string_view kExpectedText = "a string";

// A JSON integer in the signed 64-bit range; the reason text otherwise.
std::expected<int64_t, std::string> read_integer(const Json& value) {
  // Tried first because the parser stores non-negative integers as unsigned: 5 is unsigned too,
  // and must not reach the range error below.
  if (auto n = json_int64(value)) return *n;
  // An integer outside the signed range, kept as unsigned or as its literal: a value error, not a type error.
  if (value.is_number_unsigned() || out_of_range_integer(value)) {
    return std::unexpected(invalid_value_reason(describe_json_value(value), kExpectedInteger));
  }
  return std::unexpected(invalid_type_reason(describe_json_value(value), kExpectedInteger));
}

std::expected<std::string, std::string> read_text(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  return std::unexpected(invalid_type_reason(describe_json_value(value), kExpectedText));
}

bool is_optional(ArgKind kind) {
  return kind == ArgKind::kOptionalText || kind == ArgKind::kOptionalInteger;
}

// The empty optional must have the kind's own type, since std::get throws on any other
// alternative. Call it for the two optional kinds only.
ArgValue none_of(ArgKind kind) {
  if (kind == ArgKind::kOptionalText) return std::optional<std::string>();
  return std::optional<int64_t>();
}

}  // namespace

std::string describe_json_value(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded:
      return "null";
    case Json::value_t::boolean:
      return value.get<bool>() ? "boolean `true`" : "boolean `false`";
    case Json::value_t::number_integer:
      return "integer `" + std::to_string(value.get<int64_t>()) + "`";
    case Json::value_t::number_unsigned:
      return "integer `" + std::to_string(value.get<uint64_t>()) + "`";
    case Json::value_t::number_float:
      return "floating point `" + json_real_text(value.get<double>()) + "`";
    case Json::value_t::string:
      return "string " + dump_json(Json(quoted_prefix(value.get<std::string>())));
    case Json::value_t::array:
      return "sequence";
    case Json::value_t::object:
      return "map";
    case Json::value_t::binary:
      // An integer beyond 64 bits is held as a binary value with its literal, so
      // 18446744073709551616 is named by its digits and not as bytes.
      if (auto literal = out_of_range_integer(value)) return "integer `" + quoted_prefix(*literal) + "`";
      return "byte array";
  }
  return "null";
}

std::expected<ArgValue, std::string> read_arg(const Json* args, std::string_view command, const ArgDef& row) {
  if (args == nullptr) {
    if (is_optional(row.kind)) return none_of(row.kind);
    return std::unexpected(bytes_payload_reason(command, row.key));
  }
  // Arguments that are not an object leave this null, so [1, 2] is treated like an object without
  // the key.
  const Json* value = nullptr;
  if (args->is_object()) {
    auto it = args->find(row.key);
    if (it != args->end()) value = &*it;
  }
  // Absent is not the same as null: a null value goes on to the switch, where each kind decides
  // about it.
  if (value == nullptr) {
    if (is_optional(row.kind)) return none_of(row.kind);
    return std::unexpected(missing_key_reason(command, row.key));
  }
  switch (row.kind) {
    case ArgKind::kJson:
      // Refused before it is copied: copying a value recurses once per level.
      if (nests_deeper_than(*value, kMaxArgDepth)) return std::unexpected(too_deep_reason(kMaxArgDepth));
      return *value;
    case ArgKind::kInteger: {
      auto n = read_integer(*value);
      if (!n) return std::unexpected(std::move(n.error()));
      return *n;
    }
    case ArgKind::kText: {
      auto s = read_text(*value);
      if (!s) return std::unexpected(std::move(s.error()));
      return std::move(*s);
    }
    case ArgKind::kOptionalText: {
      if (value->is_null()) return std::optional<std::string>();
      auto s = read_text(*value);
      if (!s) return std::unexpected(std::move(s.error()));
      // Wrapped so that the variant holds the optional alternative which optional_text asks for,
      // not the plain string.
      return std::optional<std::string>(std::move(*s));
    }
    case ArgKind::kOptionalInteger: {
      if (value->is_null()) return std::optional<int64_t>();
      auto n = read_integer(*value);
      if (!n) return std::unexpected(std::move(n.error()));
      return std::optional<int64_t>(*n);
    }
  }
  return std::unexpected(missing_key_reason(command, row.key));
}

// Returns the first match, so a key added twice keeps its earlier value. The reference points into
// the vector and may dangle after another add.
const ArgValue& CallArgs::find(std::string_view key) const {
  for (const auto& [k, v] : values_) {
    if (k == key) return v;
  }
  throw std::logic_error("argument " + std::string(key) + " is not in the command's table row");
}

}  // namespace qm::commands
