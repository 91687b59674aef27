// The month arguments of the projection and completion commands.
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "core/clock.h"
#include "core/date.h"

namespace qm::commands {

// The first day of the clock's current local month.
Date first_of_this_month(const Clock& clock);

// A 7-byte text ("2026-03") gets "-01" appended, any other text is read as it is; a full date keeps its
// day. The error is parse_date's reason text.
std::expected<Date, std::string> parse_month_date(std::string_view text);

// The first day of the date's month.
Date first_of_month(Date date);

}  // namespace qm::commands
