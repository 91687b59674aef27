// The user's edits of one bill schedule entry by its id: the partial update and the delete that also takes
// away a terminator the deleted entry leaves with nothing to end.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>

#include "core/errors.h"
#include "db-loader/connection.h"
#include "db-writer/base/record_reader.h"

namespace qm {

// What an update changes; an absent value keeps the stored one.
struct BillScheduleEntryUpdate {
  std::optional<double> amount;  // makes the entry a user 'set'
  std::optional<std::string> label;
  std::optional<std::string> effective_month;  // any form normalize_month accepts
};

// Updates the bill entry of any sandbox in its own transaction and answers its record. An amount leaves a
// 'percent' or 'ends' row wholly untouched. A missing entry is Invalid "bill schedule entry {} not found".
WriteResult<RecordObject> update_bill_schedule_entry(db::Connection& conn, int64_t entry_id,
                                                     const BillScheduleEntryUpdate& update);

// Deletes the bill entry, if there is one, in its own transaction. A live permanent 'set' takes the bill's
// next live terminator with it when, without the entry, no 'set' is left in force for it to end.
WriteResult<void> delete_bill_schedule_entry(db::Connection& conn, int64_t entry_id);

}  // namespace qm
