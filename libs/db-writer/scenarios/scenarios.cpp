/*
 * Reads one scenarios or scenario_switches row by id through record_by_id, using a field list, a
 * FROM clause and the name that appears in the error message.
 */
#include "db-writer/scenarios/scenarios.h"

#include <array>

#include "db-writer/base/refusals.h"

namespace qm {

namespace {

// The order and types here describe the columns to be read, and a column added to the record needs
// an entry here.
constexpr std::array<RecordField, 6> kScenarioFields{{
    {"id", FieldType::kInteger},
    {"name", FieldType::kText},
    {"description", FieldType::kText, true},
    {"is_baseline", FieldType::kInteger},
    {"created_at", FieldType::kText},
    {"updated_at", FieldType::kText},
}};

// The trailing true marks a column that may be NULL, such as from_scenario_id in a wildcard
// switch.
constexpr std::array<RecordField, 7> kScenarioSwitchFields{{
    {"id", FieldType::kInteger},
    {"from_scenario_id", FieldType::kInteger, true},
    {"to_scenario_id", FieldType::kInteger},
    {"switch_month", FieldType::kText},
    {"sandbox_session_id", FieldType::kInteger, true},
    {"notes", FieldType::kText, true},
    {"created_at", FieldType::kText},
}};

}  // namespace

WriteResult<RecordObject> get_scenario(db::Connection& conn, int64_t scenario_id) {
  return record_by_id(conn, kScenarioFields, "FROM scenarios WHERE id = ?1", "scenario", scenario_id);
}

WriteResult<RecordObject> get_scenario_switch(db::Connection& conn, int64_t switch_id) {
  return record_by_id(conn, kScenarioSwitchFields, "FROM scenario_switches WHERE id = ?1", "scenario_switch",
                      switch_id);
}

}  // namespace qm
