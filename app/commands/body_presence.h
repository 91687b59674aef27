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

// A nullable column's field: null clears the column, a value of the kind sets it, and an absent field, like
// one of another kind, keeps what is stored.
Clearable<std::string> body_clearable_text(const Json& body, std::string_view key);
Clearable<double> body_clearable_number(const Json& body, std::string_view key);
Clearable<int64_t> body_clearable_int(const Json& body, std::string_view key);

// An end month: absent keeps it, a text sets it, and any other value, null included, clears it.
Clearable<std::string> body_end_month(const Json& body);

// True only for the value true; a missing key, 1, "true" and every other value are false.
bool body_switch(const Json& body, std::string_view key);

}  // namespace qm::commands
