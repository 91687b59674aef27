// The writers' rule for optional months: absent stays absent, present text goes through normalize_month.
#pragma once

#include <expected>
#include <optional>
#include <string>

#include "core/errors.h"

namespace qm {

// Absent gives absent; present text gives normalize_month's month text or its "bad month: {}" refusal.
WriteResult<std::optional<std::string>> normalize_opt_month(const std::optional<std::string>& text);

}  // namespace qm
