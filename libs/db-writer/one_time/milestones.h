// Reading a milestone back by id, for the answers of the milestone writers.
#pragma once

#include <cstdint>
#include <expected>

#include "core/errors.h"
#include "db-loader/connection.h"
#include "db-writer/base/record_reader.h"

namespace qm {

// The milestones row as its eight-key record, whatever its sandbox, on the connection as it is (inside the
// caller's transaction); any failure is Invalid "milestone {} not found".
WriteResult<RecordObject> get_milestone(db::Connection& conn, int64_t milestone_id);

}  // namespace qm
