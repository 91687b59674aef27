// Two readings of a body field beyond its kind: whether the key is there at all (the three-way fields, where
// a null clears a column) and the switch, which only the JSON literal true turns on.
#pragma once

#include <string_view>

#include "core/json.h"

namespace qm::commands {

// Whether the body is an object holding the key, whatever its value (null included).
bool body_has_key(const Json& body, std::string_view key);

// True only for the value true; a missing key, 1, "true" and every other value are false.
bool body_switch(const Json& body, std::string_view key);

}  // namespace qm::commands
