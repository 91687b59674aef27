// The month-by-month projection of a loaded plan: every account's balance, what each stream paid and each
// bill took, the month's one-time items, its totals and the household's net worth.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/date.h"
#include "engine/plan_model.h"

namespace qm {

// An id → amount map: a run of entries in ascending id with one entry per id, viewed in the storage of the
// month that holds it; a month owns three of them.
class IdAmounts {
 public:
  using Entry = std::pair<int64_t, double>;

  // The amount under the id, or null when it has none.
  const double* find(int64_t id) const;
  const Entry* begin() const { return data_; }
  const Entry* end() const { return data_ + size_; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  bool operator==(const IdAmounts& other) const;

 private:
  friend struct ProjectionMonth;

  // Only a month sets a map, so no map can point into another month's storage.
  IdAmounts() = default;
  IdAmounts(const IdAmounts&) = default;
  IdAmounts& operator=(const IdAmounts&) = default;

  const Entry* data_ = nullptr;
  size_t size_ = 0;
};

// A month of the projection. Its three maps share one vector, one allocation a month; copies point their
// maps into their own vector, and moves keep the buffer and so the maps.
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

  ProjectionMonth() = default;
  ProjectionMonth(const ProjectionMonth& other);
  ProjectionMonth(ProjectionMonth&& other) noexcept;
  ProjectionMonth& operator=(const ProjectionMonth& other);
  ProjectionMonth& operator=(ProjectionMonth&& other) noexcept;

  // Replaces the three maps with copies of the runs (each in ascending id, one entry per id), reserving once
  // for all of them.
  void set_amounts(std::span<const IdAmounts::Entry> balances, std::span<const IdAmounts::Entry> income,
                   std::span<const IdAmounts::Entry> bills);

 private:
  // Copies or moves every member but the maps, which the caller points afterwards.
  template <typename Other>
  void assign_from(Other&& other);
  // Points the maps into amounts_, whose runs lie in map order with the given sizes.
  void point_maps(size_t balances, size_t income, size_t bills);

  std::vector<IdAmounts::Entry> amounts_;  // balances, then income, then bills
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

// Projects the plan from the first to the last month (only their year and month count). Cannot fail: a
// reference to no account moves no balance, and paycheck k of a stream whose id × 10 + k lies outside the
// 64-bit range has no event id, so it is never complete.
ProjectionResult run_projection(const PlanModel& plan, Date first_month, Date last_month,
                                std::optional<int64_t> sandbox_id);

}  // namespace qm
