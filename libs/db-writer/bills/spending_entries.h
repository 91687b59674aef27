// Spending entries: money spent against an envelope bill in one month, written once and never changed.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "db-loader/connection.h"
#include "db-writer/base/record_reader.h"

namespace qm {

// Writes an entry for a bill of any sandbox, its month through normalize_month, and answers the six-key
// record. A bad month is refused with "bad month: {}" before the database is touched; the amount is not
// checked.
WriteResult<RecordObject> insert_spending_entry(db::Connection& conn, int64_t bill_id, std::string_view month,
                                                double amount, const std::optional<std::string>& label);

}  // namespace qm
