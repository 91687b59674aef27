// Income adjustments: the 'set' amount changes of an income stream, kept once per stream, month and sandbox.
// insert_income_adjustment writes or updates one; get_income_adjustment reads an income change back under
// the adjustment's older key names.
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

// The input of insert_income_adjustment; the month in any form normalize_month accepts.
struct NewIncomeAdjustment {
  int64_t income_stream_id = 0;
  std::string effective_month;
  double new_amount = 0.0;  // dollars, no sign or range check
  std::optional<std::string> label;
  std::optional<int64_t> sandbox_session_id;  // absent: the live plan
};

// Normalises the month (before the database), then in its own transaction requires the stream, refuses a
// month at which the same sandbox ends the stream, and updates the slot's 'set' change or inserts one;
// answers the record of the row written.
WriteResult<RecordObject> insert_income_adjustment(db::Connection& conn,
                                                   const NewIncomeAdjustment& adjustment);

// The highest-id 'set' change (not a one-month one) of the stream at the month text in that sandbox, NULL
// matching only NULL; none when there is no such row.
db::DbResult<std::optional<int64_t>> find_income_change_id(db::Connection& conn, int64_t stream_id,
                                                           std::string_view month,
                                                           std::optional<int64_t> sandbox_id);

// The seven-key record of an income change whose value is a number; every failure, a bill's change and an
// 'ends' or 'resume' row included, is Invalid "income_adjustment {} not found".
WriteResult<RecordObject> get_income_adjustment(db::Connection& conn, int64_t change_id);

}  // namespace qm
