/*
 * Tests the parts of the strategy simulation that need no full plan: finding payoff months in
 * hand-built projections, the start of the current month, and the refusal of an empty card list.
 * Only the last one uses the database fixture.
 */
#include "db-writer/strategy/strategy_simulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/date.h"
#include "db-writer/base/writer_test_fixture.h"

namespace qm {
namespace {

// A run whose months carry the given balances of accounts 1 and 2 (account 3 is never carried).
ProjectionResult run_of(const std::vector<std::pair<double, double>>& balances) {
  ProjectionResult run;
  // Months count up from March 2026, so the first pair of balances belongs to 2026-03-01 and the
  // second to 2026-04-01.
  unsigned m = 3;
  for (const auto& [one, two] : balances) {
    ProjectionMonth month;
    month.month = make_date(2026, m++, 1);
    const std::vector<IdAmounts::Entry> entries{{1, one}, {2, two}};
    month.set_amounts(entries, {}, {});
    run.months.push_back(std::move(month));
  }
  return run;
}

TEST(FindPayoffMonths, FirstMonthAtZeroOrAbove) {
  using Months = std::map<int64_t, std::string>;
  // Each row gives the balances month by month and the map wanted. The tiny debts of 1e-9 and
  // 0.001 check that balances are compared unrounded, and the second row also shows that a payoff
  // month stands after the balance falls back to -20.
  const struct {
    const char* name;
    std::vector<std::pair<double, double>> balances;
    Months want;
  } cases[] = {
      {"zero counts", {{-50.0, -10.0}, {0.0, -5.0}, {0.0, 3.0}}, {{1, "2026-04-01"}, {2, "2026-05-01"}}},
      {"negative zero counts", {{-0.0, -1e-9}, {-20.0, -1e-9}}, {{1, "2026-03-01"}}},
      {"never paid off", {{-1.0, -2.0}, {-0.5, -1.0}}, {}},
      {"unrounded: a tiny debt is still owed",
       {{-0.001, 0.0}, {5.0, 0.0}},
       {{1, "2026-04-01"}, {2, "2026-03-01"}}},
  };
  // Id 3 is absent from the runs and must get no entry; id 1 is named twice and must still be
  // settled once, at its first month.
  const std::vector<int64_t> ids{1, 2, 3, 1};
  for (const auto& c : cases) {
    EXPECT_EQ(find_payoff_months(ids, run_of(c.balances)), c.want) << c.name;
  }
  EXPECT_EQ(find_payoff_months(ids, ProjectionResult{}), Months{});
}

TEST(CurrentMonthStart, IsTheFirstOfTheLocalMonth) {
  const FixedClock clock(make_date(2026, 3, 15));
  EXPECT_EQ(current_month_start(clock), make_date(2026, 3, 1));
}

class SimulateStrategyTest : public testing::WriterTest {};

TEST_F(SimulateStrategyTest, NoCardsIsRefusedBeforeAnyWrite) {
  const int64_t bill = add_bill();
  // This stored prune change is what a run would clear, so the unchanged dump proves that the
  // refusal comes before the clearing step.
  put_change(bill, "2026-07 set 80 prune");
  const auto before = dump();
  auto outcome = simulate_strategy(conn, clock, {}, 500.0);
  ASSERT_FALSE(outcome.has_value());
  EXPECT_EQ(outcome.error(), WriteError::invalid(std::string(kIneligibleCardsText)));
  EXPECT_EQ(dump(), before);
}

}  // namespace
}  // namespace qm
