// Readings of a body field beyond its kind: whether the key is there at all, a nullable column's field (where
// a null clears the column) and the switch, which only the JSON literal true turns on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/json.h"
#include "db-writer/base/clearable.h"

namespace qm::commands {

// Whether the body is an object holding the key, whatever its value (null included).
bool body_has_key(const Json& body, std::string_view key);

// What a present value of another kind than the field's does to a nullable column. Most fields read it as
// absent and keep what is stored; an end month and a card's payment account read it as a clear.
enum class OtherKind { kKeeps, kClears };

// A nullable column's field, the one reading of "present, cleared or absent": a value of the kind sets the
// column, null clears it, an absent field keeps it, and a value of another kind does as `other` says.
Clearable<std::string> body_clearable_text(const Json& body, std::string_view key,
                                           OtherKind other = OtherKind::kKeeps);
Clearable<double> body_clearable_number(const Json& body, std::string_view key,
                                        OtherKind other = OtherKind::kKeeps);
Clearable<int64_t> body_clearable_int(const Json& body, std::string_view key, OtherKind other = OtherKind::kKeeps);

// True only for the value true; a missing key, 1, "true" and every other value are false.
bool body_switch(const Json& body, std::string_view key);

}  // namespace qm::commands
