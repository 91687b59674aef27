/*
 * Looks amounts up by id and months by date, and gives a month storage of its own. Both searches
 * are binary, so they rely on entries and months lying in ascending order, and both return null on
 * a miss. set_amounts copies three runs into one new block and hands it to share_amounts, which
 * points the month's maps at it.
 */
#include "engine/projection_month.h"

#include <algorithm>

#include "engine/calendar.h"

namespace qm {

const double* IdAmounts::find(int64_t id) const {
  const Entry* it =
      std::lower_bound(begin(), end(), id, [](const Entry& entry, int64_t key) { return entry.first < key; });
  return it != end() && it->first == id ? &it->second : nullptr;
}

bool IdAmounts::operator==(const IdAmounts& other) const {
  return std::equal(begin(), end(), other.begin(), other.end());
}

void ProjectionMonth::set_amounts(std::span<const IdAmounts::Entry> balances,
                                  std::span<const IdAmounts::Entry> income,
                                  std::span<const IdAmounts::Entry> bills) {
  const size_t size = balances.size() + income.size() + bills.size();
  // The runs may be this month's own maps: they are read before the storage is replaced.
  std::shared_ptr<IdAmounts::Entry[]> storage(new IdAmounts::Entry[size]);
  IdAmounts::Entry* at = storage.get();
  at = std::copy(balances.begin(), balances.end(), at);
  at = std::copy(income.begin(), income.end(), at);
  std::copy(bills.begin(), bills.end(), at);
  // Taken ahead of the call, as arguments are evaluated in no fixed order and get() on a
  // moved-from pointer is null.
  const IdAmounts::Entry* first = storage.get();
  share_amounts(std::move(storage), first, balances.size(), income.size(), bills.size());
}

const ProjectionMonth* find_month(const ProjectionResult& result, Date month) {
  const Date key = month_start(month);
  auto it = std::lower_bound(result.months.begin(), result.months.end(), key,
                             [](const ProjectionMonth& record, Date m) { return record.month < m; });
  return it != result.months.end() && it->month == key ? &*it : nullptr;
}

}  // namespace qm
