/*
 * Creates, changes and deletes scenarios and scenario switches, one public function per operation.
 * Each body runs as a lambda under in_write_transaction, so its checks, flag clearing and write
 * share one transaction on the connection passed to the lambda. Switch months are normalised
 * before that, so a refused month returns without starting a write. Creates and updates answer by
 * reading the stored row back through get_scenario or get_scenario_switch, and the first failed
 * call ends the function with its error.
 */
#include "db-writer/scenarios/scenario_edits.h"

#include <array>

#include "core/date.h"
#include "db-writer/base/optional_month.h"
#include "db-writer/base/refusals.h"
#include "db-writer/base/write_transaction.h"
#include "db-writer/scenarios/scenarios.h"

namespace qm {

namespace {

constexpr std::string_view kSelectScenarioId = "SELECT id FROM scenarios WHERE id = ?1";
constexpr std::string_view kSelectSwitchId = "SELECT id FROM scenario_switches WHERE id = ?1";

// A parameter bound as NULL makes COALESCE pick the column's own value. With only is_baseline
// given as 1, ?1 and ?2 are NULL, so name and description stay and the flag becomes 1. A stored
// description can be replaced here but not set back to NULL.
constexpr std::string_view kUpdateScenario =
    "UPDATE scenarios SET\n"
    "name = COALESCE(?1, name),\n"
    "description = COALESCE(?2, description),\n"
    "is_baseline = COALESCE(?3, is_baseline)\n"
    "WHERE id = ?4";

// NULL means "keep" for from_scenario_id too, so a switch with a definite source cannot be turned
// into a wildcard one by this statement.
constexpr std::string_view kUpdateSwitch =
    "UPDATE scenario_switches SET\n"
    "from_scenario_id = COALESCE(?1, from_scenario_id),\n"
    "to_scenario_id = COALESCE(?2, to_scenario_id),\n"
    "switch_month = COALESCE(?3, switch_month),\n"
    "notes = COALESCE(?4, notes)\n"
    "WHERE id = ?5";

// There is no WHERE clause: the flag of the scenario being written is zeroed as well. Callers must
// therefore run this before the statement that sets the new flag, which it would otherwise wipe.
WriteResult<void> clear_baseline_flags(db::Connection& conn) {
  return done_or_sqlite(conn.execute("UPDATE scenarios SET is_baseline = 0"));
}

}  // namespace

WriteResult<RecordObject> create_scenario(db::Connection& conn, const NewScenario& scenario) {
  return in_write_transaction(conn, [&](db::Connection& c) -> WriteResult<RecordObject> {
    if (scenario.is_baseline != 0) {
      if (auto cleared = clear_baseline_flags(c); !cleared) return std::unexpected(cleared.error());
    }
    const std::array<db::Value, 3> params{scenario.name, nullable(scenario.description),
                                          scenario.is_baseline};
    if (auto inserted = done_or_sqlite(
            c.execute("INSERT INTO scenarios (name, description, is_baseline) VALUES (?1, ?2, ?3)", params));
        !inserted) {
      return std::unexpected(inserted.error());
    }
    // The id has to be read before another insert on this connection replaces it. Reading the row
    // back also brings in created_at and updated_at, which the insert does not supply.
    return get_scenario(c, c.last_insert_rowid());
  });
}

WriteResult<RecordObject> update_scenario(db::Connection& conn, int64_t scenario_id,
                                          const ScenarioUpdate& update) {
  return in_write_transaction(conn, [&](db::Connection& c) -> WriteResult<RecordObject> {
    // An UPDATE that matches no row still succeeds in SQLite, so a missing id has to be caught
    // here. Checking first also means that an unknown id does not clear the other scenarios'
    // flags.
    if (auto parent = check_parent(c, kSelectScenarioId, "scenario", scenario_id); !parent) {
      return std::unexpected(parent.error());
    }
    // An absent flag compares unequal to 1, so neither an absent flag nor a 0 touches the other
    // rows.
    if (update.is_baseline == 1) {
      if (auto cleared = clear_baseline_flags(c); !cleared) return std::unexpected(cleared.error());
    }
    const std::array<db::Value, 4> params{nullable(update.name), nullable(update.description),
                                          nullable(update.is_baseline), scenario_id};
    if (auto updated = done_or_sqlite(c.execute(kUpdateScenario, params)); !updated) {
      return std::unexpected(updated.error());
    }
    return get_scenario(c, scenario_id);
  });
}

WriteResult<void> delete_scenario(db::Connection& conn, int64_t scenario_id) {
  return in_write_transaction(conn, [&](db::Connection& c) -> WriteResult<void> {
    const std::array<db::Value, 1> params{scenario_id};
    auto flag = c.query_int("SELECT is_baseline FROM scenarios WHERE id = ?1", params);
    // Whatever keeps query_int from giving a value is answered as not found.
    if (!flag) return std::unexpected(not_found("scenario", scenario_id));
    if (*flag != 0) {
      return std::unexpected(
          WriteError::invalid("Cannot delete the baseline scenario. Set another as baseline first."));
    }
    return done_or_sqlite(c.execute("DELETE FROM scenarios WHERE id = ?1", params));
  });
}

WriteResult<RecordObject> create_scenario_switch(db::Connection& conn,
                                                 const NewScenarioSwitch& scenario_switch) {
  auto month = normalize_month(scenario_switch.switch_month);
  if (!month) return std::unexpected(month.error());

  return in_write_transaction(conn, [&](db::Connection& c) -> WriteResult<RecordObject> {
    // The order of the values must follow ?1 to ?5 in the statement; the month bound is the
    // normalised text, not the caller's.
    const std::array<db::Value, 5> params{
        nullable(scenario_switch.from_scenario_id), scenario_switch.to_scenario_id, *month,
        nullable(scenario_switch.sandbox_session_id), nullable(scenario_switch.notes)};
    if (auto inserted = done_or_sqlite(
            c.execute("INSERT INTO scenario_switches (from_scenario_id, to_scenario_id, switch_month, "
                      "sandbox_session_id, notes) VALUES (?1, ?2, ?3, ?4, ?5)",
                      params));
        !inserted) {
      return std::unexpected(inserted.error());
    }
    return get_scenario_switch(c, c.last_insert_rowid());
  });
}

WriteResult<RecordObject> update_scenario_switch(db::Connection& conn, int64_t switch_id,
                                                 const ScenarioSwitchUpdate& update) {
  auto month = normalize_opt_month(update.switch_month);
  // An absent month is no error: it stays an empty optional, is bound as NULL below and keeps the
  // stored month.
  if (!month) return std::unexpected(month.error());

  return in_write_transaction(conn, [&](db::Connection& c) -> WriteResult<RecordObject> {
    if (auto parent = check_parent(c, kSelectSwitchId, "scenario_switch", switch_id); !parent) {
      return std::unexpected(parent.error());
    }
    const std::array<db::Value, 5> params{nullable(update.from_scenario_id), nullable(update.to_scenario_id),
                                          nullable(*month), nullable(update.notes), switch_id};
    if (auto updated = done_or_sqlite(c.execute(kUpdateSwitch, params)); !updated) {
      return std::unexpected(updated.error());
    }
    return get_scenario_switch(c, switch_id);
  });
}

WriteResult<void> delete_scenario_switch(db::Connection& conn, int64_t switch_id) {
  return in_write_transaction(conn, [&](db::Connection& c) -> WriteResult<void> {
    // Deleting a missing row would succeed silently in SQLite, so this check is what turns an
    // unknown id into an error.
    if (auto parent = check_parent(c, kSelectSwitchId, "scenario_switch", switch_id); !parent) return parent;
    const std::array<db::Value, 1> params{switch_id};
    return done_or_sqlite(c.execute("DELETE FROM scenario_switches WHERE id = ?1", params));
  });
}

}  // namespace qm
