/*
 * Checks the lookups and equality of a month's id → amount maps, and the search for a month's
 * record by date. The maps can be set only through a ProjectionMonth, so the first test fills
 * months with set_amounts and reads the maps back. The second builds a result by hand from months
 * that carry nothing but their date.
 */
#include "engine/projection_month.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/test_plans.h"

namespace qm {
namespace {

using testing::ym;
using MonthEntries = std::vector<IdAmounts::Entry>;

TEST(IdAmounts, FindsByIdAndComparesEntryByEntry) {
  ProjectionMonth month;
  month.set_amounts(MonthEntries{{-4, 1.5}, {0, 0}, {7, -2}}, {}, MonthEntries{{7, 3}});
  struct Case {
    const char* name;
    int64_t id;
    std::optional<double> want;
  } cases[] = {{"first", -4, 1.5},           {"zero", 0, 0.0},           {"last", 7, -2.0},
               {"between", 3, std::nullopt}, {"above", 8, std::nullopt}, {"below", -5, std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double* got = month.account_balances.find(c.id);
    EXPECT_EQ(got != nullptr ? std::optional<double>(*got) : std::nullopt, c.want);
  }
  // The empty run lies between balances ending in id 7 and bills starting with id 7, so a search
  // that overran it would find an entry.
  EXPECT_EQ(month.income_applied.find(7), nullptr);
  EXPECT_FALSE(month.account_balances == month.bills_applied);
  ProjectionMonth same;
  same.set_amounts(MonthEntries{{-4, 1.5}, {0, 0}, {7, -2}}, {}, {});
  EXPECT_TRUE(month.account_balances == same.account_balances);
  EXPECT_TRUE(month.income_applied == same.bills_applied) << "two empty maps";
}

TEST(FindMonth, AnyDayOfARunMonth) {
  ProjectionResult result;
  for (unsigned m : {3u, 4u, 5u}) result.months.emplace_back().month = ym(2025, m);
  EXPECT_EQ(find_month(result, ym(2025, 4, 30)), &result.months[1]);
  EXPECT_EQ(find_month(result, ym(2025, 3)), &result.months[0]);
  EXPECT_EQ(find_month(result, ym(2025, 6)), nullptr);
  EXPECT_EQ(find_month(result, ym(2024, 4)), nullptr);
  EXPECT_EQ(find_month(ProjectionResult{}, ym(2025, 4)), nullptr);
}

}  // namespace
}  // namespace qm
