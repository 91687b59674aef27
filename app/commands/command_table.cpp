#include "app/commands/command_table.h"

#include <array>

namespace qm::commands {
namespace {

constexpr ArgDef json(std::string_view key) {
  return {key, ArgKind::kJson};
}
constexpr ArgDef integer(std::string_view key) {
  return {key, ArgKind::kInteger};
}
constexpr ArgDef text(std::string_view key) {
  return {key, ArgKind::kText};
}
constexpr ArgDef optional_text(std::string_view key) {
  return {key, ArgKind::kOptionalText};
}
constexpr ArgDef optional_integer(std::string_view key) {
  return {key, ArgKind::kOptionalInteger};
}

// Every command the page can call, with its arguments in the order they are taken.
constexpr std::array<CommandRow, 92> kCommands{{
    {"project", {json("req")}},
    {"this_month", {optional_text("month")}},
    {"mark_complete", {text("eventType"), integer("eventId"), optional_text("month")}},
    {"mark_incomplete", {text("eventType"), integer("eventId"), optional_text("month")}},
    {"get_settings", {}},
    {"update_settings", {json("body")}},
    {"create_bill", {json("body")}},
    {"update_bill", {integer("billId"), json("body")}},
    {"delete_bill", {integer("billId")}},
    {"list_bills", {}},
    {"create_bill_schedule", {json("body")}},
    {"update_bill_schedule", {integer("entryId"), json("body")}},
    {"delete_bill_schedule", {integer("entryId")}},
    {"get_all_bill_schedules", {}},
    {"set_month_override", {json("body")}},
    {"upsert_bill_override", {integer("billId"), integer("monthNumber"), json("body")}},
    {"delete_bill_override", {integer("billId"), integer("monthNumber")}},
    {"list_overrides", {integer("billId")}},
    {"create_spending", {integer("billId"), json("body")}},
    {"delete_spending", {integer("billId"), integer("entryId")}},
    {"list_spending", {integer("billId"), text("month")}},
    {"create_income_stream", {json("body")}},
    {"update_income_stream", {integer("streamId"), json("body")}},
    {"delete_income_stream", {integer("streamId")}},
    {"list_income_streams", {}},
    {"list_scenario_income_streams", {integer("scenarioId")}},
    {"create_income_adjustment", {json("body")}},
    {"update_income_adjustment", {integer("adjId"), json("body")}},
    {"delete_income_adjustment", {integer("adjId")}},
    {"list_adjustments", {integer("streamId")}},
    {"create_scenario", {json("body")}},
    {"update_scenario", {integer("scenarioId"), json("body")}},
    {"delete_scenario", {integer("scenarioId")}},
    {"list_scenarios", {}},
    {"create_scenario_switch", {json("body")}},
    {"update_scenario_switch", {integer("switchId"), json("body")}},
    {"delete_scenario_switch", {integer("switchId")}},
    {"list_switches", {optional_integer("sandboxId")}},
    {"create_one_time_income", {json("body")}},
    {"update_one_time_income", {integer("itemId"), json("body")}},
    {"delete_one_time_income", {integer("itemId")}},
    {"list_one_time_income", {optional_integer("sandboxId")}},
    {"create_one_time_expense", {json("body")}},
    {"update_one_time_expense", {integer("itemId"), json("body")}},
    {"delete_one_time_expense", {integer("itemId")}},
    {"list_one_time_expenses", {optional_integer("sandboxId")}},
    {"create_one_time_transfer", {json("body")}},
    {"update_one_time_transfer", {integer("itemId"), json("body")}},
    {"delete_one_time_transfer", {integer("itemId")}},
    {"list_one_time_transfers", {optional_integer("sandboxId")}},
    {"create_chart", {json("body")}},
    {"update_chart", {integer("chartId"), json("body")}},
    {"delete_chart", {integer("chartId")}},
    {"add_chart_series", {integer("chartId"), json("body")}},
    {"delete_chart_series", {integer("chartId"), integer("seriesId")}},
    {"create_account", {json("body")}},
    {"update_account", {integer("accountId"), json("body")}},
    {"delete_account", {integer("accountId")}},
    {"update_balance", {integer("accountId"), json("body")}},
    {"list_accounts", {}},
    {"ccpif_setup", {integer("accountId"), json("body")}},
    {"toggle_bill_lock", {integer("billId")}},
    {"set_statement_window", {integer("accountId"), json("body")}},
    {"get_statement_window", {integer("accountId")}},
    {"cc_set_mode", {integer("accountId"), json("body")}},
    {"strategy_preview", {json("body")}},
    {"strategy_apply", {json("body")}},
    {"strategy_clear", {}},
    {"get_strategy_config", {}},
    {"create_sandbox", {json("body")}},
    {"update_sandbox", {integer("sandboxId"), json("body")}},
    {"delete_sandbox", {integer("sandboxId")}},
    {"duplicate_sandbox", {integer("sandboxId"), json("body")}},
    {"list_sandboxes", {}},
    {"create_sandbox_stream", {integer("sandboxId"), json("body")}},
    {"update_sandbox_stream", {integer("sandboxId"), integer("streamId"), json("body")}},
    {"delete_sandbox_stream", {integer("sandboxId"), integer("streamId")}},
    {"list_sandbox_streams", {integer("sandboxId")}},
    {"create_sandbox_cutoff", {integer("sandboxId"), json("body")}},
    {"delete_sandbox_cutoff", {integer("sandboxId"), integer("streamId")}},
    {"list_sandbox_cutoffs", {integer("sandboxId")}},
    {"create_sandbox_bill_stop", {integer("sandboxId"), json("body")}},
    {"delete_sandbox_bill_stop", {integer("sandboxId"), integer("billId")}},
    {"list_sandbox_bill_stops", {integer("sandboxId")}},
    {"create_sandbox_bill", {integer("sandboxId"), json("body")}},
    {"update_sandbox_bill", {integer("sandboxId"), integer("billId"), json("body")}},
    {"delete_sandbox_bill", {integer("sandboxId"), integer("billId")}},
    {"list_sandbox_bills", {integer("sandboxId")}},
    {"create_milestone", {json("body")}},
    {"update_milestone", {integer("milestoneId"), json("body")}},
    {"delete_milestone", {integer("milestoneId")}},
    {"list_milestones", {}},
}};

}  // namespace

std::span<const CommandRow> command_table() {
  return kCommands;
}

const CommandRow* find_command_row(std::string_view name) {
  // Byte-for-byte: same length, same bytes, case distinct, no trimming.
  for (const CommandRow& row : kCommands) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

}  // namespace qm::commands
