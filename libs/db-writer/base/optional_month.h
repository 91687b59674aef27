// The writers' rule for optional months and dates: absent stays absent, present text goes through
// normalize_month, or must read as a date as the loader reads every stored date.
#pragma once

#include <expected>
#include <optional>
#include <string>

#include "core/errors.h"

namespace qm {

// Absent gives absent; present text gives normalize_month's month text or its "bad month: {}" refusal.
WriteResult<std::optional<std::string>> normalize_opt_month(const std::optional<std::string>& text);

// Absent or a "%Y-%m-%d" date (parse_date) passes, stored as given; any other text is Invalid "bad date: {}".
// A stored text that does not parse would make every later load of the plan fail.
WriteResult<void> check_opt_date(const std::optional<std::string>& text);

}  // namespace qm
