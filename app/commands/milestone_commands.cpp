/*
 * Turns the JSON arguments of the milestone calls into typed records, hands them to the database
 * writers and wraps the outcome as the command's answer. The three writing commands do their work
 * inside on_read_write, so a body is judged only once there is a connection. Create and update
 * share one reader of the body; create then adds its own demand for a label and a month.
 */
#include "app/commands/milestone_commands.h"

#include "app/commands/body_fields.h"
#include "app/commands/body_presence.h"
#include "app/commands/command_steps.h"
#include "db-loader/listed_rows.h"
#include "db-writer/one_time/milestone_edits.h"

namespace qm::commands {
namespace {

// For update_milestone a null clears a nullable column.
MilestoneUpdate read_milestone_fields(const Json& body) {
  MilestoneUpdate f;
  f.label = body_text(body, "label");
  f.planned_month = body_text(body, "planned_month");
  f.planned_date = body_clearable_text(body, "planned_date");
  f.sandbox_session_id = body_clearable_int(body, "sandbox_session_id");
  f.emoji = body_clearable_text(body, "emoji");
  f.notes = body_clearable_text(body, "notes");
  return f;
}

// Only the value of each clearable field is taken, so for a new milestone null and absent both end
// as NULL. An empty label counts as given.
std::expected<NewMilestone, CommandError> new_milestone_of(const Json& body) {
  MilestoneUpdate f = read_milestone_fields(body);
  if (!f.label) return std::unexpected(command_error_from_str("label required"));
  if (!f.planned_month) return std::unexpected(command_error_from_str("planned_month required"));
  // The values are matched to the members by position, so this order has to follow NewMilestone.
  return NewMilestone{
      std::move(*f.label),        std::move(*f.planned_month), std::move(f.planned_date.value),
      f.sandbox_session_id.value, std::move(f.emoji.value),    std::move(f.notes.value)};
}

}  // namespace

CommandResult create_milestone_command(const Context& context, const CallArgs& args) {
  const Json& body = args.json("body");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    auto milestone = new_milestone_of(body);
    if (!milestone) return std::unexpected(std::move(milestone.error()));
    // The month's text is checked by the writer, so that refusal carries the command's name:
    // "create_milestone: invalid: bad month: 2030-6".
    return record_answer("create_milestone", insert_milestone(conn, *milestone));
  });
}

CommandResult update_milestone_command(const Context& context, const CallArgs& args) {
  const int64_t milestone_id = args.integer("milestoneId");
  const Json& body = args.json("body");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    return record_answer("update_milestone",
                         update_milestone(conn, milestone_id, read_milestone_fields(body)));
  });
}

CommandResult delete_milestone_command(const Context& context, const CallArgs& args) {
  const int64_t milestone_id = args.integer("milestoneId");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    // Deleting an id that is already gone is an error, not a silent success.
    return null_answer("delete_milestone", delete_milestone(conn, milestone_id));
  });
}

CommandResult list_milestones_command(const Context& context, const CallArgs& /*args*/) {
  return list_rows_command(context, "list_milestones", read_listed_milestones);
}

}  // namespace qm::commands
