/*
 * Pins the JSON text that projection_json makes of a ProjectionResult. Nearly every test starts
 * from the one-month result built below, changes what it is about and writes it; the last one runs
 * the engine on a small plan instead. Rounding, nulls and byte order are compared as raw text,
 * while key sets and single values are read back through Json::parse. The id maps get the largest
 * share, because the writer has several ways to find a month's key order and all must give the
 * same text.
 */
#include "db-loader/projection_json.h"

#include <limits>

#include <gtest/gtest.h>

#include "core/format.h"
#include "core/json.h"
#include "engine/calendar.h"
#include "engine/test_plans.h"

namespace qm {
namespace {

using testing::ym;

// Comparing the whole list, not single lookups, makes a missing key and an extra one fail alike.
std::vector<std::string> keys(const Json& object) {
  std::vector<std::string> out;
  for (const auto& [key, value] : object.items()) out.push_back(key);
  return out;
}

using Entries = std::vector<IdAmounts::Entry>;

// Ids 2 and 10 are there because their byte order as text is the reverse of their numeric order.
// sandbox_id stays unset, so it is written as null unless a test sets it.
ProjectionResult one_month_result() {
  ProjectionResult result;
  result.start_month = ym(2025, 3);
  result.end_month = ym(2025, 3);
  result.accounts = {{2, "Checking"}, {10, "Visa"}};
  result.scenarios = {{1, "Current"}};
  ProjectionMonth month;
  month.month = ym(2025, 3);
  month.active_scenario_id = 1;
  month.active_scenario_name = "Current";
  // The maps go in as accounts, income, bills. 0.125 is exact in binary, so 12.5 cents is a true
  // tie: it must give 0.13, and -0.125 must give -0.13, away from zero on both sides.
  month.set_amounts(Entries{{2, 0.125}, {10, -0.125}}, Entries{{7, 1234.5}}, Entries{{-4, 45.0}, {3, 0.0}});
  month.one_time_income = {{5, std::nullopt, 10.004, ym(2025, 3), std::nullopt}};
  month.one_time_expenses = {{6, "Tyres", 400, ym(2025, 3), 2}};
  // An amount this large is expected in exponent form, 1e16, whereas 400 gets a decimal part,
  // 400.0.
  month.one_time_transfers = {{8, "Save", 1e16, ym(2025, 3), 2, std::nullopt}};
  month.total_income = 1244.5;
  month.total_expenses = 445;
  month.net_worth = 0;
  result.months.push_back(month);
  return result;
}

TEST(ProjectionJson, WritesTheWholeDocument) {
  const std::string want =
      R"({"accounts":{"10":"Visa","2":"Checking"},"chart_series":[],"end_month":"2025-03-01",)"
      R"("generated_at":null,"months":{"2025-03-01":{"account_balances":{"10":-0.13,"2":0.13},)"
      R"("active_scenario_id":1,)"
      R"("active_scenario_name":"Current","bills_applied":{"-4":45.0,"3":0.0},"income_applied":{"7":1234.5},)"
      R"("month":"2025-03-01","net_worth":0.0,)"
      R"("one_time_expenses":[{"amount":400.0,"id":6,"label":"Tyres","pay_from_account_id":2,)"
      R"("planned_month":"2025-03-01"}],)"
      R"("one_time_income":[{"amount":10.0,"deposit_account_id":null,"id":5,"label":null,)"
      R"("planned_month":"2025-03-01"}],)"
      R"("one_time_transfers":[{"amount":1e16,"from_account_id":2,"id":8,"label":"Save",)"
      R"("planned_month":"2025-03-01","to_account_id":null}],)"
      R"("total_expenses":445.0,"total_income":1244.5}},)"
      R"("sandbox_id":null,"scenarios":{"1":"Current"},"start_month":"2025-03-01"})";
  EXPECT_EQ(projection_json(one_month_result()), want);
}

TEST(ProjectionJson, ExactKeySets) {
  ProjectionResult result = one_month_result();
  result.sandbox_id = 12;
  const Json doc = Json::parse(projection_json(result));
  EXPECT_EQ(keys(doc), (std::vector<std::string>{"accounts", "chart_series", "end_month", "generated_at",
                                                 "months", "sandbox_id", "scenarios", "start_month"}));
  EXPECT_EQ(doc["sandbox_id"], 12);
  const Json& month = doc["months"]["2025-03-01"];
  EXPECT_EQ(keys(month), (std::vector<std::string>{
                             "account_balances", "active_scenario_id", "active_scenario_name",
                             "bills_applied", "income_applied", "month", "net_worth", "one_time_expenses",
                             "one_time_income", "one_time_transfers", "total_expenses", "total_income"}));
  EXPECT_EQ(keys(month["one_time_income"][0]),
            (std::vector<std::string>{"amount", "deposit_account_id", "id", "label", "planned_month"}));
  EXPECT_EQ(keys(month["one_time_expenses"][0]),
            (std::vector<std::string>{"amount", "id", "label", "pay_from_account_id", "planned_month"}));
  EXPECT_EQ(keys(month["one_time_transfers"][0]),
            (std::vector<std::string>{"amount", "from_account_id", "id", "label", "planned_month",
                                      "to_account_id"}));
}

TEST(ProjectionJson, NoMonthsKeepsNamesAndBounds) {
  ProjectionResult result = one_month_result();
  // Without months the three id sets are empty, and the names and bounds must still come out,
  // since they are read from the result itself. The end before the start is written as it stands.
  result.months.clear();
  result.start_month = ym(2025, 6);
  result.end_month = ym(2025, 5);
  EXPECT_EQ(projection_json(result),
            R"({"accounts":{"10":"Visa","2":"Checking"},"chart_series":[],"end_month":"2025-05-01",)"
            R"("generated_at":null,"months":{},"sandbox_id":null,"scenarios":{"1":"Current"},)"
            R"("start_month":"2025-06-01"})");
}

TEST(ProjectionJson, IdKeysInByteOrderAndCents) {
  // The lowest int64 has the longest key text, and it stretches the account ids over more than
  // 2^63, so they are ranked through the hash table and not by offset.
  const int64_t min = std::numeric_limits<int64_t>::min();
  ProjectionResult result = one_month_result();
  result.accounts = {{10, "b"}, {9, "a"}, {-3, "c"}};
  // This reference points into result.months, so it must not be used after the push_back below,
  // which may move the months.
  ProjectionMonth& march = result.months[0];
  // NaN and infinity become null, and so does 1e308, which overflows once multiplied by 100 for
  // cents. 2.675 times 100 comes to 267.5 and gives 2.68; -0.005 gives -0.01.
  march.set_amounts(Entries{{min, 1.0},
                            {-1, std::numeric_limits<double>::quiet_NaN()},
                            {0, 2.675},
                            {2, std::numeric_limits<double>::infinity()},
                            {10, -0.005},
                            {100, 1e308}},
                    march.income_applied, march.bills_applied);
  // A later month with fewer ids and one new one: each month lists only its own.
  ProjectionMonth next = result.months[0];
  next.month = ym(2025, 4);
  next.set_amounts(Entries{{3, 5.0}, {10, 1.0}}, next.income_applied, next.bills_applied);
  result.months.push_back(next);
  const std::string text = projection_json(result);
  for (const char* part :
       {R"("accounts":{"-3":"c","10":"b","9":"a"})",
        R"("2025-03-01":{"account_balances":{"-1":null,"-9223372036854775808":1.0,"0":2.68,"10":-0.01,)"
        R"("100":null,"2":null},)",
        R"("2025-04-01":{"account_balances":{"10":1.0,"3":5.0},)"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  }
}

// Each month's map in key byte order whatever the order of its entries, the last amount of a repeated id,
// a month with the ids of the month before or of a year before, and ids close together or far apart.
TEST(ProjectionJson, IdMapsOfEveryShape) {
  struct Case {
    const char* name;
    std::vector<Entries> bills;  // of consecutive months
    std::vector<std::string> want;
  };
  // Sets of ids by turns, A B A B ... A, then C C: a month's ids are those of twelve months before
  // (month 12), of none of the months kept (13) or of the month before (14).
  Case by_turns{"by turns", {}, {}};
  // The amounts grow with i, so a month that reuses an earlier key order but also took that
  // month's amounts would not match.
  for (int i = 0; i < 15; ++i) {
    const double amount = i;
    const int set = i < 13 ? i % 2 : 2;
    const Entries sets[] = {Entries{{2, amount}, {10, amount + 0.5}}, Entries{{3, amount}},
                            Entries{{7, amount}, {30, amount + 0.5}}};
    // The first gap takes the half amount and the last one i itself, to which the text adds .0:
    // month 4 expects "10":4.5,"2":4.0.
    const char* wants[] = {R"("bills_applied":{"10":{},"2":{}.0})", R"("bills_applied":{"3":{}.0})",
                           R"("bills_applied":{"30":{},"7":{}.0})"};
    by_turns.bills.push_back(sets[set]);
    by_turns.want.push_back(set == 1 ? qm::format(wants[set], i)
                                     : qm::format(wants[set], json_real_text(amount + 0.5), i));
  }
  // The far apart ids span 2^40 + 5, well over the limit of 4 * 5 + 64 = 84 for their five
  // entries, so they use the hash table; the other cases stay within their limits and use offsets.
  const Case cases[] = {
      by_turns,
      {"close together",
       {Entries{}, Entries{{2, 1.0}, {10, 2.0}, {11, 3.0}}, Entries{{2, 4.0}, {10, 5.0}, {11, 6.0}},
        Entries{{11, 7.0}}},
       {R"("bills_applied":{})", R"("bills_applied":{"10":2.0,"11":3.0,"2":1.0})",
        R"("bills_applied":{"10":5.0,"11":6.0,"2":4.0})", R"("bills_applied":{"11":7.0})"}},
      {"unordered and repeated",
       {Entries{{10, 1.0}, {2, 2.0}, {10, 3.0}}, Entries{{10, 4.0}, {2, 5.0}, {10, 6.0}}},
       {R"("bills_applied":{"10":3.0,"2":2.0})", R"("bills_applied":{"10":6.0,"2":5.0})"}},
      {"far apart",
       {Entries{}, Entries{{-5, 1.0}, {7, 2.0}, {int64_t{1} << 40, 3.0}},
        Entries{{int64_t{1} << 40, 4.0}, {-5, 5.0}}},
       {R"("bills_applied":{})", R"("bills_applied":{"-5":1.0,"1099511627776":3.0,"7":2.0})",
        R"("bills_applied":{"-5":5.0,"1099511627776":4.0})"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProjectionResult result = one_month_result();
    // A copy, because the months are cleared next.
    const ProjectionMonth first = result.months[0];
    result.months.clear();
    for (size_t i = 0; i < c.bills.size(); ++i) {
      ProjectionMonth month = first;
      // Counting in ordinals carries past December, so the fifteen months by turns run from March
      // 2025 to May 2026, and their texts ascend in the order of the bills.
      month.month = month_from_ordinal(month_ordinal(ym(2025, 3)) + static_cast<int>(i));
      month.set_amounts(month.account_balances, month.income_applied, c.bills[i]);
      result.months.push_back(month);
    }
    const std::string text = projection_json(result);
    // Each search starts just past the previous match, so the parts must appear in month order.
    // The check inside has to stop the test on a miss, as npos + 1 would wrap to 0.
    size_t from = 0;
    for (const std::string& part : c.want) {
      const size_t at = text.find(part, from);
      ASSERT_NE(at, std::string::npos) << part << "\n" << text;
      from = at + 1;
    }
  }
}

// The months go in as April, March, April. A stable sort keeps the two Aprils in their given
// order, and the later one, with net worth 2.0, replaces the earlier.
TEST(ProjectionJson, MonthsOutOfOrderGoInTextOrderAndTheLastOfATextCounts) {
  ProjectionResult result = one_month_result();
  ProjectionMonth april = result.months[0];
  april.month = ym(2025, 4);
  april.net_worth = 1.0;
  ProjectionMonth april_again = april;
  april_again.net_worth = 2.0;
  result.months.insert(result.months.begin(), april);
  result.months.push_back(april_again);
  const Json doc = Json::parse(projection_json(result));
  EXPECT_EQ(keys(doc["months"]), (std::vector<std::string>{"2025-03-01", "2025-04-01"}));
  EXPECT_EQ(doc["months"]["2025-04-01"]["net_worth"], 2.0);
}

// The run crosses a year end and includes both bounds, giving four months. They already ascend, so
// the writer takes them as they are without sorting.
TEST(ProjectionJson, MonthsInCalendarOrderFromARun) {
  PlanModel plan = testing::plan_with({testing::account(1, "checking", 100)});
  const ProjectionResult result = run_projection(plan, ym(2025, 11), ym(2026, 2), 3);
  const Json doc = Json::parse(projection_json(result));
  EXPECT_EQ(keys(doc["months"]),
            (std::vector<std::string>{"2025-11-01", "2025-12-01", "2026-01-01", "2026-02-01"}));
  EXPECT_EQ(doc["months"]["2026-01-01"]["month"], "2026-01-01");
  EXPECT_EQ(doc["sandbox_id"], 3);
}

}  // namespace
}  // namespace qm
