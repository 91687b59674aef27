/*
 * Lists the commands with their bodies and the arguments each one takes, and finds a row by name.
 * The small helpers below each fix one argument kind, so a row reads as a list of keys in the
 * order they are taken. ArgList copies those definitions into three fixed slots and counts them,
 * and iterating it covers only the filled ones. The whole table is a compile-time constant, so
 * command_table() and find_command_row() only hand out views of it and need no set-up. The bodies
 * are also listed by name in command_bodies.cpp, which has to be edited separately.
 */
#include "app/commands/command_table.h"

#include "app/commands/account_commands.h"
#include "app/commands/bill_commands.h"
#include "app/commands/bill_schedule_commands.h"
#include "app/commands/card_commands.h"
#include "app/commands/chart_commands.h"
#include "app/commands/completion_commands.h"
#include "app/commands/income_commands.h"
#include "app/commands/milestone_commands.h"
#include "app/commands/one_time_commands.h"
#include "app/commands/override_spending_commands.h"
#include "app/commands/projection_commands.h"
#include "app/commands/sandbox_commands.h"
#include "app/commands/sandbox_item_commands.h"
#include "app/commands/sandbox_stop_commands.h"
#include "app/commands/scenario_commands.h"
#include "app/commands/settings_commands.h"
#include "app/commands/strategy_commands.h"

namespace qm::commands {
namespace {

// Used for the structured argument of a command, which has the key "body" in every row but
// "project", where it is "req". Where a row also takes ids, this argument comes last:
// "update_bill" takes billId and then body.
constexpr ArgDef json(std::string_view key) {
  return {key, ArgKind::kJson};
}
// Used for ids and for monthNumber. Several of them can stand in one row, and then the order
// matters as well as the key: "update_sandbox_stream" fills slot 0 with sandboxId, slot 1 with
// streamId and slot 2 with body, which uses all three slots of an ArgList. A fourth argument in a
// row would index past the array while the constant is being evaluated, so it stops the build
// instead of failing at run time.
constexpr ArgDef integer(std::string_view key) {
  return {key, ArgKind::kInteger};
}
// The kind belongs to the row, not to the key: "month" is plain text for "list_spending" but
// optional text for "this_month", "mark_complete" and "mark_incomplete". Changing one row
// therefore leaves the others as they are.
constexpr ArgDef text(std::string_view key) {
  return {key, ArgKind::kText};
}
// An optional argument still takes up a slot and counts in ArgList::size(), so "this_month" has
// size 1. That differs from a row with {}, such as "list_bills", which has size 0 and whose
// begin() equals end().
constexpr ArgDef optional_text(std::string_view key) {
  return {key, ArgKind::kOptionalText};
}
// Used for sandboxId in "list_switches" and the three one-time lists; the rows that act on a
// sandbox itself, such as "delete_sandbox", declare the same key with integer() instead. Keep the
// two apart when adding a row, because both compile equally well.
constexpr ArgDef optional_integer(std::string_view key) {
  return {key, ArgKind::kOptionalInteger};
}

// Every command the page can call: its name, its body, and its arguments in the order they are taken.
constexpr CommandRow kCommands[] = {
    {"project", &project_command, {json("req")}},
    {"this_month", &this_month_command, {optional_text("month")}},
    {"mark_complete",
     &mark_complete_command,
     {text("eventType"), integer("eventId"), optional_text("month")}},
    {"mark_incomplete",
     &mark_incomplete_command,
     {text("eventType"), integer("eventId"), optional_text("month")}},
    {"get_settings", &get_settings_command, {}},
    {"update_settings", &update_settings_command, {json("body")}},
    {"create_bill", &create_bill_command, {json("body")}},
    {"update_bill", &update_bill_command, {integer("billId"), json("body")}},
    {"delete_bill", &delete_bill_command, {integer("billId")}},
    {"list_bills", &list_bills_command, {}},
    {"create_bill_schedule", &create_bill_schedule_command, {json("body")}},
    {"update_bill_schedule", &update_bill_schedule_command, {integer("entryId"), json("body")}},
    {"delete_bill_schedule", &delete_bill_schedule_command, {integer("entryId")}},
    {"get_all_bill_schedules", &get_all_bill_schedules_command, {}},
    {"set_month_override", &set_month_override_command, {json("body")}},
    {"upsert_bill_override",
     &upsert_bill_override_command,
     {integer("billId"), integer("monthNumber"), json("body")}},
    {"delete_bill_override", &delete_bill_override_command, {integer("billId"), integer("monthNumber")}},
    {"list_overrides", &list_overrides_command, {integer("billId")}},
    {"create_spending", &create_spending_command, {integer("billId"), json("body")}},
    {"delete_spending", &delete_spending_command, {integer("billId"), integer("entryId")}},
    {"list_spending", &list_spending_command, {integer("billId"), text("month")}},
    {"create_income_stream", &create_income_stream_command, {json("body")}},
    {"update_income_stream", &update_income_stream_command, {integer("streamId"), json("body")}},
    {"delete_income_stream", &delete_income_stream_command, {integer("streamId")}},
    {"list_income_streams", &list_income_streams_command, {}},
    {"list_scenario_income_streams", &list_scenario_income_streams_command, {integer("scenarioId")}},
    {"create_income_adjustment", &create_income_adjustment_command, {json("body")}},
    {"update_income_adjustment", &update_income_adjustment_command, {integer("adjId"), json("body")}},
    {"delete_income_adjustment", &delete_income_adjustment_command, {integer("adjId")}},
    {"list_adjustments", &list_adjustments_command, {integer("streamId")}},
    {"create_scenario", &create_scenario_command, {json("body")}},
    {"update_scenario", &update_scenario_command, {integer("scenarioId"), json("body")}},
    {"delete_scenario", &delete_scenario_command, {integer("scenarioId")}},
    {"list_scenarios", &list_scenarios_command, {}},
    {"create_scenario_switch", &create_scenario_switch_command, {json("body")}},
    {"update_scenario_switch", &update_scenario_switch_command, {integer("switchId"), json("body")}},
    {"delete_scenario_switch", &delete_scenario_switch_command, {integer("switchId")}},
    {"list_switches", &list_switches_command, {optional_integer("sandboxId")}},
    {"create_one_time_income", &create_one_time_income_command, {json("body")}},
    {"update_one_time_income", &update_one_time_income_command, {integer("itemId"), json("body")}},
    {"delete_one_time_income", &delete_one_time_income_command, {integer("itemId")}},
    {"list_one_time_income", &list_one_time_income_command, {optional_integer("sandboxId")}},
    {"create_one_time_expense", &create_one_time_expense_command, {json("body")}},
    {"update_one_time_expense", &update_one_time_expense_command, {integer("itemId"), json("body")}},
    {"delete_one_time_expense", &delete_one_time_expense_command, {integer("itemId")}},
    {"list_one_time_expenses", &list_one_time_expenses_command, {optional_integer("sandboxId")}},
    {"create_one_time_transfer", &create_one_time_transfer_command, {json("body")}},
    {"update_one_time_transfer", &update_one_time_transfer_command, {integer("itemId"), json("body")}},
    {"delete_one_time_transfer", &delete_one_time_transfer_command, {integer("itemId")}},
    {"list_one_time_transfers", &list_one_time_transfers_command, {optional_integer("sandboxId")}},
    {"create_chart", &create_chart_command, {json("body")}},
    {"update_chart", &update_chart_command, {integer("chartId"), json("body")}},
    {"delete_chart", &delete_chart_command, {integer("chartId")}},
    {"add_chart_series", &add_chart_series_command, {integer("chartId"), json("body")}},
    {"delete_chart_series", &delete_chart_series_command, {integer("chartId"), integer("seriesId")}},
    {"create_account", &create_account_command, {json("body")}},
    {"update_account", &update_account_command, {integer("accountId"), json("body")}},
    {"delete_account", &delete_account_command, {integer("accountId")}},
    {"update_balance", &update_balance_command, {integer("accountId"), json("body")}},
    {"list_accounts", &list_accounts_command, {}},
    {"ccpif_setup", &ccpif_setup_command, {integer("accountId"), json("body")}},
    {"toggle_bill_lock", &toggle_bill_lock_command, {integer("billId")}},
    {"set_statement_window", &set_statement_window_command, {integer("accountId"), json("body")}},
    {"get_statement_window", &get_statement_window_command, {integer("accountId")}},
    {"cc_set_mode", &cc_set_mode_command, {integer("accountId"), json("body")}},
    {"strategy_preview", &strategy_preview_command, {json("body")}},
    {"strategy_apply", &strategy_apply_command, {json("body")}},
    {"strategy_clear", &strategy_clear_command, {}},
    {"get_strategy_config", &get_strategy_config_command, {}},
    {"create_sandbox", &create_sandbox_command, {json("body")}},
    {"update_sandbox", &update_sandbox_command, {integer("sandboxId"), json("body")}},
    {"delete_sandbox", &delete_sandbox_command, {integer("sandboxId")}},
    {"duplicate_sandbox", &duplicate_sandbox_command, {integer("sandboxId"), json("body")}},
    {"list_sandboxes", &list_sandboxes_command, {}},
    {"create_sandbox_stream", &create_sandbox_stream_command, {integer("sandboxId"), json("body")}},
    {"update_sandbox_stream",
     &update_sandbox_stream_command,
     {integer("sandboxId"), integer("streamId"), json("body")}},
    {"delete_sandbox_stream", &delete_sandbox_stream_command, {integer("sandboxId"), integer("streamId")}},
    {"list_sandbox_streams", &list_sandbox_streams_command, {integer("sandboxId")}},
    {"create_sandbox_cutoff", &create_sandbox_cutoff_command, {integer("sandboxId"), json("body")}},
    {"delete_sandbox_cutoff", &delete_sandbox_cutoff_command, {integer("sandboxId"), integer("streamId")}},
    {"list_sandbox_cutoffs", &list_sandbox_cutoffs_command, {integer("sandboxId")}},
    {"create_sandbox_bill_stop", &create_sandbox_bill_stop_command, {integer("sandboxId"), json("body")}},
    {"delete_sandbox_bill_stop",
     &delete_sandbox_bill_stop_command,
     {integer("sandboxId"), integer("billId")}},
    {"list_sandbox_bill_stops", &list_sandbox_bill_stops_command, {integer("sandboxId")}},
    {"create_sandbox_bill", &create_sandbox_bill_command, {integer("sandboxId"), json("body")}},
    {"update_sandbox_bill",
     &update_sandbox_bill_command,
     {integer("sandboxId"), integer("billId"), json("body")}},
    {"delete_sandbox_bill", &delete_sandbox_bill_command, {integer("sandboxId"), integer("billId")}},
    {"list_sandbox_bills", &list_sandbox_bills_command, {integer("sandboxId")}},
    {"create_milestone", &create_milestone_command, {json("body")}},
    {"update_milestone", &update_milestone_command, {integer("milestoneId"), json("body")}},
    {"delete_milestone", &delete_milestone_command, {integer("milestoneId")}},
    {"list_milestones", &list_milestones_command, {}},
};

}  // namespace

// The span covers the array in place, with its length taken from the array type, so a new row
// shows up here without any other edit. The rows have static storage and are constant: the span
// may be kept, and nobody can change a row through it.
std::span<const CommandRow> command_table() {
  return kCommands;
}

// Scans from the front and returns the first match, so a second row with the same name would never
// be found. Looking up "this_month" passes over "project" and returns the second row, which
// carries both the body to run and its single optional argument. Unlike find_command_body, which
// returns only the function, this gives the whole row, so a caller can get at the argument list
// too.
const CommandRow* find_command_row(std::string_view name) {
  // Byte-for-byte: same length, same bytes, case distinct, no trimming.
  for (const CommandRow& row : kCommands) {
    // The loop variable has to stay a reference: its address is then that of the element in
    // kCommands, which outlives the call. With a copy, the returned pointer would dangle as soon
    // as the function ended.
    if (row.name == name) return &row;
  }
  // Null means that no row has this name, which includes the empty name; callers must check for it
  // before reading body or args.
  return nullptr;
}

}  // namespace qm::commands
