/*
 * Answers the card account commands: each takes its typed arguments, runs a database function on
 * the connection it is handed, and gives back JSON or an error tagged with the command's name.
 * Commands whose body carries amounts check them against a rule table before the write call. The
 * body readers then turn fields into optionals and switches, which travel in one request struct.
 */
#include "app/commands/card_commands.h"

#include "app/commands/body_fields.h"
#include "app/commands/body_presence.h"
#include "app/commands/command_steps.h"
#include "app/commands/value_checks.h"
#include "db-writer/accounts/ccpif_setup.h"
#include "db-writer/accounts/payment_bills.h"
#include "db-writer/accounts/payment_modes.h"
#include "db-writer/accounts/statement_window.h"
#include "db-writer/bills/bill_edits.h"

namespace qm::commands {
namespace {

// The two window amounts go by the signed money rule, unlike the fixed amount below, so the tables
// stay separate.
constexpr FieldRule kStatementRules[] = {{"m1_amount", ValueRule::kSignedMoney},
                                         {"m2_amount", ValueRule::kSignedMoney}};
constexpr FieldRule kModeRules[] = {{"fixed_amount", ValueRule::kMoney}};

// An empty optional becomes an explicit null, so the key stays in the answer. The test is on the
// optional and not on the number inside, so an amount of 0 is answered as 0.
Json optional_json(const std::optional<double>& value) {
  return value ? Json(*value) : Json(nullptr);
}
Json optional_json(const std::optional<int64_t>& value) {
  return value ? Json(*value) : Json(nullptr);
}

}  // namespace

CommandResult ccpif_setup_command(const Context& context, const CallArgs& args) {
  // Taken before a connection is asked for, so a key or kind that does not match the command's
  // table row throws without touching the database.
  const int64_t account_id = args.integer("accountId");
  // The body argument is required, but nothing in it changes what the set-up does.
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    auto bill_id = ccpif_setup(conn, context.clock, account_id);
    if (!bill_id) return std::unexpected(work_error("ccpif_setup", bill_id.error()));
    // The set-up yields one id but the answer carries a list: id 7 comes out as "bill_ids": [7].
    return Json{{"bill_ids", Json::array({*bill_id})}, {"message", ccpif_created_message()}};
  });
}

CommandResult toggle_bill_lock_command(const Context& context, const CallArgs& args) {
  const int64_t bill_id = args.integer("billId");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    auto locked = toggle_bill_lock(conn, bill_id);
    // Asks whether the call failed, not whether the bill is locked; the lock state is *locked, and
    // false there is a normal answer.
    if (!locked) return std::unexpected(work_error("toggle_bill_lock", locked.error()));
    return Json{{"bill_id", bill_id}, {"is_locked", *locked}};
  });
}

CommandResult set_statement_window_command(const Context& context, const CallArgs& args) {
  const int64_t account_id = args.integer("accountId");
  // This refers into args and the lambda captures it by reference, so neither may be kept beyond
  // this call.
  const Json& body = args.json("body");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    // Comes before set_statement_window so that a refused amount ends the command with nothing
    // written by it.
    if (auto refused = refused_values("set_statement_window", body, kStatementRules))
      return std::unexpected(*refused);
    // An amount left out becomes an empty optional, not 0: {"paid_this_month": true, "m1_amount":
    // 250} gives true, 250.0 and empty.
    const StatementWindowRequest request{body_switch(body, "paid_this_month"), body_number(body, "m1_amount"),
                                         body_number(body, "m2_amount")};
    auto written = set_statement_window(conn, context.clock, account_id, request);
    if (!written) return std::unexpected(work_error("set_statement_window", written.error()));
    Json entries = Json::array();
    for (const StatementEntry& entry : written->entries) {
      entries.push_back(Json{{"month", entry.month}, {"amount", optional_json(entry.amount)}});
    }
    // completed repeats the switch from the request, while bill_id and entries come from what the
    // write call returned.
    return Json{{"account_id", account_id},
                {"bill_id", written->bill_id},
                {"completed", request.paid_this_month},
                {"entries", std::move(entries)}};
  });
}

CommandResult get_statement_window_command(const Context& context, const CallArgs& args) {
  const int64_t account_id = args.integer("accountId");
  return on_read_only(context, [&](db::Connection& conn) -> CommandResult {
    auto window = get_statement_window(conn, context.clock, account_id);
    if (!window) return std::unexpected(work_error("get_statement_window", window.error()));
    // bill_id may be empty here, unlike in the answer to the set command; it then reads as null
    // and is not an error.
    return Json{{"bill_id", optional_json(window->bill_id)},
                {"paid_this_month", window->paid_this_month},
                {"m1_amount", optional_json(window->m1_amount)},
                {"m2_amount", optional_json(window->m2_amount)}};
  });
}

CommandResult cc_set_mode_command(const Context& context, const CallArgs& args) {
  const int64_t account_id = args.integer("accountId");
  const Json& body = args.json("body");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    auto mode = body_text(body, "mode");
    // Checked before the amount, so a body wrong in both is told about the mode. Any text passes,
    // the empty one included. require_text would word this differently, as "mode required".
    if (!mode) return std::unexpected(command_error_from_str("cc_set_mode: mode is required"));
    if (auto refused = refused_values("cc_set_mode", body, kModeRules)) return std::unexpected(*refused);
    // The string is moved out of mode, so mode must not be read after this. A confirmation sent as
    // 1 or "true" counts as not given.
    const PaymentModeChange change{std::move(*mode), body_number(body, "fixed_amount"),
                                   body_switch(body, "confirm_wipe_schedule")};
    return record_answer("cc_set_mode", set_payment_mode(conn, context.clock, account_id, change));
  });
}

}  // namespace qm::commands
