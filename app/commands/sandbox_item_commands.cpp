/*
 * Carries out the create, update, delete and list commands for a sandbox's income streams and
 * bills. A create or update takes its ids and body from the call arguments, then inside
 * on_read_write reads the body into a typed field struct, checks the raw values against a rule
 * table, and only then writes the row and answers with it. That order decides which error a caller
 * sees: an absent required field comes before a refused value, and both come before anything the
 * database refuses. Deletes and lists need no body and go straight to the database call.
 */
#include "app/commands/sandbox_item_commands.h"

#include "app/commands/body_fields.h"
#include "app/commands/command_steps.h"
#include "app/commands/value_checks.h"
#include "db-loader/listed_rows.h"
#include "db-writer/sandboxes/sandbox_items.h"

namespace qm::commands {
namespace {

// What the stream and bill bodies share, read in their order: the first missing required field ends the
// reading with its text, and later fields are not read.
struct ItemBody {
  std::string label;
  double amount = 0.0;
  std::string frequency;
  std::string start_month;
  // Empty means the item has no end month, and the answer then shows end_month as null.
  std::optional<std::string> end_month;
};

// Rules are matched by body key, so they name the JSON fields and not the struct members. Streams
// need their own table because of escalation_rate; the bill commands use the shared
// kSignedAmountRules.
constexpr FieldRule kSandboxStreamRules[] = {{"amount", ValueRule::kSignedMoney},
                                             {"escalation_rate", ValueRule::kRate}};

std::expected<ItemBody, CommandError> read_item_body(const Json& body) {
  ItemBody f;
  auto label = require_text(body, "label");
  if (!label) return std::unexpected(std::move(label.error()));
  f.label = std::move(*label);
  auto amount = require_number(body, "amount");
  if (!amount) return std::unexpected(std::move(amount.error()));
  f.amount = *amount;
  // Text is passed on as it is, even a word the table will refuse. A value that is not text counts
  // as absent, so "frequency": 3 becomes "monthly".
  f.frequency = body_text(body, "frequency").value_or("monthly");
  auto start_month = require_text(body, "start_month");
  if (!start_month) return std::unexpected(std::move(start_month.error()));
  f.start_month = std::move(*start_month);
  // Optional, so an absent or null end month is no error and leaves the field empty.
  f.end_month = body_text(body, "end_month");
  return f;
}

// The struct is filled by position, so the order here must follow the members of
// SandboxStreamFields. An account id must be a JSON integer: 1.0 is read as no account.
std::expected<SandboxStreamFields, CommandError> read_stream_body(const Json& body) {
  auto item = read_item_body(body);
  if (!item) return std::unexpected(std::move(item.error()));
  return SandboxStreamFields{std::move(item->label),
                             item->amount,
                             std::move(item->frequency),
                             std::move(item->start_month),
                             std::move(item->end_month),
                             body_int(body, "deposit_account_id"),
                             body_number(body, "escalation_rate")};
}

// The body's amount is the bill's default_amount.
std::expected<SandboxBillFields, CommandError> read_bill_body(const Json& body) {
  auto item = read_item_body(body);
  if (!item) return std::unexpected(std::move(item.error()));
  return SandboxBillFields{std::move(item->label),     item->amount,
                           std::move(item->frequency), std::move(item->start_month),
                           std::move(item->end_month), body_int(body, "pay_from_account_id"),
                           body_text(body, "category")};
}

}  // namespace

// The callback captures the id and the body by reference, so it has to run before this function
// returns.
CommandResult create_sandbox_stream_command(const Context& context, const CallArgs& args) {
  const int64_t sandbox_id = args.integer("sandboxId");
  const Json& body = args.json("body");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    auto fields = read_stream_body(body);
    if (!fields) return std::unexpected(std::move(fields.error()));
    // Takes the raw body and not the fields just read. The command name is passed along because
    // refusal texts start with it.
    if (auto refused = refused_values("create_sandbox_stream", body, kSandboxStreamRules))
      return std::unexpected(*refused);
    return record_answer("create_sandbox_stream", insert_sandbox_stream(conn, sandbox_id, *fields));
  });
}

// Replaces the whole item instead of patching it: a body with only label, amount and start_month
// sets frequency back to "monthly" and clears end_month, deposit_account_id and escalation_rate.
CommandResult update_sandbox_stream_command(const Context& context, const CallArgs& args) {
  const int64_t sandbox_id = args.integer("sandboxId");
  const int64_t stream_id = args.integer("streamId");
  const Json& body = args.json("body");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    auto fields = read_stream_body(body);
    if (!fields) return std::unexpected(std::move(fields.error()));
    if (auto refused = refused_values("update_sandbox_stream", body, kSandboxStreamRules))
      return std::unexpected(*refused);
    // Both ids go into the write, so a stream outside this sandbox is left as it is and its stored
    // row is answered.
    return record_answer("update_sandbox_stream", save_sandbox_stream(conn, sandbox_id, stream_id, *fields));
  });
}

// Answers null whether or not a row was deleted; an id that is unknown or belongs to the live plan
// is no error.
CommandResult delete_sandbox_stream_command(const Context& context, const CallArgs& args) {
  const int64_t sandbox_id = args.integer("sandboxId");
  const int64_t stream_id = args.integer("streamId");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    return null_answer("delete_sandbox_stream", delete_sandbox_stream(conn, sandbox_id, stream_id));
  });
}

// An unknown sandbox id gives an empty array and not an error.
CommandResult list_sandbox_streams_command(const Context& context, const CallArgs& args) {
  const int64_t sandbox_id = args.integer("sandboxId");
  return list_rows_command(context, "list_sandbox_streams", [&](db::Connection& conn) {
    return read_listed_sandbox_streams(conn, sandbox_id);
  });
}

CommandResult create_sandbox_bill_command(const Context& context, const CallArgs& args) {
  const int64_t sandbox_id = args.integer("sandboxId");
  const Json& body = args.json("body");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    auto fields = read_bill_body(body);
    if (!fields) return std::unexpected(std::move(fields.error()));
    // The bill's body still calls the value "amount", so the rule shared with other commands fits
    // although the column is default_amount.
    if (auto refused = refused_values("create_sandbox_bill", body, kSignedAmountRules))
      return std::unexpected(*refused);
    return record_answer("create_sandbox_bill", insert_sandbox_bill(conn, sandbox_id, *fields));
  });
}

// Follows the same whole-item rule as the stream update: an omitted category or
// pay_from_account_id is stored as null.
CommandResult update_sandbox_bill_command(const Context& context, const CallArgs& args) {
  const int64_t sandbox_id = args.integer("sandboxId");
  const int64_t bill_id = args.integer("billId");
  const Json& body = args.json("body");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    auto fields = read_bill_body(body);
    if (!fields) return std::unexpected(std::move(fields.error()));
    if (auto refused = refused_values("update_sandbox_bill", body, kSignedAmountRules))
      return std::unexpected(*refused);
    return record_answer("update_sandbox_bill", save_sandbox_bill(conn, sandbox_id, bill_id, *fields));
  });
}

CommandResult delete_sandbox_bill_command(const Context& context, const CallArgs& args) {
  const int64_t sandbox_id = args.integer("sandboxId");
  const int64_t bill_id = args.integer("billId");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    return null_answer("delete_sandbox_bill", delete_sandbox_bill(conn, sandbox_id, bill_id));
  });
}

CommandResult list_sandbox_bills_command(const Context& context, const CallArgs& args) {
  const int64_t sandbox_id = args.integer("sandboxId");
  return list_rows_command(context, "list_sandbox_bills",
                           [&](db::Connection& conn) { return read_listed_sandbox_bills(conn, sandbox_id); });
}

}  // namespace qm::commands
