// Writing income scenarios and scheduled scenario switches: create, partial update and delete of each, every
// call in a write transaction of its own. The baseline flag is stored as given.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>

#include "core/errors.h"
#include "db-loader/connection.h"
#include "db-writer/base/record_reader.h"

namespace qm {

struct NewScenario {
  std::string name;
  std::optional<std::string> description;
  int64_t is_baseline = 0;
};

// Any flag other than 0 first clears every scenario's flag; answers the new scenario's record.
WriteResult<RecordObject> create_scenario(db::Connection& conn, const NewScenario& scenario);

// An absent value keeps the stored one.
struct ScenarioUpdate {
  std::optional<std::string> name;
  std::optional<std::string> description;
  std::optional<int64_t> is_baseline;
};

// Requires the scenario ("scenario {} not found"); a flag of exactly 1 first clears every flag.
WriteResult<RecordObject> update_scenario(db::Connection& conn, int64_t scenario_id,
                                          const ScenarioUpdate& update);

// Refuses a scenario whose flag is not 0; the schema takes its streams (with their amount changes) and the
// switches into it, and turns switches out of it into switches from any scenario.
WriteResult<void> delete_scenario(db::Connection& conn, int64_t scenario_id);

// A missing from_scenario_id is the wildcard (any scenario); the month in any form normalize_month accepts.
struct NewScenarioSwitch {
  std::optional<int64_t> from_scenario_id;
  int64_t to_scenario_id = 0;
  std::string switch_month;
  std::optional<int64_t> sandbox_session_id;
  std::optional<std::string> notes;
};

// Normalises the month before the database; scenarios and sandbox are left to the foreign keys.
WriteResult<RecordObject> create_scenario_switch(db::Connection& conn,
                                                 const NewScenarioSwitch& scenario_switch);

// An absent value keeps the stored one; the sandbox never changes.
struct ScenarioSwitchUpdate {
  std::optional<int64_t> from_scenario_id;
  std::optional<int64_t> to_scenario_id;
  std::optional<std::string> switch_month;  // any form normalize_month accepts
  std::optional<std::string> notes;
};

// Requires the switch ("scenario_switch {} not found").
WriteResult<RecordObject> update_scenario_switch(db::Connection& conn, int64_t switch_id,
                                                 const ScenarioSwitchUpdate& update);

WriteResult<void> delete_scenario_switch(db::Connection& conn, int64_t switch_id);

}  // namespace qm
