#include "engine/month_storage.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace qm {
namespace {

using StoredEntries = std::vector<IdAmounts::Entry>;

StoredEntries stored(const IdAmounts& map) {
  return {map.begin(), map.end()};
}

// Months stored one after another share a block, and each keeps what it reads alive after the storage
// and the other months are gone, across as many blocks as the run takes.
TEST(MonthStorage, MonthsShareBlocksAndOutliveTheStorage) {
  const std::vector<int64_t> account_ids = {2, 5};
  constexpr int kMonths = 5000;  // more than one block holds
  std::vector<ProjectionMonth> months(kMonths);
  {
    MonthStorage storage(account_ids.size() + 2, kMonths);
    for (int n = 0; n < kMonths; ++n) {
      const std::vector<double> balances = {n + 0.5, -1.0 * n};
      const StoredEntries income = {{4, 10.0 * n}};
      const StoredEntries bills = n % 2 == 0 ? StoredEntries{{9, 1.0 * n}} : StoredEntries{};
      storage.store(months[static_cast<size_t>(n)], account_ids, balances, income, bills);
    }
  }
  EXPECT_EQ(months[1].account_balances.begin(), months[0].bills_applied.end()) << "one block";
  std::vector<ProjectionMonth> kept = {months[0], months[kMonths / 2], months[kMonths - 1]};
  months.clear();
  for (int n : {0, kMonths / 2, kMonths - 1}) {
    SCOPED_TRACE(n);
    const ProjectionMonth& m = kept[n == 0 ? 0 : n == kMonths / 2 ? 1 : 2];
    EXPECT_EQ(stored(m.account_balances), (StoredEntries{{2, n + 0.5}, {5, -1.0 * n}}));
    EXPECT_EQ(stored(m.income_applied), (StoredEntries{{4, 10.0 * n}}));
    EXPECT_EQ(stored(m.bills_applied), (n % 2 == 0 ? StoredEntries{{9, 1.0 * n}} : StoredEntries{}));
  }
}

// A month with more entries than the storage was told of still gets room of its own.
TEST(MonthStorage, AMonthLargerThanForeseenGetsItsOwnRoom) {
  MonthStorage storage(1, 2);
  const std::vector<int64_t> account_ids = {1, 2, 3};
  const std::vector<double> balances = {1, 2, 3};
  const StoredEntries bills = {{7, 70}, {8, 80}};
  ProjectionMonth first;
  ProjectionMonth second;
  storage.store(first, account_ids, balances, {}, bills);
  storage.store(second, std::span<const int64_t>(account_ids).first(1), std::span(balances).first(1), {}, {});
  EXPECT_EQ(stored(first.account_balances), (StoredEntries{{1, 1}, {2, 2}, {3, 3}}));
  EXPECT_EQ(stored(first.bills_applied), bills);
  EXPECT_EQ(stored(second.account_balances), (StoredEntries{{1, 1}}));
  EXPECT_TRUE(second.income_applied.empty());
}

}  // namespace
}  // namespace qm
