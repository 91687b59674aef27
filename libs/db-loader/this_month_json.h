// The this_month command's answer: the month checklist as JSON, money rounded to cents at output.
#pragma once

#include "core/json.h"
#include "engine/this_month_view.h"

namespace qm {

// The document of the view: six keys, flags as 0/1, `completed` as a boolean, non-finite money as null.
// Never fails.
Json this_month_json(const ThisMonthView& view);

}  // namespace qm
