/*
 * Turns calls about scenarios and scenario switches into writer and reader calls. Arguments are
 * taken from the call first; the body is then read inside a callback that receives the database
 * connection. Creates insist on their required fields and return the first error, while updates
 * pass on optional fields so that the writer can tell a given value from one left out. Checks that
 * need stored rows, such as whether a scenario exists, are left to the writer.
 */
#include "app/commands/scenario_commands.h"

#include "app/commands/body_fields.h"
#include "app/commands/command_steps.h"
#include "db-loader/listed_rows.h"
#include "db-writer/scenarios/scenario_edits.h"

namespace qm::commands {
namespace {

// Reads the target before the month, so a body lacking both is refused for to_scenario_id. The
// other fields are optional.
std::expected<NewScenarioSwitch, CommandError> new_switch_of(const Json& body) {
  NewScenarioSwitch s;
  // A missing source stays empty and is stored as null, the wildcard. A value of the wrong type
  // ends the same way: the text "1" is read as no source, not as scenario 1.
  s.from_scenario_id = body_int(body, "from_scenario_id");
  auto to = require_int(body, "to_scenario_id");
  if (!to) return std::unexpected(std::move(to.error()));
  auto month = require_text(body, "switch_month");
  if (!month) return std::unexpected(std::move(month.error()));
  s.to_scenario_id = *to;
  s.switch_month = std::move(*month);
  s.sandbox_session_id = body_int(body, "sandbox_session_id");
  s.notes = body_text(body, "notes");
  return s;
}

}  // namespace

CommandResult list_scenarios_command(const Context& context, const CallArgs& /*args*/) {
  return list_rows_command(context, "list_scenarios", read_listed_scenarios);
}

CommandResult create_scenario_command(const Context& context, const CallArgs& args) {
  const Json& body = args.json("body");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    auto name = require_text(body, "name");
    if (!name) return std::unexpected(std::move(name.error()));
    NewScenario scenario;
    scenario.name = std::move(*name);
    scenario.description = body_text(body, "description");
    // The integer is passed on as given, so 2 or -1 reaches the writer unchanged. A missing flag,
    // or one that is not an integer such as true or 1.0, becomes 0.
    scenario.is_baseline = body_int(body, "is_baseline").value_or(0);
    return record_answer("create_scenario", create_scenario(conn, scenario));
  });
}

CommandResult update_scenario_command(const Context& context, const CallArgs& args) {
  const int64_t scenario_id = args.integer("scenarioId");
  const Json& body = args.json("body");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    // Fields left empty mean "keep the stored value". A null in the body reads as empty too, so it
    // cannot erase a description; an empty string is a real value.
    ScenarioUpdate update;
    update.name = body_text(body, "name");
    update.description = body_text(body, "description");
    // No default here, unlike in create: 0 would take the baseline flag away from a scenario whose
    // caller merely left the field out.
    update.is_baseline = body_int(body, "is_baseline");
    return record_answer("update_scenario", update_scenario(conn, scenario_id, update));
  });
}

CommandResult delete_scenario_command(const Context& context, const CallArgs& args) {
  const int64_t scenario_id = args.integer("scenarioId");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    return null_answer("delete_scenario", delete_scenario(conn, scenario_id));
  });
}

CommandResult list_switches_command(const Context& context, const CallArgs& args) {
  // Without an id, or with null, the list holds the live switches; with one, that sandbox's
  // switches are added to them.
  const std::optional<int64_t> sandbox_id = args.optional_integer("sandboxId");
  return list_rows_command(context, "list_switches",
                           [&](db::Connection& conn) { return read_listed_switches(conn, sandbox_id); });
}

CommandResult create_scenario_switch_command(const Context& context, const CallArgs& args) {
  const Json& body = args.json("body");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    auto scenario_switch = new_switch_of(body);
    if (!scenario_switch) return std::unexpected(std::move(scenario_switch.error()));
    return record_answer("create_scenario_switch", create_scenario_switch(conn, *scenario_switch));
  });
}

CommandResult update_scenario_switch_command(const Context& context, const CallArgs& args) {
  const int64_t switch_id = args.integer("switchId");
  const Json& body = args.json("body");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    // The body's sandbox_session_id is not read, so an update cannot move a switch to another
    // sandbox. A null from_scenario_id keeps the old source and does not restore the wildcard.
    ScenarioSwitchUpdate update;
    update.from_scenario_id = body_int(body, "from_scenario_id");
    update.to_scenario_id = body_int(body, "to_scenario_id");
    update.switch_month = body_text(body, "switch_month");
    update.notes = body_text(body, "notes");
    return record_answer("update_scenario_switch", update_scenario_switch(conn, switch_id, update));
  });
}

CommandResult delete_scenario_switch_command(const Context& context, const CallArgs& args) {
  const int64_t switch_id = args.integer("switchId");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    return null_answer("delete_scenario_switch", delete_scenario_switch(conn, switch_id));
  });
}

}  // namespace qm::commands
