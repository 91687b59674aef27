/*
 * Turns JSON bodies into the writer's structs and runs the writer or reader on a connection that a
 * shared helper supplies. The writing commands do their body work inside the function given to
 * on_read_write, so the database is opened before a body is looked at. A create reads its required
 * fields first, then checks the amounts, then writes; an update has no required fields and starts
 * with the amounts. Month texts, frequencies and ids are handed over as they came, and the writer
 * refuses bad ones.
 */
#include "app/commands/income_commands.h"

#include "app/commands/body_fields.h"
#include "app/commands/body_presence.h"
#include "app/commands/command_steps.h"
#include "app/commands/value_checks.h"
#include "db-loader/listed_rows.h"
#include "db-writer/income/income_adjustments.h"
#include "db-writer/income/income_edits.h"
#include "db-writer/income/income_streams.h"

namespace qm::commands {
namespace {

// Names the body keys whose amounts are checked before a write. The key must match the one the
// body is read with, as the two are tied together by this text alone.
constexpr FieldRule kStreamRules[] = {{"amount", ValueRule::kSignedMoney}};
constexpr FieldRule kAdjustmentRules[] = {{"new_amount", ValueRule::kSignedMoney}};

// The required fields in the order they are answered; frequency falls back to "monthly".
std::expected<NewIncomeStream, CommandError> new_income_stream_of(const Json& body) {
  auto scenario_id = require_int(body, "scenario_id");
  if (!scenario_id) return std::unexpected(std::move(scenario_id.error()));
  auto label = require_text(body, "label");
  if (!label) return std::unexpected(std::move(label.error()));
  auto amount = require_number(body, "amount");
  if (!amount) return std::unexpected(std::move(amount.error()));
  // A value that is not a text counts as absent, so 7 becomes "monthly" too. A text is passed on
  // unchecked: "Monthly" gets as far as the writer and is refused there.
  std::string frequency = body_text(body, "frequency").value_or("monthly");
  auto start_month = require_text(body, "start_month");
  if (!start_month) return std::unexpected(std::move(start_month.error()));
  NewIncomeStream stream;
  stream.scenario_id = *scenario_id;
  stream.label = std::move(*label);
  stream.amount = *amount;
  stream.frequency = std::move(frequency);
  stream.start_month = std::move(*start_month);
  // The optional fields do not fail here: a value of the wrong kind, such as 1.5 for
  // deposit_account_id, is stored as null.
  stream.end_month = body_text(body, "end_month");
  stream.deposit_account_id = body_int(body, "deposit_account_id");
  stream.notes = body_text(body, "notes");
  return stream;
}

// A null clears a nullable column; end_month is cleared by any value that is not a text.
IncomeStreamUpdate income_stream_update_of(const Json& body) {
  // A field left empty in the update keeps its stored value. For label, amount, frequency and
  // start_month null also means keep, since they have no way to be cleared.
  IncomeStreamUpdate update;
  update.label = body_text(body, "label");
  update.amount = body_number(body, "amount");
  update.frequency = body_text(body, "frequency");
  update.start_month = body_text(body, "start_month");
  // So 5 clears end_month, while a 7 for notes or a "2" for deposit_account_id leaves the stored
  // value alone.
  update.end_month = body_clearable_text(body, "end_month", OtherKind::kClears);
  update.deposit_account_id = body_clearable_int(body, "deposit_account_id");
  update.notes = body_clearable_text(body, "notes");
  return update;
}

// Reads in the order stream, month, amount, and the first one missing or of the wrong kind is the
// error answered. label and sandbox_session_id are optional; without a session the adjustment
// belongs to the live stream.
std::expected<NewIncomeAdjustment, CommandError> new_income_adjustment_of(const Json& body) {
  auto stream_id = require_int(body, "income_stream_id");
  if (!stream_id) return std::unexpected(std::move(stream_id.error()));
  auto month = require_text(body, "effective_month");
  if (!month) return std::unexpected(std::move(month.error()));
  auto amount = require_number(body, "new_amount");
  if (!amount) return std::unexpected(std::move(amount.error()));
  NewIncomeAdjustment adjustment;
  adjustment.income_stream_id = *stream_id;
  adjustment.effective_month = std::move(*month);
  adjustment.new_amount = *amount;
  adjustment.label = body_text(body, "label");
  adjustment.sandbox_session_id = body_int(body, "sandbox_session_id");
  return adjustment;
}

}  // namespace

CommandResult create_income_stream_command(const Context& context, const CallArgs& args) {
  // The function below captures body and conn's other inputs by reference, which holds because
  // on_read_write has to run it before it can return the result.
  const Json& body = args.json("body");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    // Required fields come before the amount check, so a body with a refused amount and no
    // start_month answers "start_month required".
    auto stream = new_income_stream_of(body);
    if (!stream) return std::unexpected(std::move(stream.error()));
    if (auto refused = refused_values("create_income_stream", body, kStreamRules))
      return std::unexpected(*refused);
    return record_answer("create_income_stream", insert_income_stream(conn, *stream));
  });
}

CommandResult update_income_stream_command(const Context& context, const CallArgs& args) {
  const int64_t stream_id = args.integer("streamId");
  const Json& body = args.json("body");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    // Runs before the writer sees stream_id, so a refused amount is answered even for a stream
    // that does not exist.
    if (auto refused = refused_values("update_income_stream", body, kStreamRules))
      return std::unexpected(*refused);
    return record_answer("update_income_stream",
                         update_income_stream(conn, stream_id, income_stream_update_of(body)));
  });
}

CommandResult delete_income_stream_command(const Context& context, const CallArgs& args) {
  const int64_t stream_id = args.integer("streamId");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    return null_answer("delete_income_stream", delete_income_stream(conn, stream_id));
  });
}

CommandResult list_income_streams_command(const Context& context, const CallArgs& /*args*/) {
  return list_rows_command(context, "list_income_streams", read_listed_income_streams);
}

CommandResult list_scenario_income_streams_command(const Context& context, const CallArgs& args) {
  // Taken out before the call, so the reader has the one-argument shape that list_rows_command
  // calls with a connection.
  const int64_t scenario_id = args.integer("scenarioId");
  return list_rows_command(context, "list_scenario_income_streams", [&](db::Connection& conn) {
    return read_listed_scenario_streams(conn, scenario_id);
  });
}

CommandResult create_income_adjustment_command(const Context& context, const CallArgs& args) {
  const Json& body = args.json("body");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    auto adjustment = new_income_adjustment_of(body);
    if (!adjustment) return std::unexpected(std::move(adjustment.error()));
    if (auto refused = refused_values("create_income_adjustment", body, kAdjustmentRules))
      return std::unexpected(*refused);
    return record_answer("create_income_adjustment", insert_income_adjustment(conn, *adjustment));
  });
}

CommandResult update_income_adjustment_command(const Context& context, const CallArgs& args) {
  // adjId is the id of a row in amount_changes, which also holds changes of other kinds and of
  // other item types.
  const int64_t change_id = args.integer("adjId");
  const Json& body = args.json("body");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    if (auto refused = refused_values("update_income_adjustment", body, kAdjustmentRules))
      return std::unexpected(*refused);
    // The update carries no stream, kind or session, so a change stays where it belongs. On a
    // percent change new_amount replaces the percentage: 3 becomes 4 and the row stays a percent
    // change.
    IncomeAdjustmentUpdate update;
    update.effective_month = body_text(body, "effective_month");
    update.new_amount = body_number(body, "new_amount");
    // A null removes the label; a null effective_month or new_amount keeps the stored one.
    update.label = body_clearable_text(body, "label");
    return record_answer("update_income_adjustment", update_income_adjustment(conn, change_id, update));
  });
}

CommandResult delete_income_adjustment_command(const Context& context, const CallArgs& args) {
  const int64_t change_id = args.integer("adjId");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    return null_answer("delete_income_adjustment", delete_income_adjustment(conn, change_id));
  });
}

CommandResult list_adjustments_command(const Context& context, const CallArgs& args) {
  const int64_t stream_id = args.integer("streamId");
  return list_rows_command(context, "list_adjustments",
                           [&](db::Connection& conn) { return read_listed_adjustments(conn, stream_id); });
}

}  // namespace qm::commands
