/*
 * Pins the strategy answer down to its exact JSON text, then covers the case without payoff
 * months. The inputs are built by hand, so neither a database nor a projection is involved.
 */
#include "db-writer/strategy/strategy_result.h"

#include <gtest/gtest.h>

#include <vector>

namespace qm {
namespace {

TEST(StrategyResultJson, CardsLookTheirMonthUpByIdAndTheLatestIsDebtFree) {
  // Account 2 appears twice to show that repeats are kept and both find their month, and account 9
  // is left out of the payoff map to force a null. The minimum of 33.333 would reveal any rounding
  // to cents.
  const std::vector<StrategyCard> cards{{"Visa", 2, 1000.0, 0.24, 45.0, 7},
                                        {"Amex", 5, 100.0, 0.0, 33.333, 8},
                                        {"Visa", 2, 1000.0, 0.24, 45.0, 7},
                                        {"Store", 9, 80.0, 0.1, 25.0, 9}};
  const std::map<int64_t, std::string> payoff{{2, "2027-01-01"}, {5, "2026-11-01"}};
  const std::vector<StrategyScheduleEntry> entries{{"2026-03-01", "Prune: attack payment", 7, 500.0},
                                                   {"2026-12-01", "Cascade: Amex paid off", 7, 533.33}};
  const Json result = strategy_result_json(cards, payoff, 500, entries, 12.5);
  // Comparing the dumped text also fixes the key order and the number format: the budget is passed
  // as the integer 500 but must come out as the double 500.0.
  EXPECT_EQ(
      dump_json(result),
      R"({"attack_order":[)"
      R"({"acct_id":2,"apr":0.24,"balance":1000.0,"min_payment":45.0,"name":"Visa","payoff_month":"2027-01-01"},)"
      R"({"acct_id":5,"apr":0.0,"balance":100.0,"min_payment":33.333,"name":"Amex","payoff_month":"2026-11-01"},)"
      R"({"acct_id":2,"apr":0.24,"balance":1000.0,"min_payment":45.0,"name":"Visa","payoff_month":"2027-01-01"},)"
      R"({"acct_id":9,"apr":0.1,"balance":80.0,"min_payment":25.0,"name":"Store","payoff_month":null}],)"
      R"("debt_free_month":"2027-01-01","monthly_budget":500.0,"schedule_entries":[)"
      R"({"amount":500.0,"bill_id":7,"effective_month":"2026-03-01","label":"Prune: attack payment"},)"
      R"({"amount":533.33,"bill_id":7,"effective_month":"2026-12-01","label":"Cascade: Amex paid off"}],)"
      R"("total_interest":12.5})");
}

TEST(StrategyResultJson, NoPayoffMeansNoDebtFreeMonth) {
  const std::vector<StrategyCard> cards{{"Visa", 2, 1000.0, 0.24, 45.0, 7}};
  const Json result = strategy_result_json(cards, {}, 45.0, {}, 0.0);
  // An empty payoff map must give null both for the whole strategy and for the single card, with
  // the keys still present.
  EXPECT_TRUE(result["debt_free_month"].is_null());
  EXPECT_TRUE(result["attack_order"][0]["payoff_month"].is_null());
  // The latest month sits at the middle id, so taking the first or the last map entry would fail.
  EXPECT_EQ(debt_free_month({{1, "2026-09-01"}, {2, "2030-01-01"}, {3, "2026-12-01"}}), "2030-01-01");
}

}  // namespace
}  // namespace qm
