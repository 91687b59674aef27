// Sorted distinct ids with their positions: the dense slots that the projection's month loop indexes
// instead of maps.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace qm {

// The slot of an id that has none.
inline constexpr int kNoSlot = -1;

class SlotIndex {
 public:
  // From the ids in any order, repeats allowed.
  explicit SlotIndex(std::vector<int64_t> ids);

  // The id's position among the sorted ids, or kNoSlot for no id or one not among them.
  int slot(std::optional<int64_t> id) const {
    if (!id) return kNoSlot;
    auto it = std::lower_bound(ids_.begin(), ids_.end(), *id);
    return it != ids_.end() && *it == *id ? static_cast<int>(it - ids_.begin()) : kNoSlot;
  }
  // The ids in ascending order, one a slot.
  const std::vector<int64_t>& ids() const { return ids_; }
  size_t size() const { return ids_.size(); }

 private:
  std::vector<int64_t> ids_;
};

}  // namespace qm
