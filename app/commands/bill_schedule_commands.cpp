/*
 * Turns the JSON bodies of the schedule commands into typed entries and hands them to the database
 * writers. Each writing command does its checks and its write inside one on_read_write callback
 * and returns at the first failure, so the order of the checks decides which message the caller
 * sees. Required fields are checked before the shared value rules, and the writer runs last.
 */
#include "app/commands/bill_schedule_commands.h"

#include "app/commands/body_fields.h"
#include "app/commands/command_steps.h"
#include "app/commands/value_checks.h"
#include "core/json_input.h"
#include "db-loader/listed_rows.h"
#include "db-writer/bills/bill_schedule.h"
#include "db-writer/bills/bill_schedule_edits.h"

namespace qm::commands {
namespace {

// The page reads one_month of an entry record as a boolean; the listed rows keep the stored 0 or 1.
CommandResult entry_answer(std::string_view command, WriteResult<RecordObject>&& written) {
  // Only a written record is changed; an error passes through untouched for record_answer to
  // report.
  if (written) {
    const Json& flag = (*written)["one_month"];
    (*written)["one_month"] = flag.is_number_integer() && flag.get<int64_t>() != 0;
  }
  return record_answer(command, std::move(written));
}

// amount of create_bill_schedule: a number, or null for a terminator; absent and other kinds are refused.
std::expected<std::optional<double>, CommandError> schedule_amount(const Json& body) {
  if (!body.is_object() || !body.contains("amount")) {
    return std::unexpected(command_error_from_str("amount required (null = terminator)"));
  }
  // The lookup is on a const value, where asking for a missing key is not allowed, so the contains
  // check above has to come first.
  const Json& amount = body["amount"];
  // An empty optional is a success here and means a terminator.
  if (amount.is_null()) return std::optional<double>();
  const std::optional<double> number = json_number(amount);
  if (!number) return std::unexpected(command_error_from_str("amount must be a number or null"));
  return number;
}

}  // namespace

CommandResult create_bill_schedule_command(const Context& context, const CallArgs& args) {
  const Json& body = args.json("body");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    auto amount = schedule_amount(body);
    // This tests for an error, not for a missing number: a null amount passes, and *amount is then
    // an empty optional.
    if (!amount) return std::unexpected(std::move(amount.error()));
    auto bill_id = require_int(body, "bill_id");
    if (!bill_id) return std::unexpected(std::move(bill_id.error()));
    auto month = require_text(body, "effective_month");
    if (!month) return std::unexpected(std::move(month.error()));
    // Runs after the required fields, so a missing field is reported before a malformed month.
    if (auto refused = refused_values("create_bill_schedule", body, kSignedAmountRules))
      return std::unexpected(*refused);
    const NewBillScheduleEntry entry{*bill_id, std::move(*month), *amount, body_text(body, "label")};
    return entry_answer("create_bill_schedule", add_bill_schedule_entry(conn, entry));
  });
}

CommandResult update_bill_schedule_command(const Context& context, const CallArgs& args) {
  const int64_t entry_id = args.integer("entryId");
  const Json& body = args.json("body");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    if (auto refused = refused_values("update_bill_schedule", body, kSignedAmountRules))
      return std::unexpected(*refused);
    // No field is required. A null amount reads as not given, so unlike in create it does not ask
    // for a terminator.
    const BillScheduleEntryUpdate update{body_number(body, "amount"), body_text(body, "label"),
                                         body_text(body, "effective_month")};
    return entry_answer("update_bill_schedule", update_bill_schedule_entry(conn, entry_id, update));
  });
}

CommandResult delete_bill_schedule_command(const Context& context, const CallArgs& args) {
  const int64_t entry_id = args.integer("entryId");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    // An id that matches no bill entry is answered with null as well, not with an error.
    return null_answer("delete_bill_schedule", delete_bill_schedule_entry(conn, entry_id));
  });
}

CommandResult get_all_bill_schedules_command(const Context& context, const CallArgs& /*args*/) {
  return list_rows_command(context, "get_all_bill_schedules", read_listed_bill_schedules);
}

CommandResult set_month_override_command(const Context& context, const CallArgs& args) {
  const Json& body = args.json("body");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    auto bill_id = require_int(body, "bill_id");
    if (!bill_id) return std::unexpected(std::move(bill_id.error()));
    auto month = require_text(body, "effective_month");
    if (!month) return std::unexpected(std::move(month.error()));
    auto amount = body_number(body, "amount");
    // Null is refused like a missing amount, since a one-month entry cannot be a terminator. The
    // check comes after bill_id and effective_month, whereas create looks at the amount first.
    if (!amount) return std::unexpected(command_error_from_str("amount must be a number"));
    if (auto refused = refused_values("set_month_override", body, kSignedAmountRules))
      return std::unexpected(*refused);
    const OneMonthAmount entry{*bill_id, std::move(*month), *amount, body_text(body, "label")};
    return entry_answer("set_month_override", set_one_month_amount(conn, entry));
  });
}

}  // namespace qm::commands
