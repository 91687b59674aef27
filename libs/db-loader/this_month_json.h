// The this_month command's answer: the month checklist as JSON text, money rounded to cents at output.
#pragma once

#include <string>

#include "core/json_writer.h"
#include "engine/this_month_view.h"

namespace qm {

// The document of the view: six keys, every object's keys in ascending byte order, flags as 0/1,
// `completed` as a boolean, non-finite money as null. Never fails.
std::string this_month_json(const ThisMonthView& view);

// The same document as the writer's next value, for an answer written straight into its envelope.
void write_this_month_json(JsonWriter& out, const ThisMonthView& view);

}  // namespace qm
