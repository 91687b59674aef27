// The event ids of paychecks, shared by the projection and the month view.
#pragma once

#include <cstdint>
#include <optional>

namespace qm {

// Paycheck k of stream s is the event s × 10 + k; none when that overflows, so such a stream's paychecks
// can never be marked complete.
std::optional<int64_t> paycheck_event_id(int64_t stream_id, int k);

}  // namespace qm
