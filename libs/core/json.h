// JSON conventions of the whole system: nlohmann objects (keys in ascending byte order), our own number
// text (whole reals keep ".0", shortest round-trip digits, non-finite reals as null) and lossy UTF-8.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace qm {

using Json = nlohmann::json;

// Serialises compactly with the system's number forms; invalid UTF-8 in strings becomes U+FFFD. Never throws.
std::string dump_json(const Json& value);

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

}  // namespace qm
