/*
 * Pairs each built command's name with the function that runs it, and answers lookups by name. The
 * pairs sit in one constant array: command_bodies() shows the whole array as a view, while
 * find_command_body() scans it and hands back the matching function pointer or null. Nothing is
 * registered or changed at run time, so neither function needs a set-up call or a lock.
 * command_table.cpp keeps its own array of names, bodies and arguments, so an entry added, renamed
 * or removed here is not carried over to that one.
 */
#include "app/commands/command_bodies.h"

#include <array>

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

// The element type and the length are both deduced from the initialisers, so every line has to
// spell out CommandEntry; a bare {"name", &body} would leave nothing to deduce from. The array is
// a compile-time constant, which makes it usable even from code that runs during static
// initialisation. Each address must convert to CommandBody, so a body whose parameters or result
// differ from that signature does not compile. A name typed wrongly or listed twice does compile:
// the text and the function are tied together only by standing on the same line.
constexpr std::array kBodies{
    CommandEntry{"project", &project_command},
    CommandEntry{"this_month", &this_month_command},
    CommandEntry{"mark_complete", &mark_complete_command},
    CommandEntry{"mark_incomplete", &mark_incomplete_command},
    CommandEntry{"get_settings", &get_settings_command},
    CommandEntry{"update_settings", &update_settings_command},
    CommandEntry{"create_bill", &create_bill_command},
    CommandEntry{"update_bill", &update_bill_command},
    CommandEntry{"delete_bill", &delete_bill_command},
    CommandEntry{"list_bills", &list_bills_command},
    CommandEntry{"create_bill_schedule", &create_bill_schedule_command},
    CommandEntry{"update_bill_schedule", &update_bill_schedule_command},
    CommandEntry{"delete_bill_schedule", &delete_bill_schedule_command},
    CommandEntry{"get_all_bill_schedules", &get_all_bill_schedules_command},
    CommandEntry{"set_month_override", &set_month_override_command},
    CommandEntry{"upsert_bill_override", &upsert_bill_override_command},
    CommandEntry{"delete_bill_override", &delete_bill_override_command},
    CommandEntry{"list_overrides", &list_overrides_command},
    CommandEntry{"create_spending", &create_spending_command},
    CommandEntry{"delete_spending", &delete_spending_command},
    CommandEntry{"list_spending", &list_spending_command},
    CommandEntry{"create_account", &create_account_command},
    CommandEntry{"update_account", &update_account_command},
    CommandEntry{"delete_account", &delete_account_command},
    CommandEntry{"update_balance", &update_balance_command},
    CommandEntry{"list_accounts", &list_accounts_command},
    CommandEntry{"ccpif_setup", &ccpif_setup_command},
    CommandEntry{"toggle_bill_lock", &toggle_bill_lock_command},
    CommandEntry{"set_statement_window", &set_statement_window_command},
    CommandEntry{"get_statement_window", &get_statement_window_command},
    CommandEntry{"cc_set_mode", &cc_set_mode_command},
    CommandEntry{"strategy_preview", &strategy_preview_command},
    CommandEntry{"strategy_apply", &strategy_apply_command},
    CommandEntry{"strategy_clear", &strategy_clear_command},
    CommandEntry{"get_strategy_config", &get_strategy_config_command},
    CommandEntry{"create_sandbox", &create_sandbox_command},
    CommandEntry{"update_sandbox", &update_sandbox_command},
    CommandEntry{"delete_sandbox", &delete_sandbox_command},
    CommandEntry{"duplicate_sandbox", &duplicate_sandbox_command},
    CommandEntry{"list_sandboxes", &list_sandboxes_command},
    CommandEntry{"create_sandbox_stream", &create_sandbox_stream_command},
    CommandEntry{"update_sandbox_stream", &update_sandbox_stream_command},
    CommandEntry{"delete_sandbox_stream", &delete_sandbox_stream_command},
    CommandEntry{"list_sandbox_streams", &list_sandbox_streams_command},
    CommandEntry{"create_sandbox_cutoff", &create_sandbox_cutoff_command},
    CommandEntry{"delete_sandbox_cutoff", &delete_sandbox_cutoff_command},
    CommandEntry{"list_sandbox_cutoffs", &list_sandbox_cutoffs_command},
    CommandEntry{"create_sandbox_bill_stop", &create_sandbox_bill_stop_command},
    CommandEntry{"delete_sandbox_bill_stop", &delete_sandbox_bill_stop_command},
    CommandEntry{"list_sandbox_bill_stops", &list_sandbox_bill_stops_command},
    CommandEntry{"create_sandbox_bill", &create_sandbox_bill_command},
    CommandEntry{"update_sandbox_bill", &update_sandbox_bill_command},
    CommandEntry{"delete_sandbox_bill", &delete_sandbox_bill_command},
    CommandEntry{"list_sandbox_bills", &list_sandbox_bills_command},
    CommandEntry{"create_income_stream", &create_income_stream_command},
    CommandEntry{"update_income_stream", &update_income_stream_command},
    CommandEntry{"delete_income_stream", &delete_income_stream_command},
    CommandEntry{"list_income_streams", &list_income_streams_command},
    CommandEntry{"list_scenario_income_streams", &list_scenario_income_streams_command},
    CommandEntry{"create_income_adjustment", &create_income_adjustment_command},
    CommandEntry{"update_income_adjustment", &update_income_adjustment_command},
    CommandEntry{"delete_income_adjustment", &delete_income_adjustment_command},
    CommandEntry{"list_adjustments", &list_adjustments_command},
    CommandEntry{"list_scenarios", &list_scenarios_command},
    CommandEntry{"create_scenario", &create_scenario_command},
    CommandEntry{"update_scenario", &update_scenario_command},
    CommandEntry{"delete_scenario", &delete_scenario_command},
    CommandEntry{"list_switches", &list_switches_command},
    CommandEntry{"create_scenario_switch", &create_scenario_switch_command},
    CommandEntry{"update_scenario_switch", &update_scenario_switch_command},
    CommandEntry{"delete_scenario_switch", &delete_scenario_switch_command},
    CommandEntry{"create_one_time_income", &create_one_time_income_command},
    CommandEntry{"update_one_time_income", &update_one_time_income_command},
    CommandEntry{"delete_one_time_income", &delete_one_time_income_command},
    CommandEntry{"list_one_time_income", &list_one_time_income_command},
    CommandEntry{"create_one_time_expense", &create_one_time_expense_command},
    CommandEntry{"update_one_time_expense", &update_one_time_expense_command},
    CommandEntry{"delete_one_time_expense", &delete_one_time_expense_command},
    CommandEntry{"list_one_time_expenses", &list_one_time_expenses_command},
    CommandEntry{"create_one_time_transfer", &create_one_time_transfer_command},
    CommandEntry{"update_one_time_transfer", &update_one_time_transfer_command},
    CommandEntry{"delete_one_time_transfer", &delete_one_time_transfer_command},
    CommandEntry{"list_one_time_transfers", &list_one_time_transfers_command},
    CommandEntry{"create_chart", &create_chart_command},
    CommandEntry{"update_chart", &update_chart_command},
    CommandEntry{"delete_chart", &delete_chart_command},
    CommandEntry{"add_chart_series", &add_chart_series_command},
    CommandEntry{"delete_chart_series", &delete_chart_series_command},
    CommandEntry{"create_milestone", &create_milestone_command},
    CommandEntry{"update_milestone", &update_milestone_command},
    CommandEntry{"delete_milestone", &delete_milestone_command},
    CommandEntry{"list_milestones", &list_milestones_command},
};

}  // namespace

// The span refers to kBodies itself and copies nothing. The array has static storage, so a caller
// may keep the span, and the name views inside it, for as long as the program runs. Its length
// follows the array when entries are added.
std::span<const CommandEntry> command_bodies() {
  return kBodies;
}

// Walks the entries from the front and stops at the first equal name, so if a name were listed
// twice the later body could not be reached from here. For "get_settings" the first four entries
// fail to match and the fifth gives &get_settings_command. The result is the function pointer
// alone; the caller must test it for null before calling through it.
CommandBody find_command_body(std::string_view name) {
  for (const CommandEntry& entry : kBodies) {
    // Both sides are string views, so length and characters must agree: "list_bill" does not match
    // "list_bills", nor does "Project" match "project". An empty name matches nothing, since no
    // entry has one.
    if (entry.name == name) return entry.body;
  }
  // Reached only after every entry has been compared; an unknown name is an ordinary result here,
  // not an exception.
  return nullptr;
}

}  // namespace qm::commands
