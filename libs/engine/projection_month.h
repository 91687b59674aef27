// A month of the projection as its result holds it: every account's balance, what each stream paid and each
// bill took, the month's one-time items, its totals and the household's net worth; and the result, one such
// month for each month of the run.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/date.h"
#include "engine/plan_model.h"

namespace qm {

// An id → amount map: a run of entries in ascending id with one entry per id, viewed in the storage that the
// month holding it keeps alive; a month owns three of them.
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

  // Only a month sets a map, so no map can point into storage that its month does not keep.
  IdAmounts() = default;
  IdAmounts(const IdAmounts&) = default;
  IdAmounts& operator=(const IdAmounts&) = default;
  // A moved-from map is empty, as its month no longer keeps the storage.
  IdAmounts(IdAmounts&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}
  IdAmounts& operator=(IdAmounts&& other) noexcept {
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    return *this;
  }

  const Entry* data_ = nullptr;
  size_t size_ = 0;
};

// A month of the projection. Its three maps lie one after another in storage that the month shares: the
// run stores many months in one block, so that a month takes no allocation of its own, and a copy shares
// the storage it reads (which is never written once a month reads it).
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

  // Replaces the three maps with copies of the runs (each in ascending id, one entry per id), in storage of
  // the month's own.
  void set_amounts(std::span<const IdAmounts::Entry> balances, std::span<const IdAmounts::Entry> income,
                   std::span<const IdAmounts::Entry> bills);

  // Points the three maps at runs of the given sizes that lie one after another from `at` in `storage`,
  // which they keep alive.
  void share_amounts(std::shared_ptr<const IdAmounts::Entry[]> storage, const IdAmounts::Entry* at,
                     size_t balances, size_t income, size_t bills);

 private:
  std::shared_ptr<const IdAmounts::Entry[]> amounts_;  // holds the maps' entries
};

struct ProjectionResult {
  std::optional<int64_t> sandbox_id;
  std::vector<ProjectionMonth> months;  // one per month from start_month to end_month, ascending
  std::map<int64_t, std::string> accounts;
  std::map<int64_t, std::string> scenarios;
  Date start_month{};
  Date end_month{};
};

inline void ProjectionMonth::share_amounts(std::shared_ptr<const IdAmounts::Entry[]> storage,
                                           const IdAmounts::Entry* at, size_t balances, size_t income,
                                           size_t bills) {
  amounts_ = std::move(storage);
  account_balances.data_ = at;
  account_balances.size_ = balances;
  income_applied.data_ = at + balances;
  income_applied.size_ = income;
  bills_applied.data_ = at + balances + income;
  bills_applied.size_ = bills;
}

// The result's record of the month (any day of it), or null when the run did not reach it.
const ProjectionMonth* find_month(const ProjectionResult& result, Date month);

}  // namespace qm
