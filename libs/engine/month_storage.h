// The maps of a run's months, stored in blocks that many months share, so that a month's record takes no
// allocation of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/projection_month.h"

namespace qm {

// A block holds the most that its months can list (one entry per account, stream and bill a month) and is
// never written where a stored month reads it; a month keeps its block alive.
class MonthStorage {
 public:
  // For `months` months of at most `most_per_month` entries each.
  MonthStorage(size_t most_per_month, int months);

  // Copies the month's balances (under the accounts' ids) and applied amounts in and points the record's
  // maps at them.
  void store(ProjectionMonth& record, std::span<const int64_t> account_ids, std::span<const double> balances,
             std::span<const IdAmounts::Entry> income, std::span<const IdAmounts::Entry> bills) {
    const size_t size = balances.size() + income.size() + bills.size();
    if (room_ - used_ < size) start_block(size);
    IdAmounts::Entry* const first = block_.get() + used_;
    IdAmounts::Entry* at = first;
    for (size_t i = 0; i < balances.size(); ++i) std::construct_at(at++, account_ids[i], balances[i]);
    at = std::uninitialized_copy(income.begin(), income.end(), at);
    std::uninitialized_copy(bills.begin(), bills.end(), at);
    record.share_amounts(block_, first, balances.size(), income.size(), bills.size());
    used_ += size;
    if (months_left_ > 0) --months_left_;
  }

 private:
  void start_block(size_t at_least);

  size_t most_per_month_;
  size_t months_left_;
  std::shared_ptr<IdAmounts::Entry[]> block_;
  size_t room_ = 0;
  size_t used_ = 0;
};

}  // namespace qm
