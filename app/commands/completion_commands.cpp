/*
 * Checks the month, opens the database read-write and has the writer store or delete one
 * completion row. Both commands prepare through the same helper and go on only if it succeeds, so
 * they fail alike until the writer is called. From there the event type, the event id and the
 * month together say which row is meant.
 */
#include "app/commands/completion_commands.h"

#include "app/commands/month_args.h"
#include "db-writer/user_state/completions.h"

namespace qm::commands {

std::expected<std::string, CommandError> completion_month_arg(const Clock& clock,
                                                              const std::optional<std::string>& month) {
  if (!month) return date_text(first_of_this_month(clock));
  auto date = parse_month_date(*month);
  if (!date) return std::unexpected(command_error("bad month: " + date.error()));
  // A full date counts for its month: a mark stored under another day would match no month's checklist.
  return date_text(first_of_month(*date));
}

namespace {

// What both marks share: the path, the month (checked before the open) and the read-write connection.
struct MarkCall {
  std::string month;
  db::Connection conn;
};

std::expected<MarkCall, CommandError> start_mark(const Context& context, const CallArgs& args) {
  auto path = command_db_path(context);
  if (!path) return std::unexpected(std::move(path.error()));
  auto month = completion_month_arg(context.clock, args.optional_text("month"));
  if (!month) return std::unexpected(std::move(month.error()));
  // Opened last, so a bad month is answered even when the database file cannot be opened.
  auto conn = open_rw_for_command(*path, context.clock);
  if (!conn) return std::unexpected(std::move(conn.error()));
  return MarkCall{std::move(*month), std::move(*conn)};
}

}  // namespace

CommandResult mark_complete_command(const Context& context, const CallArgs& args) {
  auto call = start_mark(context, args);
  if (!call) return std::unexpected(std::move(call.error()));
  auto row = insert_completion(call->conn, args.text("eventType"), args.integer("eventId"), call->month);
  // Writer errors get the command's name in front, as in "mark_complete: invalid: Invalid
  // event_type: Bill"; errors from start_mark pass through as they are.
  if (!row) return std::unexpected(work_error("mark_complete", row.error()));
  return std::move(*row);
}

CommandResult mark_incomplete_command(const Context& context, const CallArgs& args) {
  auto call = start_mark(context, args);
  if (!call) return std::unexpected(std::move(call.error()));
  auto done = delete_completion(call->conn, args.text("eventType"), args.integer("eventId"), call->month);
  if (!done) return std::unexpected(work_error("mark_incomplete", done.error()));
  // done is tested for failure only, so removing a mark that was never made answers null too.
  return Json(nullptr);
}

}  // namespace qm::commands
