// Completion marks of the month checklist: one event_completions row per item kind, item id and month text.
#pragma once

#include <cstdint>
#include <expected>
#include <string_view>

#include "core/errors.h"
#include "db-loader/connection.h"
#include "db-writer/base/record_reader.h"

namespace qm {

// Accepts exactly "bill", "income", "one_time_income", "one_time_expense" and "one_time_transfer";
// anything else is Invalid "Invalid event_type: {}".
WriteResult<void> check_event_type(std::string_view event_type);

// Marks the item done for the month text (stored as given) in its own transaction and answers the row,
// the first one when it was marked before: keys completed_at, event_id, event_type, id, month.
WriteResult<RecordObject> insert_completion(db::Connection& conn, std::string_view event_type,
                                            int64_t event_id, std::string_view month);

// Removes the mark in its own transaction; a mark that does not exist is no error.
WriteResult<void> delete_completion(db::Connection& conn, std::string_view event_type, int64_t event_id,
                                    std::string_view month);

}  // namespace qm
