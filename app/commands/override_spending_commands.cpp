/*
 * Handles the commands on one bill's monthly overrides and spending entries. Each command reads
 * its ids and body from the call arguments first, then hands a lambda to on_read_write or
 * list_rows_command, which supplies the connection. Inside it, the creating commands check the
 * body before calling the database writer, and record_answer or null_answer turns the writer's
 * result into the command's answer under the command's name.
 */
#include "app/commands/override_spending_commands.h"

#include "app/commands/body_fields.h"
#include "app/commands/command_steps.h"
#include "app/commands/value_checks.h"
#include "db-loader/listed_rows.h"
#include "db-writer/bills/bill_item_deletes.h"
#include "db-writer/bills/monthly_overrides.h"
#include "db-writer/bills/spending_entries.h"

namespace qm::commands {

CommandResult upsert_bill_override_command(const Context& context, const CallArgs& args) {
  const int64_t bill_id = args.integer("billId");
  const int64_t month_number = args.integer("monthNumber");
  // A reference into args, which the lambda below captures by reference in turn, so args must
  // outlive the call.
  const Json& body = args.json("body");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    // The body comes before the writer's month-number check.
    auto amount = require_number(body, "amount");
    // Passed on without the command name, so the caller sees just "amount required".
    if (!amount) return std::unexpected(std::move(amount.error()));
    if (auto refused = refused_values("upsert_bill_override", body, kSignedAmountRules))
      return std::unexpected(*refused);
    // The amount may be dereferenced here because the check above has returned on failure. Notes
    // that are not text are stored as NULL, which also clears a note from an earlier upsert.
    return record_answer("upsert_bill_override", upsert_monthly_override(conn, bill_id, month_number, *amount,
                                                                         body_text(body, "notes")));
  });
}

CommandResult delete_bill_override_command(const Context& context, const CallArgs& args) {
  const int64_t bill_id = args.integer("billId");
  const int64_t month_number = args.integer("monthNumber");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    // Deleting an override that does not exist still answers null, so the call can be repeated.
    return null_answer("delete_bill_override", delete_monthly_override(conn, bill_id, month_number));
  });
}

// An unknown bill gives an empty list, not an error.
CommandResult list_overrides_command(const Context& context, const CallArgs& args) {
  const int64_t bill_id = args.integer("billId");
  return list_rows_command(context, "list_overrides",
                           [&](db::Connection& conn) { return read_listed_overrides(conn, bill_id); });
}

CommandResult create_spending_command(const Context& context, const CallArgs& args) {
  const int64_t bill_id = args.integer("billId");
  const Json& body = args.json("body");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    // The month is checked for presence before the amount, but its form is judged later, under the
    // command's name. A body with the month "May" and no amount is therefore answered "amount
    // required".
    auto month = require_text(body, "month");
    if (!month) return std::unexpected(std::move(month.error()));
    auto amount = require_number(body, "amount");
    if (!amount) return std::unexpected(std::move(amount.error()));
    if (auto refused = refused_values("create_spending", body, kSignedAmountRules))
      return std::unexpected(*refused);
    return record_answer("create_spending",
                         insert_spending_entry(conn, bill_id, *month, *amount, body_text(body, "label")));
  });
}

CommandResult delete_spending_command(const Context& context, const CallArgs& args) {
  const int64_t bill_id = args.integer("billId");
  const int64_t entry_id = args.integer("entryId");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    // Both ids are passed so that an entry is removed only through its own bill; a mismatch
    // deletes nothing and still answers null.
    return null_answer("delete_spending", delete_spending_entry(conn, bill_id, entry_id));
  });
}

CommandResult list_spending_command(const Context& context, const CallArgs& args) {
  // The month is compared as the exact text it is given.
  const int64_t bill_id = args.integer("billId");
  const std::string& month = args.text("month");
  // Entries are stored under the first day of their month, so "2026-05-01" finds those of May
  // while "2026-05" finds none.
  return list_rows_command(context, "list_spending",
                           [&](db::Connection& conn) { return read_listed_spending(conn, bill_id, month); });
}

}  // namespace qm::commands
