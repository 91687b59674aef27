/*
 * Runs the projection on small plans built by hand and checks what each month's record holds. A
 * test fills a PlanModel through the builders of test_plans, runs run_projection and reads
 * balances, applied amounts, one-time items and totals from the result. EXPECT_EQ compares doubles
 * exactly, so an expected value must round the same way as the run's own arithmetic. One test
 * instead asks the amount rules afresh for each month and compares the answers. The last tests
 * copy and move months, to check that their maps keep the storage they point into.
 */
#include "engine/projection.h"

#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/amounts.h"
#include "engine/calendar.h"
#include "engine/test_plans.h"

namespace qm {
namespace {

using testing::account;
using testing::bill;
using testing::plan_with;
using testing::stream;
using testing::ym;

// A month outside the run is reported with EXPECT, since gtest's ASSERT macros do not compile in a
// function that returns a value, and the caller then reads an empty record instead of a null
// pointer. kNone is static so that the reference to it stays valid; otherwise the reference points
// into the result, which must outlive its use.
const ProjectionMonth& month_of(const ProjectionResult& result, Date month) {
  const ProjectionMonth* record = find_month(result, month);
  EXPECT_NE(record, nullptr);
  static const ProjectionMonth kNone;
  return record != nullptr ? *record : kNone;
}

using Entries = std::vector<IdAmounts::Entry>;

// Copies the entries out, so that a whole map can be compared with a braced list, order included,
// and stays readable after its month is gone.
Entries entries(const IdAmounts& map) {
  return {map.begin(), map.end()};
}

// Keeps a missing id apart from an amount of 0: a stream or bill that did not apply gives nullopt,
// which does not equal 0.
std::optional<double> amount(const IdAmounts& map, int64_t id) {
  const double* found = map.find(id);
  return found != nullptr ? std::optional<double>(*found) : std::nullopt;
}

TEST(RunProjection, MonthsFromFirstToLastByYearAndMonth) {
  const PlanModel plan = plan_with({account(1, "checking")});
  // The days do not count: 17 March to 2 May gives the records of March, April and May, and
  // start_month and end_month are cut to the first of their months as well.
  const ProjectionResult result = run_projection(plan, ym(2025, 3, 17), ym(2025, 5, 2), 4);
  ASSERT_EQ(result.months.size(), 3u);
  EXPECT_EQ(result.months[0].month, ym(2025, 3));
  EXPECT_EQ(result.months[1].month, ym(2025, 4));
  EXPECT_EQ(result.months[2].month, ym(2025, 5));
  EXPECT_EQ(result.start_month, ym(2025, 3));
  EXPECT_EQ(result.end_month, ym(2025, 5));
  EXPECT_EQ(result.sandbox_id, 4);

  const ProjectionResult across = run_projection(plan, ym(2025, 11), ym(2026, 2), std::nullopt);
  ASSERT_EQ(across.months.size(), 4u);
  EXPECT_EQ(across.months[2].month, ym(2026, 1));

  // A last month before the first gives no records and is no error. Both dates are kept in that
  // order, and the account and scenario names are still filled in.
  const ProjectionResult none = run_projection(plan, ym(2025, 6), ym(2025, 5), std::nullopt);
  EXPECT_TRUE(none.months.empty());
  EXPECT_EQ(none.start_month, ym(2025, 6));
  EXPECT_EQ(none.end_month, ym(2025, 5));
  EXPECT_EQ(none.accounts.at(1), "Account 1");
  EXPECT_EQ(none.scenarios.at(1), "Current");
}

// A debt may be stored with either sign but is carried as a negative balance: 500 and -500 on a
// card both open at -500, and 300 on the credit line at -300. The other types keep their sign, so
// the overdrawn checking account stays at -20. Net worth is the plain sum: -500 - 500 - 300 - 20 +
// 40 = -1280.
TEST(RunProjection, DebtsOpenNegativeWhateverTheStoredSign) {
  const PlanModel plan =
      plan_with({account(1, "credit_card", 500), account(2, "credit_card", -500),
                 account(3, "line_of_credit", 300), account(4, "checking", -20), account(5, "other", 40)});
  const ProjectionResult result = run_projection(plan, ym(2025, 1), ym(2025, 1), std::nullopt);
  EXPECT_EQ(entries(result.months[0].account_balances),
            (Entries{{1, -500}, {2, -500}, {3, -300}, {4, -20}, {5, 40}}));
  EXPECT_EQ(result.months[0].net_worth, -1280);
}

// An item that names no account goes to the default account if the plan holds it, else to the
// checking account of lowest id, else to the account of lowest id. A default of 9, which the plan
// does not hold, therefore falls through to checking account 5. Both streams, 100 and 10, must
// land on the same account, which then shows 110.
TEST(RunProjection, FallbackAccountForItemsWithoutOne) {
  struct Case {
    const char* name;
    std::vector<PlanAccount> accounts;
    std::optional<int64_t> default_id;
    int64_t want;
  } cases[] = {
      {"lowest checking",
       {account(3, "savings"), account(5, "checking"), account(7, "checking")},
       std::nullopt,
       5},
      {"no checking: lowest id", {account(3, "savings"), account(5, "investment")}, std::nullopt, 3},
      {"default names an inactive account", {account(3, "savings"), account(5, "checking")}, 9, 5},
      {"default names an account", {account(3, "savings"), account(5, "checking")}, 3, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlanModel plan = plan_with({});
    for (const PlanAccount& a : c.accounts) plan.accounts[a.id] = a;
    plan.default_account_id = c.default_id;
    // A deposit account of 0 counts as none.
    plan.income_streams = {stream(1, 100, "monthly", ym(2025, 1)), stream(2, 10, "monthly", ym(2025, 1), 0)};
    const ProjectionResult result = run_projection(plan, ym(2025, 1), ym(2025, 1), std::nullopt);
    EXPECT_EQ(amount(result.months[0].account_balances, c.want), 110);
  }
}

// Account 9 is not in the plan, and the two kinds of item differ in that case. The stream leaves
// no entry and no income, while the one-time gift is still listed and counted, so total_income is
// 30 and not 130. Neither is sent to the fallback account, so checking stays at 50.
TEST(RunProjection, ItemsWithAnInactiveAccount) {
  PlanModel plan = plan_with({account(1, "checking", 50)});
  plan.income_streams = {stream(1, 100, "monthly", ym(2025, 1), 9)};
  plan.one_time_income = {{1, "Gift", 30, ym(2025, 1), 9}};
  const ProjectionResult result = run_projection(plan, ym(2025, 1), ym(2025, 1), std::nullopt);
  const ProjectionMonth& m = result.months[0];
  EXPECT_TRUE(m.income_applied.empty());
  EXPECT_EQ(m.total_income, 30);
  ASSERT_EQ(m.one_time_income.size(), 1u);
  EXPECT_EQ(m.one_time_income[0].label, "Gift");
  EXPECT_EQ(amount(m.account_balances, 1), 50);
}

// May 2026 has Fridays on 1, 8, 15, 22 and 29: a weekly stream pays five times, a biweekly one
// twice. Paycheck k has the event id stream id × 10 + k, so the paychecks of stream 4 are 41 to
// 45, and each one marked complete takes one amount off: 42 and 44 leave 3 × 100 = 300. With no
// paycheck left the stream has no entry at all, rather than an entry of 0.
TEST(RunProjection, PaychecksAndTheirCompletions) {
  const int64_t id = 4;
  struct Case {
    const char* name;
    const char* frequency;
    double amount;
    std::vector<int64_t> done;
    std::optional<double> want;
  } cases[] = {
      {"weekly in a five-Friday month", "weekly", 100, {}, 500},
      {"weekly with paychecks 2 and 4 complete", "weekly", 100, {id * 10 + 2, id * 10 + 4}, 300},
      {"weekly, all five complete", "weekly", 100, {41, 42, 43, 44, 45}, std::nullopt},
      {"the stream's own event does not count for paychecks", "weekly", 100, {id}, 500},
      {"biweekly", "biweekly", 1000, {}, 2000},
      {"biweekly with one complete", "biweekly", 1000, {42}, 1000},
      {"biweekly ignores a third paycheck", "biweekly", 1000, {43}, 2000},
      {"weekly amount rounded after counting", "weekly", 10.001, {}, 50.01},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlanModel plan = plan_with({account(1, "checking")});
    // The count is applied before the rounding: 5 × 10.001 = 50.005 gives 50.01, while rounding
    // each paycheck first would give 5 × 10.00 = 50.
    plan.income_streams = {stream(id, c.amount, c.frequency, ym(2026, 1))};
    for (int64_t event : c.done) plan.completions.insert({"income", event, ym(2026, 5)});
    plan.completions.insert(
        {"income", id * 10 + 1, ym(2026, 5, 2)});  // not the first of a month: never counts
    const ProjectionResult result = run_projection(plan, ym(2026, 5), ym(2026, 6), std::nullopt);
    EXPECT_EQ(amount(month_of(result, ym(2026, 5)).income_applied, id), c.want);
  }
}

// The largest id ends in 807, so the paycheck ids of stream max / 10, which end in 801 and 802,
// still fit. For the streams min and max themselves id × 10 already leaves the range, and they
// must be paid in full: 5 × 1 and 5 × 1000.
TEST(RunProjection, PaycheckIdsAtTheEdgesOfTheIdRange) {
  PlanModel plan = plan_with({account(1, "checking")});
  const int64_t max = std::numeric_limits<int64_t>::max();
  const int64_t min = std::numeric_limits<int64_t>::min();
  plan.income_streams = {stream(min, 1, "weekly", ym(2026, 1)), stream(-3, 10, "weekly", ym(2026, 1)),
                         stream(max / 10, 100, "biweekly", ym(2026, 1)),
                         stream(max, 1000, "weekly", ym(2026, 1))};
  // The completions of max and min would match a paycheck id that had been clamped to an end of
  // the range. No paycheck here has either id, so neither may take an amount off.
  plan.completions = {{"income", -28, ym(2026, 5)},
                      {"income", max, ym(2026, 5)},
                      {"income", min, ym(2026, 5)},
                      {"income", (max / 10) * 10 + 1, ym(2026, 5)}};
  const ProjectionResult result = run_projection(plan, ym(2026, 5), ym(2026, 5), std::nullopt);
  const IdAmounts& applied = result.months[0].income_applied;
  EXPECT_EQ(amount(applied, min), 5);         // its paycheck ids overflow: none can be complete
  EXPECT_EQ(amount(applied, -3), 40);         // paycheck 2 is -3 × 10 + 2 = -28
  EXPECT_EQ(amount(applied, max / 10), 100);  // paycheck 1 is complete; paycheck 2 is still in range
  EXPECT_EQ(amount(applied, max), 5000);
}

// The run steps through due months and keeps each item's amount until a change, a raise or a seasonal month
// can move it; month by month it must still give what the rules give when asked afresh.
// Year 0 is the first that a file can hold; its months have the smallest ordinals.
TEST(RunProjection, AgreesWithTheRulesMonthByMonth) {
  for (const int base : {2023, 0}) {
    SCOPED_TRACE(base);
    // Shadows testing::ym and shifts the plan's dates to the base year. With base 0, ym(2023, 5)
    // is May of year 0 and ym(2025, 1) is January of year 2, so both passes run the same plan in
    // different years.
    auto ym = [base](int year, unsigned month, unsigned day = 1) {
      return testing::ym(base + year - 2023, month, day);
    };
    PlanModel plan = plan_with({account(1, "checking")});
    const char* frequencies[] = {"monthly", "bimonthly", "quarterly", "semiannual",
                                 "annual",  "weekly",    "odd"};
    int64_t id = 0;
    for (const char* frequency : frequencies) {
      // Seven frequencies with three starts give the ids 1 to 21. The starts lie before the run,
      // inside it, and in the middle of a month. The settings below depend on different remainders
      // of the id, so raises, end months, seasons and changes meet in varying combinations.
      for (Date start : {ym(2023, 5), ym(2025, 2), ym(2025, 4, 15)}) {
        ++id;
        PlanBill b = bill(id, 100 + static_cast<double>(id), frequency, start);
        // No rate and a rate of 0 are both covered: ids divisible by 3 have none, and 5, 10 and 20
        // get 0.01 × 0.
        b.escalation_rate = id % 3 == 0 ? std::optional<double>() : 0.01 * static_cast<double>(id % 5);
        b.raise_month = static_cast<unsigned>(id % 12 + 1);
        if (id % 4 == 0) b.end_month = ym(2026, 3);
        b.is_seasonal = id % 2 == 0;
        plan.monthly_overrides[id] = {{2u, 50.0}, {3u, 50.0}, {8u, 75.5}};
        if (id % 3 == 1) {
          // The last change ends the bill from January 2027, so the final six months of the run
          // must show no entry for it.
          plan.bill_changes[id] = {
              testing::percent_change(ym(2025, 3), 7), testing::set_change(ym(2025, 9), 140),
              testing::percent_change(ym(2026, 1), 3, true), testing::ends_change(ym(2027, 1))};
        }
        plan.bills.push_back(b);
        PlanIncomeStream s = stream(id, 1000 + static_cast<double>(id), frequency, start);
        s.escalation_rate = b.escalation_rate;
        s.raise_month = b.raise_month;
        if (id % 3 == 2) plan.income_changes[id] = {testing::set_change(ym(2025, 6), 900, true)};
        // Weekly streams are left out, as the comparison below does not count paychecks;
        // PaychecksAndTheirCompletions covers those. The std::string makes this a comparison of
        // text, not of two pointers.
        if (std::string(frequency) != "weekly") plan.income_streams.push_back(s);
      }
    }
    const ProjectionResult result = run_projection(plan, ym(2025, 1), ym(2027, 6), std::nullopt);
    for (const ProjectionMonth& m : result.months) {
      for (const PlanBill& b : plan.bills) {
        SCOPED_TRACE("bill " + std::to_string(b.id) + " in " +
                     std::to_string(month_ordinal(m.month) % 12 + 1));
        // The record's date is the first of its month and is compared with the full start date, so
        // a start on 15 April 2025 leaves April out and May is the first month in. The end month
        // itself still belongs to the window.
        const bool in_window = m.month >= b.start_month && (!b.end_month || m.month <= *b.end_month);
        const BillAmount want = bill_amount_for_month(b, m.month, plan.monthly_overrides, plan.bill_changes);
        // A bill that is outside its window, not due or ended by a change must have no entry; an
        // entry of 0 would fail the comparison.
        const bool applies =
            in_window && bill_due_in_month(b, m.month) && want.kind != BillAmount::Kind::kEnded;
        EXPECT_EQ(amount(m.bills_applied, b.id), applies ? std::optional<double>(want.value) : std::nullopt);
      }
      for (const PlanIncomeStream& s : plan.income_streams) {
        SCOPED_TRACE("stream " + std::to_string(s.id));
        const bool in_window = m.month >= s.start_month && (!s.end_month || m.month <= *s.end_month);
        const std::optional<double> want = income_amount_for_month(s, m.month, plan.income_changes);
        const bool applies = in_window && income_paid_in_month(s, m.month) && want.has_value();
        EXPECT_EQ(amount(m.income_applied, s.id), applies ? want : std::nullopt);
      }
    }
  }
}

// A monthly stream has no paychecks to number, so its completion carries the stream's own id. It
// is dated March 2025 and takes out March's 900, while April's is paid.
TEST(RunProjection, StreamEventCompleteInTheFirstMonthOnly) {
  PlanModel plan = plan_with({account(1, "checking")});
  plan.income_streams = {stream(2, 900, "monthly", ym(2025, 1))};
  plan.completions = {{"income", 2, ym(2025, 3)}};
  const ProjectionResult result = run_projection(plan, ym(2025, 3), ym(2025, 4), std::nullopt);
  EXPECT_TRUE(result.months[0].income_applied.empty());
  EXPECT_EQ(result.months[0].total_income, 0);
  EXPECT_EQ(amount(result.months[1].income_applied, 2), 900);
  EXPECT_EQ(amount(result.months[1].account_balances, 1), 900);
}

// January has the quarterly 100, February and March the 10 of the stream whose end month, March,
// is still paid, and April the quarterly 100 again. Stream 3 belongs to scenario 2, which is not
// active in this run, so its 1000 must not show in a total.
TEST(RunProjection, StreamsOutsideTheirMonthsOrScenario) {
  PlanModel plan = plan_with({account(1, "checking")});
  PlanIncomeStream ending = stream(1, 10, "monthly", ym(2025, 2));
  ending.end_month = ym(2025, 3);
  PlanIncomeStream quarterly = stream(2, 100, "quarterly", ym(2025, 1));
  PlanIncomeStream other = stream(3, 1000, "monthly", ym(2025, 1), std::nullopt, 2);
  plan.income_streams = {ending, quarterly, other};
  const ProjectionResult result = run_projection(plan, ym(2025, 1), ym(2025, 4), std::nullopt);
  std::vector<double> totals;
  for (const ProjectionMonth& m : result.months) totals.push_back(m.total_income);
  EXPECT_EQ(totals, (std::vector<double>{100, 10, 10, 100}));
}

TEST(RunProjection, ScenarioSwitches) {
  PlanModel plan = plan_with({account(1, "checking")});
  plan.scenarios[2] = PlanScenario{2, "Sabbatical", false};
  // Stream 1 pays in scenario 1 and stream 2 in scenario 2, so a month's total tells which
  // scenario it ran under: 10 from June to August, 100 in the other months. A switch takes effect
  // in its own month and holds until the next one. November has two, to 5 and then to 1, and the
  // one listed last wins.
  plan.income_streams = {stream(1, 100, "monthly", ym(2025, 1)),
                         stream(2, 10, "monthly", ym(2025, 1), std::nullopt, 2)};
  // The switch into scenario 2 names a from-scenario that is not active: it takes effect all the same.
  plan.scenario_switches = {{7, 2, ym(2025, 6)},
                            {std::nullopt, 1, ym(2025, 9)},
                            {std::nullopt, 5, ym(2025, 11)},
                            {std::nullopt, 1, ym(2025, 11)}};
  const ProjectionResult result = run_projection(plan, ym(2025, 5), ym(2025, 11), std::nullopt);
  std::vector<std::pair<double, std::string>> got;
  for (const ProjectionMonth& m : result.months) got.emplace_back(m.total_income, m.active_scenario_name);
  const std::vector<std::pair<double, std::string>> want = {
      {100, "Current"}, {10, "Sabbatical"}, {10, "Sabbatical"}, {10, "Sabbatical"},
      {100, "Current"}, {100, "Current"},   {100, "Current"}};
  EXPECT_EQ(got, want);
  EXPECT_EQ(result.months[1].active_scenario_id, 2);

  // A switch to a scenario that the plan does not hold is still followed: 5 becomes the active id,
  // its name is empty, and as no stream belongs to it nothing is paid.
  plan.scenario_switches = {{std::nullopt, 5, ym(2025, 6)}};
  const ProjectionResult unknown = run_projection(plan, ym(2025, 6), ym(2025, 6), std::nullopt);
  EXPECT_EQ(unknown.months[0].active_scenario_id, 5);
  EXPECT_EQ(unknown.months[0].active_scenario_name, "");
  EXPECT_EQ(unknown.months[0].total_income, 0);
}

// In the run's first month an envelope bill takes what the recorded spending has left of it, 400 -
// 150 = 250; the next month takes the full 400. The bill starts in January and the run in
// February, so the rule goes by the run's first month, not the bill's. With nothing left there is
// no entry, also when the spending went past the amount, as 410.5 does. A remainder of 399.996 is
// rounded to 400.
TEST(RunProjection, EnvelopeBillFirstMonthRemainder) {
  struct Case {
    const char* name;
    std::optional<double> spent;
    std::optional<double> want_first;
  } cases[] = {
      {"nothing spent", std::nullopt, 400}, {"150 spent", 150, 250},
      {"all spent", 400, std::nullopt},     {"more than all spent", 410.5, std::nullopt},
      {"remainder rounded", 0.004, 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlanModel plan = plan_with({account(1, "checking")});
    PlanBill groceries = bill(3, 400, "monthly", ym(2025, 1));
    groceries.is_envelope = true;
    plan.bills = {groceries};
    if (c.spent) plan.spending_totals[3] = *c.spent;
    const ProjectionResult result = run_projection(plan, ym(2025, 2), ym(2025, 3), std::nullopt);
    EXPECT_EQ(amount(result.months[0].bills_applied, 3), c.want_first);
    EXPECT_EQ(amount(result.months[1].bills_applied, 3), 400);
  }
}

TEST(RunProjection, BillsMoveMoneyBetweenAccounts) {
  PlanModel plan =
      plan_with({account(1, "checking", 1000), account(2, "savings", 0), account(3, "credit_card", -50)});
  plan.bills = {
      bill(1, 300, "monthly", ym(2025, 1), 1, 2),  // checking to savings
      bill(2, 20, "monthly", ym(2025, 1), 3),      // from a card: paid from checking instead
      bill(3, 5, "monthly", ym(2025, 1), 9, 2)};   // from an inactive account: counts as paid, debits none
  const ProjectionResult result = run_projection(plan, ym(2025, 1), ym(2025, 1), std::nullopt);
  const ProjectionMonth& m = result.months[0];
  // Checking pays 300 and the redirected 20, so 1000 - 320 = 680. Savings receives the 300 and
  // also the 5 of bill 3, which has no entry in bills_applied and no part in total_expenses. Net
  // worth is 680 + 305 - 50 = 935.
  EXPECT_EQ(entries(m.account_balances), (Entries{{1, 680}, {2, 305}, {3, -50}}));
  EXPECT_EQ(entries(m.bills_applied), (Entries{{1, 300}, {2, 20}}));
  EXPECT_EQ(m.total_expenses, 320);
  EXPECT_EQ(m.net_worth, 935);
}

TEST(RunProjection, CompletedAndOffScheduleBills) {
  PlanModel plan = plan_with({account(1, "checking")});
  PlanBill ended = bill(1, 10, "monthly", ym(2025, 1));
  ended.end_month = ym(2025, 1);
  plan.bills = {ended, bill(2, 20, "monthly", ym(2025, 3)), bill(3, 40, "bimonthly", ym(2025, 1)),
                bill(4, 80, "monthly", ym(2025, 1))};
  plan.completions = {{"bill", 4, ym(2025, 2)}, {"one_time_expense", 4, ym(2025, 2)}};
  plan.bill_changes[3] = {testing::ends_change(ym(2025, 3))};
  const ProjectionResult result = run_projection(plan, ym(2025, 1), ym(2025, 3), std::nullopt);
  std::vector<double> totals;
  for (const ProjectionMonth& m : result.months) totals.push_back(m.total_expenses);
  // January is 10 + 40 + 80 = 130. In February bill 1 is past its end month, bill 2 has not
  // started, bill 3 is off its two-month schedule and bill 4 is complete, so nothing is paid. In
  // March bill 3 would be due again, but its ends change takes effect in that very month, which
  // leaves 20 + 80 = 100.
  EXPECT_EQ(totals, (std::vector<double>{130, 0, 100}));
}

// Account 2 is a debt that a bill of 300 pays from checking. The account's payment type can
// replace that amount, and the balance owed caps it. want_applied is what the bill took after
// both, and checking must fall by exactly that much.
TEST(RunProjection, CardPaymentBillsThroughTheMonth) {
  struct Case {
    const char* name;
    PlanAccount card;
    double bill_amount;
    std::optional<double> set_amount;  // a set change makes the amount scheduled
    std::optional<double> want_applied;
    double want_card;
    double want_checking;
  } cases[] = {
      {"minimum mode",
       [] {
         // Interest of 1000 × 0.24 / 12 = 20 makes 1020 owed. The minimum payment of 45 replaces
         // the bill's 300 and leaves 975.
         auto a = account(2, "credit_card", 1000, 0.24);
         a.cc_payment_type = "minimum";
         return a;
       }(),
       300, std::nullopt, 45, -975, 955},
      {"full mode",
       [] {
         // The whole 812.34 replaces the 300, and no interest is added despite the rate, so the
         // card ends the month at 0.
         auto a = account(2, "credit_card", 812.34, 0.24);
         a.cc_payment_type = "full";
         return a;
       }(),
       300, std::nullopt, 812.34, 0, 1000 - 812.34},
      {"fixed payment capped",
       [] {
         // The stored -100 is a debt of 100, and interest of 1 makes it 101. The payment of 300 is
         // capped there, so the card stops at 0 and does not go into credit.
         auto a = account(2, "credit_card", -100, 0.12);
         a.cc_payment_type = "fixed";
         return a;
       }(),
       300, std::nullopt, 101, 0, 899},
      {"card at 0 takes nothing", account(2, "credit_card", 0, 0.12), 300, std::nullopt, std::nullopt, 0,
       1000},
      {"scheduled amount is never replaced",
       [] {
         // The same card as in minimum mode, where 45 took the place of the bill's amount. Here
         // the set change makes it 60, which is paid as it stands after the interest: -1020 + 60 =
         // -960.
         auto a = account(2, "credit_card", 1000, 0.24);
         a.cc_payment_type = "minimum";
         return a;
       }(),
       300, 60, 60, -1000 * 1.02 + 60, 940},
      {"interest only line",
       [] {
         // One month's interest, 5000 × 0.09 / 12 = 37.5, is all that the bill pays, so the debt
         // stays at 5000.
         auto a = account(2, "line_of_credit", 5000, 0.09);
         a.loc_payment_type = "interest_only";
         return a;
       }(),
       300, std::nullopt, 37.5, -5000, 962.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlanModel plan = plan_with({account(1, "checking", 1000), c.card});
    plan.bills = {bill(5, c.bill_amount, "monthly", ym(2025, 1), 1, 2)};
    if (c.set_amount) plan.bill_changes[5] = {testing::set_change(ym(2025, 1), *c.set_amount)};
    const ProjectionResult result = run_projection(plan, ym(2025, 1), ym(2025, 1), std::nullopt);
    const ProjectionMonth& m = result.months[0];
    EXPECT_EQ(amount(m.bills_applied, 5), c.want_applied);
    EXPECT_EQ(m.total_expenses, c.want_applied.value_or(0));
    EXPECT_EQ(amount(m.account_balances, 2), c.want_card);
    EXPECT_EQ(amount(m.account_balances, 1), c.want_checking);
  }
}

// A bill whose paying account resolves to the account it pays into moves nothing: the account would be
// charged and credited the same amount, and the amount would count as an expense that is none.
TEST(RunProjection, ABillPaidFromTheAccountItPaysIntoMovesNothing) {
  auto minimum_card = [](int64_t id, double balance) {
    PlanAccount a = account(id, "credit_card", balance, 0.2);
    a.cc_payment_type = "minimum";
    return a;
  };
  struct Case {
    const char* name;
    PlanModel plan;
    PlanBill bill;
    // Interest is still added to the debts, and it is the whole difference from the opening
    // balances: 450 × 0.2 / 12 = 7.5 on card 1, 1000 × 0.12 / 12 = 10 on the credit line, and 100
    // × 0.2 / 12, to the cent 1.67, on card 2. Where card 2 is named as the payer, the bill is
    // redirected to the fallback account; without a checking account that is the lowest id, card
    // 1, the very card being paid.
    Entries want_balances;
  } cases[] = {
      // The fallback is the card itself: no checking account, and the card has the lowest id.
      {"a card's own payment bill, with only cards",
       plan_with({minimum_card(1, 450), account(2, "line_of_credit", 1000, 0.12)}),
       bill(1, 0, "monthly", ym(2026, 1), std::nullopt, 1), Entries{{1, -457.5}, {2, -1010}}},
      {"a card's payment named from another card, redirected to the card itself",
       plan_with({minimum_card(1, 450), minimum_card(2, 100)}), bill(1, 0, "monthly", ym(2026, 1), 2, 1),
       Entries{{1, -457.5}, {2, -101.67}}},
      {"from checking into the same checking", plan_with({account(1, "checking", 1000)}),
       bill(1, 100, "monthly", ym(2026, 1), 1, 1), Entries{{1, 1000}}},
      {"from the default account into itself",
       [] {
         // With account 2 as the default, a bill that names no paying account is charged to
         // savings, which is also where it pays into. Without the default it would come from
         // checking and move 100.
         PlanModel plan = plan_with({account(1, "checking", 1000), account(2, "savings", 500)});
         plan.default_account_id = 2;
         return plan;
       }(),
       bill(1, 100, "monthly", ym(2026, 1), std::nullopt, 2), Entries{{1, 1000}, {2, 500}}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.plan.bills = {c.bill};
    const ProjectionResult result = run_projection(c.plan, ym(2026, 4), ym(2026, 4), std::nullopt);
    const ProjectionMonth& m = result.months[0];
    EXPECT_EQ(entries(m.account_balances), c.want_balances);
    EXPECT_EQ(entries(m.bills_applied), Entries{});
    EXPECT_EQ(m.total_expenses, 0);
    EXPECT_EQ(m.total_income, 0);
  }
}

TEST(RunProjection, OneTimeItems) {
  PlanModel plan = plan_with({account(1, "checking", 1000), account(2, "savings"),
                              account(3, "credit_card", 100), account(4, "line_of_credit", 300)});
  plan.one_time_expenses = {{1, std::nullopt, 40, ym(2025, 1), 3},  // from a card: deeper debt
                            {2, "Off day", 7, ym(2025, 1, 15), 1},  // not the first of a month: never falls
                            {3, "Done", 9, ym(2025, 1), 1}};
  plan.one_time_transfers = {{1, "Save", 300, ym(2025, 1), 1, 2},
                             {2, "Nowhere", 50, ym(2025, 1), 1, std::nullopt},
                             {3, "Pay off", 500, ym(2025, 1), 1, 4},
                             {4, "Later", 1, ym(2025, 2), 1, 2}};
  plan.completions = {{"one_time_expense", 3, ym(2025, 1)}, {"one_time_transfer", 4, ym(2025, 2)}};
  const ProjectionResult result = run_projection(plan, ym(2025, 1), ym(2025, 2), std::nullopt);
  const ProjectionMonth& m = result.months[0];
  // Checking pays 300 into savings and 500 towards the credit line. The line owed just 300, so the
  // other 200 goes back to checking and the line stops at 0. The expense of 40 takes the card from
  // -100 to -140.
  EXPECT_EQ(entries(m.account_balances),
            (Entries{{1, 1000 - 300 - 500 + 200}, {2, 300}, {3, -140}, {4, 0}}));
  // Transfers are neither expense nor income, so the 40 charged to the card is all that counts.
  EXPECT_EQ(m.total_expenses, 40);
  EXPECT_EQ(m.total_income, 0);
  ASSERT_EQ(m.one_time_expenses.size(), 1u);
  EXPECT_EQ(m.one_time_expenses[0].id, 1);
  // The transfer without a receiving account is listed too, which makes the one with id 3 the
  // third entry.
  ASSERT_EQ(m.one_time_transfers.size(), 3u);
  EXPECT_EQ(m.one_time_transfers[2].id, 3);
  EXPECT_TRUE(result.months[1].one_time_transfers.empty());
}

// A transfer without a receiving account (its account deleted, or none chosen) moves nothing: money from
// one's own account into none would leave net worth unseen. One into an account the plan does not hold
// still leaves its paying account.
TEST(RunProjection, OneTimeTransferWithoutAReceivingAccountMovesNothing) {
  struct Case {
    const char* name;
    std::optional<int64_t> from;
    std::optional<int64_t> to;
    double want_checking;
    double want_savings;
    double want_card;
  } cases[] = {
      {"no receiving account", 2, std::nullopt, 1000, 2000, -640},
      {"receiving account 0", 2, 0, 1000, 2000, -640},
      {"nor a paying account: the fallback is not charged", std::nullopt, std::nullopt, 1000, 2000, -640},
      {"into an account the plan does not hold", 2, 9, 1000, 1360, -640},
      {"into the card", 2, 3, 1000, 1360, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlanModel plan =
        plan_with({account(1, "checking", 1000), account(2, "savings", 2000), account(3, "credit_card", 640)});
    plan.one_time_transfers = {{1, "Pay off the card", 640, ym(2026, 5), c.from, c.to}};
    const ProjectionResult result = run_projection(plan, ym(2026, 5), ym(2026, 5), std::nullopt);
    const ProjectionMonth& m = result.months[0];
    EXPECT_EQ(entries(m.account_balances),
              (Entries{{1, c.want_checking}, {2, c.want_savings}, {3, c.want_card}}));
    // A transfer between two accounts of the plan leaves net worth as it was: paying the card
    // gives 1000 + 1360 + 0 = 2360, the same as 1000 + 2000 - 640. Into account 9 the 640 leaves
    // savings and reaches no balance, so net worth falls to 1720.
    EXPECT_EQ(m.net_worth, c.want_checking + c.want_savings + c.want_card);
    // The item is listed in each case, whether or not it moved money.
    ASSERT_EQ(m.one_time_transfers.size(), 1u);
    EXPECT_EQ(m.one_time_transfers[0].id, 1);
  }
}

// IdAmounts::find is a binary search, so a map left in the plan's order, 9, 4, -3, would make
// lookups miss entries that it holds. The order is signed, which puts the negative id first.
TEST(RunProjection, AppliedMapsAscendEvenForAPlanOutOfIdOrder) {
  PlanModel plan = plan_with({account(1, "checking")});
  plan.bills = {bill(9, 1, "monthly", ym(2025, 1)), bill(4, 2, "monthly", ym(2025, 1)),
                bill(-3, 3, "monthly", ym(2025, 1))};
  plan.income_streams = {stream(8, 10, "monthly", ym(2025, 1)), stream(2, 20, "monthly", ym(2025, 1))};
  const ProjectionResult result = run_projection(plan, ym(2025, 1), ym(2025, 2), std::nullopt);
  for (const ProjectionMonth& m : result.months) {
    EXPECT_EQ(entries(m.bills_applied), (Entries{{-3, 3}, {4, 2}, {9, 1}}));
    EXPECT_EQ(entries(m.income_applied), (Entries{{2, 20}, {8, 10}}));
  }
}

// Each bill's changes, overrides and spending are its own whatever order the plan lists the bills in, also
// after a bill whose id is above every id that has any.
TEST(RunProjection, BillsOutOfIdOrderKeepTheirOwnChangesAndOverrides) {
  PlanModel plan = plan_with({account(1, "checking")});
  PlanBill changed = bill(9, 20, "monthly", ym(2025, 1));
  changed.is_envelope = true;
  PlanBill seasonal = bill(4, 30, "monthly", ym(2025, 1));
  seasonal.is_seasonal = true;
  plan.bills = {bill(12, 10, "monthly", ym(2025, 1)), changed, seasonal};
  plan.bill_changes[9] = {testing::set_change(ym(2025, 2), 25)};
  plan.bill_changes[4] = {testing::percent_change(ym(2025, 2), 10)};
  plan.monthly_overrides[4] = {{2u, 50.0}};
  plan.spending_totals[9] = 5;
  const ProjectionResult result = run_projection(plan, ym(2025, 1), ym(2025, 2), std::nullopt);
  // In January bill 9 has 5 of its 20 spent and takes 15, while the others take their base
  // amounts. In February bill 4 takes its override of 50 raised by 10 percent, 55, and bill 9 its
  // changed 25 in full, as the remainder rule covers the first month only. Bill 12 is listed first
  // and has no data of its own; a lookup that only moved forward from it would miss what belongs
  // to 9 and 4.
  EXPECT_EQ(entries(result.months[0].bills_applied), (Entries{{4, 30}, {9, 15}, {12, 10}}));
  EXPECT_EQ(entries(result.months[1].bills_applied), (Entries{{4, 55}, {9, 25}, {12, 10}}));
}

// Above 2^53 neighbouring doubles lie 2 apart, so 1 + 1e16 rounds back to 1e16. The order of the
// additions therefore decides whether the 1 is still there once the two big balances cancel.
TEST(RunProjection, NetWorthAddsInAscendingAccountId) {
  // In id order (2, 3, 10) the big balances cancel first and 1 survives; added in text order ("10", "2", "3")
  // the 1 would be lost.
  const PlanModel plan =
      plan_with({account(10, "checking", 1), account(2, "checking", 1e16), account(3, "checking", -1e16)});
  const ProjectionResult result = run_projection(plan, ym(2025, 1), ym(2025, 1), std::nullopt);
  EXPECT_EQ(result.months[0].net_worth, 1);
}

// Each item is added to the one running total in the order of the month: ((bills + e1) + e2), never
// bills + (e1 + e2). On these amounts the running total lands on a half cent, where the two orders round
// to different cents.
TEST(RunProjection, RunningTotalsAddItemByItemInTheMonthsOrder) {
  // The regular amounts come to 1714.245 in decimal and the one-time ones to 534.83, together
  // 2249.075. The binary sum can fall on either side of that half cent, depending on the order of
  // the additions; in the month's order the total rounds to 2249.07. Income and expenses use the
  // same amounts, so both totals must give that figure.
  const std::vector<double> regular = {391.54, 423.32, 324.31, 575.075};
  const std::vector<double> one_time = {506.61, 28.22};
  PlanModel plan = plan_with({account(1, "checking", 1000)});
  for (size_t i = 0; i < regular.size(); ++i) {
    const auto id = static_cast<int64_t>(i) + 1;
    plan.bills.push_back(bill(id, regular[i], "monthly", ym(2026, 3), 1));
    plan.income_streams.push_back(stream(id, regular[i], "monthly", ym(2026, 3), 1));
  }
  for (size_t i = 0; i < one_time.size(); ++i) {
    const auto id = static_cast<int64_t>(i) + 1;
    plan.one_time_expenses.push_back({id, std::nullopt, one_time[i], ym(2026, 5), 1});
    plan.one_time_income.push_back({id, std::nullopt, one_time[i], ym(2026, 5), 1});
  }
  const ProjectionResult result = run_projection(plan, ym(2026, 3), ym(2026, 6), std::nullopt);
  struct Case {
    const char* name;
    double got;
  } cases[] = {{"total expenses", month_of(result, ym(2026, 5)).total_expenses},
               {"total income", month_of(result, ym(2026, 5)).total_income}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.got, 2249.07);
  }
}

// Net worth is rounded for the record, but the rounding does not feed back into the balance. Each
// month adds 0.004: the first shows a net worth of 0, and by the third the balance of 0.012 shows
// as 0.01. A balance rounded every month would stay at 0.
TEST(RunProjection, BalancesCarryUnroundedBetweenMonths) {
  PlanModel plan = plan_with({account(1, "checking")});
  plan.income_streams = {stream(1, 0.004, "monthly", ym(2025, 1))};
  const ProjectionResult result = run_projection(plan, ym(2025, 1), ym(2025, 3), std::nullopt);
  EXPECT_EQ(result.months[0].net_worth, 0);
  // Written as repeated addition, as the run does it, because 3 × 0.004 need not give the same
  // double.
  EXPECT_EQ(amount(result.months[2].account_balances, 1), 0.004 + 0.004 + 0.004);
  EXPECT_EQ(result.months[2].net_worth, 0.01);
}

TEST(RunProjection, EmptyAndOddPlansRunToTheEnd) {
  PlanModel empty;
  // Without accounts there is not even a fallback to credit or debit. The one-time items still
  // count in the totals, 25 and 5, while the balances stay empty and net worth stays 0.
  empty.one_time_income = {{1, std::nullopt, 25, ym(2025, 2), std::nullopt}};
  empty.one_time_expenses = {{1, std::nullopt, 5, ym(2025, 2), std::nullopt}};
  const ProjectionResult result = run_projection(empty, ym(2025, 1), ym(2025, 2), std::nullopt);
  ASSERT_EQ(result.months.size(), 2u);
  EXPECT_TRUE(result.months[1].account_balances.empty());
  EXPECT_EQ(result.months[1].net_worth, 0);
  EXPECT_EQ(result.months[1].total_income, 25);
  EXPECT_EQ(result.months[1].total_expenses, 5);
  EXPECT_EQ(result.months[1].active_scenario_name, "");

  // Odd texts, absent rates, references to nothing and extreme ids.
  const int64_t max = std::numeric_limits<int64_t>::max();
  PlanModel odd =
      plan_with({account(max, "", 1), account(-5, "credit_card", 7), account(0, "line_of_credit", 3)});
  PlanBill weird = bill(max, 1e308, "fortnightly", ym(2025, 1), -5, 0);
  weird.escalation_rate = 1e300;
  weird.raise_month = 12;
  weird.is_seasonal = true;
  odd.bills = {weird, bill(std::numeric_limits<int64_t>::min(), -10, "", ym(2025, 1), max, max)};
  // Both keys lie outside 1 to 12, so they match no calendar month.
  odd.monthly_overrides[max] = {{0u, 1.0}, {0xFFFFFFFFu, 2.0}};
  odd.bill_changes[max] = {testing::percent_change(ym(2025, 1), -100), testing::set_change(ym(2025, 2), -1)};
  odd.income_streams = {stream(max, -1, "", ym(2025, 1), max), stream(1, 5, "weekly", ym(2025, 1), -5)};
  odd.income_changes[1] = {testing::resume_change(ym(2024, 1), true), testing::ends_change(ym(2030, 1))};
  odd.scenario_switches = {{std::nullopt, max, ym(2025, 1)}};
  odd.one_time_transfers = {{max, std::nullopt, 1e308, ym(2025, 1), 0, -5}};
  // One completion has an empty kind and a default date; the other names 31 February, a day that
  // does not exist.
  odd.completions = {{"", 0, Date{}}, {"bill", max, ym(2025, 2, 31)}};
  odd.default_account_id = 0;
  // Amounts of 1e308 and a rate of 1e300 can overflow a double to infinity, and no amounts are
  // pinned here. What must hold is that the run reaches its 25th month, January 2027, whatever the
  // arithmetic gives.
  const ProjectionResult big = run_projection(odd, ym(2025, 1), ym(2027, 1), std::nullopt);
  EXPECT_EQ(big.months.size(), 25u);
}

// Every copy reads its own storage, so it outlives the original; a move keeps the buffer, so months stay
// readable while a vector of them grows.
TEST(ProjectionMonth, CopiesAndMovesKeepTheirMaps) {
  // A growing std::vector moves its elements only if their move constructor cannot throw, and
  // copies them otherwise. A new member with a throwing move would bring those copies back without
  // changing a result; the assert stops it at compile time.
  static_assert(std::is_nothrow_move_constructible_v<ProjectionMonth>);
  static_assert(std::is_nothrow_move_assignable_v<ProjectionMonth>);
  // The amounts depend on n, so a map that points at another month's entries shows in the
  // comparison. filled(3) holds the balances {1, 3.5} and {2, -3}, the income {4, 300} and the
  // bills {7, 1} and {9, 0.75}.
  auto filled = [](int n) {
    ProjectionMonth m;
    m.set_amounts(Entries{{1, n + 0.5}, {2, -n}}, Entries{{4, 100.0 * n}}, Entries{{7, 1}, {9, n * 0.25}});
    return m;
  };
  auto read = [](const ProjectionMonth& m) {
    return std::vector<Entries>{entries(m.account_balances), entries(m.income_applied),
                                entries(m.bills_applied)};
  };
  const std::vector<Entries> want = read(filled(3));

  auto original = std::make_unique<ProjectionMonth>(filled(3));
  // A copy takes the shared pointer along with the raw pointers in its maps, so it shares the
  // block and keeps it alive. Resetting the original drops one owner; the entries are freed with
  // the last.
  ProjectionMonth copied(*original);
  // Starts with a block of its own, which the assignment lets go, so nothing of filled(40) may
  // remain in its maps.
  ProjectionMonth assigned = filled(40);
  assigned = *original;
  original.reset();
  EXPECT_EQ(read(copied), want);
  EXPECT_EQ(read(assigned), want);
  EXPECT_EQ(*copied.income_applied.find(4), 300);

  ProjectionMonth moved(std::move(copied));
  EXPECT_EQ(read(moved), want);
  assigned = std::move(moved);
  EXPECT_EQ(read(assigned), want);

  // Nothing is reserved, so the vector moves its months to new memory as it grows. The entries
  // stay where they are, in the block that each month holds, and the pointers in the maps remain
  // valid.
  std::vector<ProjectionMonth> months;
  for (int n = 0; n < 40; ++n) months.push_back(filled(n));
  for (int n = 0; n < 40; ++n) EXPECT_EQ(read(months[static_cast<size_t>(n)]), read(filled(n)));
}

TEST(ProjectionMonth, CopiedResultOutlivesTheOriginal) {
  PlanModel plan = plan_with({account(1, "checking", 1000), account(2, "savings", 0)});
  plan.bills = {bill(1, 300, "monthly", ym(2025, 1), 1, 2), bill(2, 20, "quarterly", ym(2025, 1))};
  plan.income_streams = {stream(8, 10, "monthly", ym(2025, 1))};
  auto original =
      std::make_unique<ProjectionResult>(run_projection(plan, ym(2025, 1), ym(2025, 12), std::nullopt));
  std::vector<std::vector<Entries>> want;
  for (const ProjectionMonth& m : original->months) {
    // These are plain copies taken while the original is alive, so the comparison after the reset
    // does not depend on the storage it is checking.
    want.push_back({entries(m.account_balances), entries(m.income_applied), entries(m.bills_applied)});
  }
  const ProjectionResult copy = *original;
  original.reset();
  ASSERT_EQ(copy.months.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    const ProjectionMonth& m = copy.months[i];
    EXPECT_EQ(entries(m.account_balances), want[i][0]);
    EXPECT_EQ(entries(m.income_applied), want[i][1]);
    EXPECT_EQ(entries(m.bills_applied), want[i][2]);
  }
  // Index 3 is April, when the quarterly bill that started in January falls due again.
  EXPECT_EQ(entries(copy.months[3].bills_applied), (Entries{{1, 300}, {2, 20}}));
}

// A long run of a large plan stores its months' maps in several blocks: months copied out of it read the
// same amounts after the result is gone.
TEST(ProjectionMonth, MonthsOfAManyBlockRunOutliveTheirResult) {
  PlanModel plan = plan_with({});
  // 400 balances a month over the 72 months below make 28,800 entries, besides the income.
  for (int64_t id = 1; id <= 400; ++id) {
    plan.accounts[id] = account(id, id % 3 == 0 ? "savings" : "checking", static_cast<double>(id));
  }
  plan.income_streams = {stream(8, 10, "monthly", ym(2025, 1))};
  auto result =
      std::make_unique<ProjectionResult>(run_projection(plan, ym(2025, 1), ym(2030, 12), std::nullopt));
  // Each copied month becomes an owner of the block its entries lie in, and so keeps that whole
  // block alive, with the entries of any other month stored there.
  std::vector<ProjectionMonth> kept(result->months.begin(), result->months.end());
  std::vector<Entries> want;
  // Read before the result is released, so that the loop below compares the amounts from before
  // and after.
  for (const ProjectionMonth& m : kept) want.push_back(entries(m.account_balances));
  result.reset();
  ASSERT_EQ(kept.size(), 72u);
  for (size_t i = 0; i < kept.size(); ++i) {
    EXPECT_EQ(entries(kept[i].account_balances), want[i]);
    EXPECT_EQ(entries(kept[i].income_applied), (Entries{{8, 10}}));
  }
  EXPECT_EQ(kept.back().account_balances.size(), 400u);
}

}  // namespace
}  // namespace qm
