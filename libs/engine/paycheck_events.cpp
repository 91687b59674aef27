#include "engine/paycheck_events.h"

namespace qm {

// Both steps are checked, as signed overflow is undefined; stream 12, paycheck 3 gives 123.
std::optional<int64_t> paycheck_event_id(int64_t stream_id, int k) {
  int64_t tens = 0;
  int64_t id = 0;
  if (__builtin_mul_overflow(stream_id, int64_t{10}, &tens) ||
      __builtin_add_overflow(tens, int64_t{k}, &id)) {
    return std::nullopt;
  }
  return id;
}

}  // namespace qm
