// Monthly overrides: a bill's amount for one calendar month of every year, at most one per bill and month.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>

#include "core/errors.h"
#include "db-loader/connection.h"
#include "db-writer/base/record_reader.h"

namespace qm {

// Writes or replaces the override of a bill's month number (1..12), keeping the row's id, and answers the
// six-key record of the row as stored. Absent notes clear the stored ones.
WriteResult<RecordObject> upsert_monthly_override(db::Connection& conn, int64_t bill_id, int64_t month_number,
                                                  double amount, const std::optional<std::string>& notes);

}  // namespace qm
