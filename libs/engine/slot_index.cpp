/*
 * Sorts first, because std::unique drops a repeat only beside its equal.
 */
#include "engine/slot_index.h"

#include <utility>

namespace qm {

SlotIndex::SlotIndex(std::vector<int64_t> ids) : ids_(std::move(ids)) {
  std::sort(ids_.begin(), ids_.end());
  ids_.erase(std::unique(ids_.begin(), ids_.end()), ids_.end());
}

}  // namespace qm
