// The in-memory plan: plain records filled by the plan readers and read by the projection, the month view
// and the debt strategy. Each record is one database row; months are the dates of their first day.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/date.h"
#include "engine/plan_enums.h"

namespace qm {

struct PlanAccount {
  int64_t id = 0;
  std::string name;
  StoredEnum<AccountType> type;  // as stored; not validated
  double current_balance = 0.0;
  std::optional<double> credit_limit;
  std::optional<int64_t> cc_closing_day;
  std::optional<int64_t> cc_payment_day;
  std::optional<int64_t> cc_payment_account_id;
  bool cc_is_autopay = false;
  std::optional<StoredEnum<CardPaymentType>> cc_payment_type;
  std::optional<double> cc_fixed_amount;
  std::optional<double> interest_rate;
  std::optional<double> cc_monthly_payment;
  std::optional<StoredEnum<LocPaymentType>> loc_payment_type;
  bool operator==(const PlanAccount&) const = default;
};

struct PlanScenario {
  int64_t id = 0;
  std::string name;
  bool is_baseline = false;  // stored value not 0
  bool operator==(const PlanScenario&) const = default;
};

struct PlanIncomeStream {
  int64_t id = 0;
  int64_t scenario_id = 0;
  std::optional<std::string> label;
  double amount = 0.0;
  StoredEnum<Frequency> frequency;  // an IncomeFrequency value as stored; not validated
  Date start_month;
  std::optional<Date> end_month;
  std::optional<int64_t> deposit_account_id;
  std::optional<double> escalation_rate;
  std::optional<unsigned> raise_month;  // always 1..12 when present
  bool operator==(const PlanIncomeStream&) const = default;
};

enum class AmountChangeKind { kSet, kPercent, kEnds, kResume };

struct AmountChange {
  Date effective_month;
  AmountChangeKind kind = AmountChangeKind::kSet;
  double value = 0.0;  // meaningful for kSet and kPercent only
  bool one_month = false;
  bool operator==(const AmountChange&) const = default;
};

struct ScenarioSwitch {
  std::optional<int64_t> from_scenario_id;  // absent: applies from whichever scenario is active
  int64_t to_scenario_id = 0;
  Date switch_month;
  bool operator==(const ScenarioSwitch&) const = default;
};

struct PlanBill {
  int64_t id = 0;
  std::string label;
  std::optional<std::string> category;
  double default_amount = 0.0;
  StoredEnum<Frequency> frequency;  // a BillFrequency value as stored; not validated
  Date start_month;
  std::optional<Date> end_month;
  bool is_seasonal = false;
  std::optional<int64_t> pay_from_account_id;
  bool loan_is_amortized = false;
  std::optional<double> loan_original_principal;
  std::optional<double> loan_annual_rate;
  std::optional<int64_t> loan_term_months;
  std::optional<Date> loan_origination_date;  // keeps its day
  std::optional<double> escalation_rate;
  bool is_auto_generated = false;
  std::optional<int64_t> auto_source_account_id;
  std::optional<int64_t> pay_to_account_id;
  bool is_envelope = false;
  std::optional<unsigned> raise_month;  // always 1..12 when present
  bool operator==(const PlanBill&) const = default;
};

struct CompletionKey {
  std::string event_type;  // an EventType value as stored
  int64_t event_id = 0;
  Date month;
  auto operator<=>(const CompletionKey&) const = default;
  bool operator==(const CompletionKey&) const = default;
};

struct OneTimeIncome {
  int64_t id = 0;
  std::optional<std::string> label;
  double amount = 0.0;
  Date planned_month;
  std::optional<int64_t> deposit_account_id;
  bool operator==(const OneTimeIncome&) const = default;
};

struct OneTimeExpense {
  int64_t id = 0;
  std::optional<std::string> label;
  double amount = 0.0;
  Date planned_month;
  std::optional<int64_t> pay_from_account_id;
  bool operator==(const OneTimeExpense&) const = default;
};

struct OneTimeTransfer {
  int64_t id = 0;
  std::optional<std::string> label;
  double amount = 0.0;
  Date planned_month;
  std::optional<int64_t> from_account_id;
  std::optional<int64_t> to_account_id;
  bool operator==(const OneTimeTransfer&) const = default;
};

// bill id -> calendar month number (1..12) -> amount
using MonthlyOverrides = std::map<int64_t, std::map<uint32_t, double>>;
// item id -> its changes in ascending effective month
using AmountChanges = std::map<int64_t, std::vector<AmountChange>>;

// The plan for one load month and one optional sandbox: live rows and the sandbox's rows side by side.
struct PlanModel {
  std::map<int64_t, PlanAccount> accounts;  // active accounts only
  std::map<int64_t, PlanScenario> scenarios;
  int64_t baseline_scenario_id = 0;
  std::vector<PlanIncomeStream> income_streams;
  AmountChanges income_changes;
  std::vector<ScenarioSwitch> scenario_switches;  // ascending switch_month
  std::vector<PlanBill> bills;                    // active bills, ascending id
  MonthlyOverrides monthly_overrides;
  AmountChanges bill_changes;
  std::set<CompletionKey> completions;
  std::vector<OneTimeIncome> one_time_income;
  std::vector<OneTimeExpense> one_time_expenses;
  std::vector<OneTimeTransfer> one_time_transfers;
  std::optional<int64_t> default_account_id;
  std::map<int64_t, double> spending_totals;  // bill id -> the load month's spending sum
  bool operator==(const PlanModel&) const = default;
};

struct SpendingEntry {
  int64_t id = 0;
  double amount = 0.0;
  std::optional<std::string> label;
  bool operator==(const SpendingEntry&) const = default;
};

// The live plan as the month checklist needs it, every month of it.
struct MonthViewModel {
  std::map<int64_t, PlanAccount> accounts;
  int64_t baseline_scenario_id = 0;
  std::vector<ScenarioSwitch> scenario_switches;
  std::vector<PlanIncomeStream> income_streams;
  AmountChanges income_changes;
  std::vector<PlanBill> bills;
  std::map<int64_t, bool> bill_locks;
  MonthlyOverrides monthly_overrides;
  AmountChanges bill_changes;
  std::vector<OneTimeIncome> one_time_income;
  std::vector<OneTimeExpense> one_time_expenses;
  std::vector<OneTimeTransfer> one_time_transfers;
  std::map<CompletionKey, int64_t> completion_ids;
  std::map<std::pair<int64_t, Date>, std::vector<SpendingEntry>> spending;
  bool operator==(const MonthViewModel&) const = default;
};

}  // namespace qm
