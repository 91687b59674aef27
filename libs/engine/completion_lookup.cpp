/*
 * Sorts completion keys into one list per event type when constructed, then answers both queries
 * by binary search. Nothing here sorts the lists: they ascend because the set iterates by type,
 * then id, then month, so reordering the fields of CompletionKey would break the searches.
 */
#include "engine/completion_lookup.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <string>
#include <string_view>

#include "engine/calendar.h"

namespace qm {

CompletionLookup::CompletionLookup(const std::set<CompletionKey>& completions) {
  // A text's position is the index of its list, so the order must match EventList.
  static constexpr std::array<std::string_view, static_cast<size_t>(EventList::kCount)> kTypes = {
      "income", "bill", "one_time_income", "one_time_expense", "one_time_transfer"};
  const std::string* type = nullptr;
  std::vector<std::pair<int64_t, int>>* list = nullptr;
  for (const CompletionKey& key : completions) {
    // Keys are in type order, so a type's text is compared once for all its keys.
    if (type == nullptr || key.event_type != *type) {
      type = &key.event_type;
      auto it = std::find(kTypes.begin(), kTypes.end(), key.event_type);
      list = it == kTypes.end() ? nullptr : &lists_[static_cast<size_t>(it - kTypes.begin())];
    }
    // month_ordinal ignores the day, so without this check 15 February would count as February.
    if (list == nullptr || !key.month.ok() || key.month.day() != std::chrono::day{1}) continue;
    list->emplace_back(key.event_id, month_ordinal(key.month));
  }
}

std::vector<int> CompletionLookup::months(EventList type, int64_t id) const {
  const auto& list = lists_[static_cast<size_t>(type)];
  std::vector<int> out;
  // The smallest int as month makes the search land on the id's first entry, whatever its month.
  for (auto it = std::lower_bound(list.begin(), list.end(), std::pair{id, std::numeric_limits<int>::min()});
       it != list.end() && it->first == id; ++it) {
    out.push_back(it->second);
  }
  return out;
}

bool CompletionLookup::complete(EventList type, int64_t id, Date month) const {
  if (!month.ok() || month.day() != std::chrono::day{1}) return false;
  const auto& list = lists_[static_cast<size_t>(type)];
  return std::binary_search(list.begin(), list.end(), std::pair{id, month_ordinal(month)});
}

}  // namespace qm
