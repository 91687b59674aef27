/*
 * Answers the calls that stop a live income stream or bill inside one sandbox, and those that
 * remove or list such stops. Each function takes its ids from the call arguments, then hands a
 * callback to a shared frame that supplies the database connection. The create calls check their
 * body first and reach the writer only with both fields present. Streams and bills follow the same
 * path and differ in their body keys, argument names and the writer or reader they call.
 */
#include "app/commands/sandbox_stop_commands.h"

#include "app/commands/body_fields.h"
#include "app/commands/command_steps.h"
#include "db-loader/listed_rows.h"
#include "db-writer/sandboxes/sandbox_stops.h"

namespace qm::commands {
namespace {

// One shape for both kinds of stop: item_id is a stream or a bill depending on the key the caller
// asked for. The month is the text as sent; its form is not checked here.
struct StopBody {
  int64_t item_id = 0;
  std::string month;
};

// The item's id, then the month; the first that is missing ends the reading with its text.
std::expected<StopBody, CommandError> read_stop_body(const Json& body, std::string_view item_key,
                                                     std::string_view month_key) {
  // With an empty body the error is about the item, because the month has not been looked at yet.
  auto item = require_int(body, item_key);
  if (!item) return std::unexpected(std::move(item.error()));
  auto month = require_text(body, month_key);
  if (!month) return std::unexpected(std::move(month.error()));
  return StopBody{*item, std::move(*month)};
}

}  // namespace

CommandResult create_sandbox_cutoff_command(const Context& context, const CallArgs& args) {
  const int64_t sandbox_id = args.integer("sandboxId");
  const Json& body = args.json("body");
  // The callback captures locals by reference, so it has to run before this function returns.
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    auto stop = read_stop_body(body, "income_stream_id", "cutoff_month");
    // Leaving here hands the body's error back as the result before the writer has been called.
    if (!stop) return std::unexpected(std::move(stop.error()));
    return record_answer("create_sandbox_cutoff",
                         set_sandbox_cutoff(conn, sandbox_id, stop->month, stop->item_id));
  });
}

CommandResult delete_sandbox_cutoff_command(const Context& context, const CallArgs& args) {
  const int64_t sandbox_id = args.integer("sandboxId");
  const int64_t stream_id = args.integer("streamId");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    // The cutoff is found by sandbox and stream, so a caller needs no id of the cutoff itself.
    return null_answer("delete_sandbox_cutoff", delete_sandbox_cutoff(conn, sandbox_id, stream_id));
  });
}

CommandResult list_sandbox_cutoffs_command(const Context& context, const CallArgs& args) {
  const int64_t sandbox_id = args.integer("sandboxId");
  return list_rows_command(context, "list_sandbox_cutoffs", [&](db::Connection& conn) {
    return read_listed_sandbox_cutoffs(conn, sandbox_id);
  });
}

CommandResult create_sandbox_bill_stop_command(const Context& context, const CallArgs& args) {
  const int64_t sandbox_id = args.integer("sandboxId");
  const Json& body = args.json("body");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    // Same reading as for a cutoff, with the bill's keys; swapping the two keys would look for the
    // month under the item's name.
    auto stop = read_stop_body(body, "bill_id", "stop_month");
    if (!stop) return std::unexpected(std::move(stop.error()));
    return record_answer("create_sandbox_bill_stop",
                         set_sandbox_bill_stop(conn, sandbox_id, stop->month, stop->item_id));
  });
}

CommandResult delete_sandbox_bill_stop_command(const Context& context, const CallArgs& args) {
  const int64_t sandbox_id = args.integer("sandboxId");
  const int64_t bill_id = args.integer("billId");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    return null_answer("delete_sandbox_bill_stop", delete_sandbox_bill_stop(conn, sandbox_id, bill_id));
  });
}

CommandResult list_sandbox_bill_stops_command(const Context& context, const CallArgs& args) {
  const int64_t sandbox_id = args.integer("sandboxId");
  return list_rows_command(context, "list_sandbox_bill_stops", [&](db::Connection& conn) {
    return read_listed_sandbox_bill_stops(conn, sandbox_id);
  });
}

}  // namespace qm::commands
