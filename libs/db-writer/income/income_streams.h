// Live income streams: the frequency check, insert_income_stream, and get_income_stream, the stream's typed
// read-back by id.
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

// The input of insert_income_stream; months in any form normalize_month accepts.
struct NewIncomeStream {
  int64_t scenario_id = 0;
  std::string label;
  double amount = 0.0;  // dollars, no sign or range check
  std::string frequency;
  std::string start_month;
  std::optional<std::string> end_month;
  std::optional<int64_t> deposit_account_id;
  std::optional<std::string> notes;
};

// Nothing for one of the seven income frequencies, byte for byte, else Invalid
// "frequency must be one of [...]".
WriteResult<void> check_income_frequency(std::string_view frequency);

// Checks the frequency and both months (before the database), then in its own transaction requires the
// scenario, writes the stream live (no raise, no raise month) and answers its record.
WriteResult<RecordObject> insert_income_stream(db::Connection& conn, const NewIncomeStream& stream);

// The ten-key record of a stream of any sandbox; every failure is Invalid "income_stream {} not found".
WriteResult<RecordObject> get_income_stream(db::Connection& conn, int64_t stream_id);

}  // namespace qm
