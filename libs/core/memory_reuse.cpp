#include "core/memory_reuse.h"

#include <malloc.h>

namespace qm {

void keep_freed_memory_for_reuse() {
  // Blocks up to the largest threshold the C library accepts come from its heap, and the heap is given back
  // only beyond what any call holds; a failed setting leaves the default, which is slower but as correct.
  constexpr int kMapAbove = 32 * 1024 * 1024;
  constexpr int kTrimAbove = 256 * 1024 * 1024;
  mallopt(M_MMAP_THRESHOLD, kMapAbove);
  mallopt(M_TRIM_THRESHOLD, kTrimAbove);
}

}  // namespace qm
