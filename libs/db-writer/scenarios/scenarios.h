// Reading a scenario and a scenario switch back by id, for the answers of the scenario writers.
#pragma once

#include <cstdint>
#include <expected>

#include "core/errors.h"
#include "db-loader/connection.h"
#include "db-writer/base/record_reader.h"

namespace qm {

// The scenarios row as its six-key record; any failure is Invalid "scenario {} not found".
WriteResult<RecordObject> get_scenario(db::Connection& conn, int64_t scenario_id);

// The scenario_switches row as its seven-key record, whatever its sandbox; any failure is Invalid
// "scenario_switch {} not found".
WriteResult<RecordObject> get_scenario_switch(db::Connection& conn, int64_t switch_id);

}  // namespace qm
