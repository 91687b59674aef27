/*
 * Builds one lookup from a mix of usable and unusable keys and questions it through both months
 * and complete. The same ids recur under different types, and each unusable key has an id of its
 * own, so a wrong answer points to the rule that failed.
 */
#include "engine/completion_lookup.h"

#include <gtest/gtest.h>

#include "engine/calendar.h"
#include "engine/test_plans.h"

namespace qm {
namespace {

using testing::ym;

TEST(CompletionLookup, MonthsAndCompletenessByTypeAndId) {
  const CompletionLookup lookup(
      {{"bill", 4, ym(2025, 3)},
       {"bill", 4, ym(2025, 1)},
       {"bill", 5, ym(2025, 2)},
       {"bill", 6, ym(2025, 2, 15)},  // off the first: never counts
       {"income", 4, ym(2025, 7)},
       {"one_time_expense", -2, ym(2025, 4)},
       {"Bill", 7, ym(2025, 1)},  // not a type of the list
       {"bill", 8, Date{std::chrono::year{2025}, std::chrono::month{13}, std::chrono::day{1}}}});
  // The March key is written first, yet January leads the answer, because the set orders the keys
  // before the lookup reads them.
  EXPECT_EQ(lookup.months(EventList::kBill, 4),
            (std::vector<int>{month_ordinal(ym(2025, 1)), month_ordinal(ym(2025, 3))}));
  EXPECT_EQ(lookup.months(EventList::kIncome, 4), (std::vector<int>{month_ordinal(ym(2025, 7))}));
  struct Case {
    const char* name;
    EventList type;
    int64_t id;
    Date month;
    bool want;
  } cases[] = {
      {"complete", EventList::kBill, 5, ym(2025, 2), true},
      {"another month", EventList::kBill, 5, ym(2025, 3), false},
      {"another type", EventList::kIncome, 5, ym(2025, 2), false},
      {"a negative id", EventList::kOneTimeExpense, -2, ym(2025, 4), true},
      {"a key off the first", EventList::kBill, 6, ym(2025, 2), false},
      {"asked off the first", EventList::kBill, 5, ym(2025, 2, 15), false},
      {"an unlisted type", EventList::kBill, 7, ym(2025, 1), false},
      {"no such id", EventList::kOneTimeTransfer, 4, ym(2025, 3), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(lookup.complete(c.type, c.id, c.month), c.want);
  }
  // Bills 6 and 8 do have keys in the set, so an empty answer shows that these were dropped on
  // reading, not merely that complete refused the month asked.
  EXPECT_TRUE(lookup.months(EventList::kBill, 6).empty());
  EXPECT_TRUE(lookup.months(EventList::kBill, 8).empty()) << "month 13 is no month";
}

}  // namespace
}  // namespace qm
