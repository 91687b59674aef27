// A new sandbox with a copy of another's amount changes, income streams and bills. One-time items, switches
// and milestones are not copied; the source is left as it was.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>

#include "core/errors.h"
#include "db-loader/connection.h"
#include "db-writer/base/record_reader.h"

namespace qm {

// In its own transaction: looks the source up, makes the new session (is_archived 0) from the label, notes
// and colour, copies the source's rows, and answers the new session's record. A copied change that names
// one of the source's own streams or bills is pointed at that row's copy, so that the copy projects as its
// source does and outlives it; a change of a live item keeps its item.
WriteResult<RecordObject> duplicate_sandbox_session(db::Connection& conn, int64_t source_id,
                                                    const std::string& label,
                                                    const std::optional<std::string>& notes,
                                                    const std::optional<std::string>& color);

}  // namespace qm
