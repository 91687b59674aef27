// The events of a block of months, worked out item by item before the months are run: a row for each month
// with at most one event per item, in the order they were added.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace qm {

// Months whose events are worked out together: few enough that the events stay in cache, and enough that
// each item's schedule is walked in long runs.
inline constexpr int kBlockMonths = 24;

template <typename Event>
class BlockEvents {
 public:
  // Room for `items` events in each month of a block.
  explicit BlockEvents(size_t items) : row_(items), events_(row_ * kBlockMonths) { clear(); }

  // Empties every month, for the next block.
  void clear() {
    for (size_t month = 0; month < kBlockMonths; ++month) ends_[month] = events_.data() + month * row_;
  }
  // Adds an event to month `month` (0 to kBlockMonths − 1) of the block; one per item a month.
  void add(int month, const Event& event) { *ends_[static_cast<size_t>(month)]++ = event; }
  // The month's events, in the order they were added.
  std::span<const Event> of(int month) const {
    const Event* begin = events_.data() + static_cast<size_t>(month) * row_;
    return {begin, ends_[static_cast<size_t>(month)]};
  }

 private:
  size_t row_;
  std::vector<Event> events_;
  std::array<Event*, kBlockMonths> ends_{};  // each month's end so far
};

}  // namespace qm
