// The months in which a plan's events are complete, read from its completion keys once for a run into a
// sorted list per event type, so that the projection compares no texts in its months.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "core/date.h"
#include "engine/plan_model.h"

namespace qm {

// The event types that the projection looks up.
enum class EventList { kIncome, kBill, kOneTimeIncome, kOneTimeExpense, kOneTimeTransfer, kCount };

class CompletionLookup {
 public:
  // A key counts only when its type is one of the list's and its month is the first day of a real month.
  explicit CompletionLookup(const std::set<CompletionKey>& completions);

  // The month ordinals in which the event is complete, ascending.
  std::vector<int> months(EventList type, int64_t id) const;

  // Whether the event is complete in the month, which counts only on its first day.
  bool complete(EventList type, int64_t id, Date month) const;

 private:
  // (event id, month ordinal) per type, ascending.
  std::array<std::vector<std::pair<int64_t, int>>, static_cast<size_t>(EventList::kCount)> lists_;
};

}  // namespace qm
