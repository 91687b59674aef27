// JSON that comes from outside the program (a page call, a batch line, an HTTP body): parsed without
// exceptions, with integer literals beyond 64 bits kept as written, and a depth test that never recurses.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "core/json.h"

namespace qm {

// The value of the text, or a discarded value when it is not JSON. An integer literal outside both 64-bit
// ranges, which nlohmann would turn into the nearest double, is kept as its own text (out_of_range_integer),
// so that an integer argument can be refused for its value. Never throws; parses any depth without
// recursion.
Json parse_json(std::string_view text);

// The literal of an integer that parse_json found beyond 64 bits ("-9223372036854775809"), or nothing.
std::optional<std::string_view> out_of_range_integer(const Json& value);

// Any JSON number as a double, an integer literal beyond 64 bits included; nothing for other values.
std::optional<double> json_number(const Json& value);

// Whether arrays and objects nest more than `limit` levels in the value (a scalar has none). Walks without
// recursion and stops as soon as the limit is passed.
bool nests_deeper_than(const Json& value, size_t limit);

}  // namespace qm
