// JSON conventions of the whole system: nlohmann objects (keys in ascending byte order), our own number
// text (whole reals keep ".0", shortest round-trip digits, non-finite reals as null) and lossy UTF-8.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace qm {

using Json = nlohmann::json;

// The JSON object of one database row: a key per result column name, keys in ascending byte order.
using RecordObject = Json;

class JsonWriter;

// Serialises compactly with the system's number forms; invalid UTF-8 in strings becomes U+FFFD. Never throws.
std::string dump_json(const Json& value);

// The same text written as the writer's next value, so that a tree can sit inside a streamed document.
void write_json(JsonWriter& out, const Json& value);

// The JSON text of a real: shortest digits that read back to the same double, ".0" on whole values,
// exponent form when |x| >= 1e16 or 0 < |x| < 1e-5 ("1e16", "1.5e-7"), "-0.0" for negative zero; "null"
// when not finite.
std::string json_real_text(double value);

// The real as the amount-change error writes it: shortest round-trip digits with at least one digit after
// the point ("150.0"), exponent form when |x| >= 1e16 or 0 < |x| < 1e-4 ("1e16", "5e-5"); "inf", "-inf"
// and "NaN" when not finite.
std::string debug_real_text(double value);

// The bytes with each invalid UTF-8 sequence replaced by U+FFFD.
std::string lossy_utf8(std::string_view bytes);

// Whether the bytes are valid UTF-8.
bool is_valid_utf8(std::string_view bytes);

// The value as a signed 64-bit integer when it is a JSON integer in that range (the parser keeps an
// integer above it as unsigned); reals, "1e2" included, and every other type give nothing.
inline std::optional<int64_t> json_int64(const Json& value) {
  if (value.is_number_unsigned()) {
    auto u = value.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return static_cast<int64_t>(u);
  }
  if (value.is_number_integer()) return value.get<int64_t>();
  return std::nullopt;
}

}  // namespace qm
