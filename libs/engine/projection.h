// The month-by-month projection of a loaded plan: every account's balance, what each stream paid and each
// bill took, the month's one-time items, its totals and the household's net worth.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/date.h"
#include "engine/plan_model.h"

namespace qm {

// An id → amount map held as a vector in ascending id with one entry per id; a month owns three of them.
struct IdAmounts {
  std::vector<std::pair<int64_t, double>> entries;

  // The amount under the id, or null when it has none.
  const double* find(int64_t id) const;
  auto begin() const { return entries.begin(); }
  auto end() const { return entries.end(); }
  size_t size() const { return entries.size(); }
  bool empty() const { return entries.empty(); }
  bool operator==(const IdAmounts&) const = default;
};

struct ProjectionMonth {
  Date month{};
  std::optional<int64_t> active_scenario_id;
  std::string active_scenario_name;  // empty when the plan has no scenario of that id
  IdAmounts account_balances;        // every account, after the month-end rules, as carried
  IdAmounts income_applied;          // stream id → what it paid into an account
  IdAmounts bills_applied;           // bill id → what it paid out, after the payment cap
  std::vector<OneTimeIncome> one_time_income;
  std::vector<OneTimeExpense> one_time_expenses;
  std::vector<OneTimeTransfer> one_time_transfers;
  double total_income = 0.0;
  double total_expenses = 0.0;
  double net_worth = 0.0;
};

struct ProjectionResult {
  std::optional<int64_t> sandbox_id;
  std::vector<ProjectionMonth> months;  // one per month from start_month to end_month, ascending
  std::map<int64_t, std::string> accounts;
  std::map<int64_t, std::string> scenarios;
  Date start_month{};
  Date end_month{};
};

// The result's record of the month (any day of it), or null when the run did not reach it.
const ProjectionMonth* find_month(const ProjectionResult& result, Date month);

// Projects the plan from the first to the last month (only their year and month count). Cannot fail.
ProjectionResult run_projection(const PlanModel& plan, Date first_month, Date last_month,
                                std::optional<int64_t> sandbox_id);

}  // namespace qm
