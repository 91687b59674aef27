// One month's applied amounts of one kind of item (the streams' income or the bills' payments): for the
// month's record in ascending id and, by slot, for the month-end rules that read them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/slot_index.h"

namespace qm {

// Two paths, chosen once for a run. When the items come in id order, each at most once a month (as in every
// loaded plan), the amounts are listed as they come and only the slots that the month end reads are kept.
// Otherwise every slot is kept and the record is written in slot order at the month's end. The callers that
// put amounts are compiled once for each path: see with_applied_order.
class AppliedAmounts {
 public:
  // `slots` holds the items' ids and must outlive the amounts.
  AppliedAmounts(const SlotIndex& slots, bool in_id_order);

  // The slot under which an item's amount is kept: its own, or a spare one when nothing reads it.
  int kept_slot(int slot, bool read_at_month_end);

  bool in_id_order() const { return in_id_order_; }

  // Puts the amount of the item in `slot`, kept under `kept`; kInIdOrder is in_id_order().
  template <bool kInIdOrder>
  void put(int slot, int kept, double amount) {
    values_[static_cast<size_t>(kept)] = amount;
    if constexpr (kInIdOrder) {
      *next_++ = {ids_[static_cast<size_t>(slot)], amount};
    } else {
      touch(slot);
    }
  }

  // The same for an item whose amount the month end never reads (its kept slot is the spare one).
  template <bool kInIdOrder>
  void put_unread(int slot, double amount) {
    if constexpr (kInIdOrder) {
      *next_++ = {ids_[static_cast<size_t>(slot)], amount};
    } else {
      values_[static_cast<size_t>(slot)] = amount;
      touch(slot);
    }
  }

  // The same for an amount that a capped payment may have taken back (none: the item applied nothing).
  template <bool kInIdOrder>
  void put(int slot, int kept, std::optional<double> amount) {
    if (amount) {
      put<kInIdOrder>(slot, kept, *amount);
      return;
    }
    values_[static_cast<size_t>(kept)].reset();
    if constexpr (!kInIdOrder) touch(slot);
  }

  // The month's amounts so far by kept slot, as the month end reads them.
  std::span<const std::optional<double>> values() const { return values_; }

  // The month's amounts in ascending id, valid until the next put, and clears them for the next month.
  std::span<const std::pair<int64_t, double>> finish() {
    if (!in_id_order_) return finish_in_slot_order();
    const std::span<const std::pair<int64_t, double>> listed(listed_.data(), next_);
    next_ = listed_.data();
    for (uint32_t slot : read_) values_[slot].reset();
    return listed;
  }

 private:
  std::span<const std::pair<int64_t, double>> finish_in_slot_order();

  int spare() const { return static_cast<int>(values_.size() - 1); }

  void touch(int slot) {
    if (touched_flags_[static_cast<size_t>(slot)]) return;
    touched_flags_[static_cast<size_t>(slot)] = true;
    touched_.push_back(static_cast<uint32_t>(slot));
  }

  const std::vector<int64_t>& ids_;
  bool in_id_order_;
  std::vector<std::optional<double>> values_;       // by slot, and the spare one last
  std::vector<std::pair<int64_t, double>> listed_;  // the month's amounts so far, when in id order
  std::pair<int64_t, double>* next_;                // the end of those
  std::vector<std::pair<int64_t, double>> sorted_;  // the month's amounts at its end, when not in id order
  std::vector<bool> touched_flags_;
  std::vector<uint32_t> touched_;
  std::vector<uint32_t> read_;  // the kept slots when in id order
};

// Calls step(std::true_type{}) when the amounts take the id-ordered path and step(std::false_type{})
// otherwise, so that a step can pass the path on as a constant: decltype(in_id_order)::value.
template <typename Step>
decltype(auto) with_applied_order(const AppliedAmounts& applied, Step&& step) {
  return applied.in_id_order() ? step(std::true_type{}) : step(std::false_type{});
}

}  // namespace qm
