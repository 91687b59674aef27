#include "engine/month_storage.h"

#include <algorithm>
#include <new>

namespace qm {
namespace {

// The size of a block: below what the allocator maps from the system for each allocation of its own
// (128 KiB by default), so that blocks come from memory it keeps and reuses instead of new pages that
// fault in at first touch; a short run takes no more than its months need.
constexpr size_t kStorageBlockBytes = 96 * 1024;

}  // namespace

MonthStorage::MonthStorage(size_t most_per_month, int months)
    : most_per_month_(most_per_month), months_left_(static_cast<size_t>(std::max(months, 0))) {}

void MonthStorage::start_block(size_t at_least) {
  const size_t block_months = std::max<size_t>(
      1, kStorageBlockBytes / sizeof(IdAmounts::Entry) / std::max<size_t>(most_per_month_, 1));
  room_ = std::max(at_least, most_per_month_ * std::clamp<size_t>(months_left_, 1, block_months));
  // Raw room: the entries are made as they are stored, so no page of the block is written twice.
  auto* raw = static_cast<IdAmounts::Entry*>(::operator new(room_ * sizeof(IdAmounts::Entry)));
  block_ = std::shared_ptr<IdAmounts::Entry[]>(raw, [](IdAmounts::Entry* p) { ::operator delete(p); });
  used_ = 0;
}

}  // namespace qm
