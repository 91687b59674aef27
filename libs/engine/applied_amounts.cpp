/*
 * Sizes the buffers of AppliedAmounts, assigns kept slots and writes the month's record for items
 * that come out of id order.
 */
#include "engine/applied_amounts.h"

#include <algorithm>

namespace qm {

AppliedAmounts::AppliedAmounts(const SlotIndex& slots, bool in_id_order)
    : ids_(slots.ids()),
      in_id_order_(in_id_order),
      values_(slots.size() + 1),
      listed_(in_id_order ? slots.size() : 0),
      next_(listed_.data()),
      touched_flags_(in_id_order ? 0 : slots.size()) {}

// On the id-ordered path, slots that are read go into read_, since finish() clears just those.
int AppliedAmounts::kept_slot(int slot, bool read_at_month_end) {
  if (!in_id_order_ || slot == kNoSlot) return slot == kNoSlot ? spare() : slot;
  if (!read_at_month_end) return spare();
  read_.push_back(static_cast<uint32_t>(slot));
  return slot;
}

std::span<const std::pair<int64_t, double>> AppliedAmounts::finish_in_slot_order() {
  std::sort(touched_.begin(), touched_.end());
  sorted_.clear();
  for (uint32_t slot : touched_) {
    std::optional<double>& value = values_[slot];
    // A touched slot is empty when a payment was taken back, so it gets no entry.
    if (value) sorted_.emplace_back(ids_[slot], *value);
    value.reset();
    touched_flags_[slot] = false;
  }
  touched_.clear();
  return sorted_;
}

}  // namespace qm
