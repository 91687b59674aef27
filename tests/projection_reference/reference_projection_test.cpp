// run_projection against the plain reference, month by month, on generated plans of every size. Set
// QM_REFERENCE_PLANS to a number of plans for a longer run (the default runs a few hundred).
#include "tests/projection_reference/reference_projection.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "bench/support/plan_generator.h"
#include "engine/calendar.h"
#include "engine/projection.h"
#include "engine/test_plans.h"
#include "tests/projection_reference/random_plans.h"

namespace qm::reference {
namespace {

using qm::testing::ym;

int plans_to_run(int default_count) {
  const char* text = std::getenv("QM_REFERENCE_PLANS");
  if (text == nullptr) return default_count;
  const int count = std::atoi(text);
  return count > 0 ? count : default_count;
}

struct Tally {
  long plans = 0;
  long months = 0;
  long values = 0;
};

// Every difference in one map of amounts, by id; the values must be the same doubles.
void compare_amounts(const char* what, const IdAmounts& want, const IdAmounts& got, long& values,
                     std::ostringstream& out) {
  const auto* w = want.begin();
  const auto* g = got.begin();
  while (w != want.end() || g != got.end()) {
    if (g == got.end() || (w != want.end() && w->first < g->first)) {
      out << " " << what << "[" << w->first << "] missing (want " << w->second << ")";
      ++w;
    } else if (w == want.end() || g->first < w->first) {
      out << " " << what << "[" << g->first << "] extra (" << g->second << ")";
      ++g;
    } else {
      if (w->second != g->second)
        out << " " << what << "[" << w->first << "] " << g->second << " want " << w->second;
      ++values;
      ++w;
      ++g;
    }
  }
}

template <typename Item>
std::string ids(const std::vector<Item>& items) {
  std::string out;
  for (const Item& item : items) out += std::to_string(item.id) + " ";
  return out;
}

// The first month in which the two results differ, told field by field; empty when they agree.
std::string first_difference(const ProjectionResult& want, const ProjectionResult& got, Tally& tally) {
  if (want.start_month != got.start_month || want.end_month != got.end_month ||
      want.sandbox_id != got.sandbox_id || want.accounts != got.accounts || want.scenarios != got.scenarios) {
    return "the run's months, sandbox id or names differ";
  }
  if (want.months.size() != got.months.size()) return "month counts differ";
  for (size_t i = 0; i < want.months.size(); ++i) {
    const ProjectionMonth& w = want.months[i];
    const ProjectionMonth& g = got.months[i];
    std::ostringstream out;
    out.precision(17);
    if (w.month != g.month) out << " month";
    if (w.active_scenario_id != g.active_scenario_id || w.active_scenario_name != g.active_scenario_name) {
      out << " scenario";
    }
    compare_amounts("balance", w.account_balances, g.account_balances, tally.values, out);
    compare_amounts("income", w.income_applied, g.income_applied, tally.values, out);
    compare_amounts("bill", w.bills_applied, g.bills_applied, tally.values, out);
    if (w.one_time_income != g.one_time_income) out << " one-time income " << ids(g.one_time_income);
    if (w.one_time_expenses != g.one_time_expenses) out << " one-time expenses " << ids(g.one_time_expenses);
    if (w.one_time_transfers != g.one_time_transfers) out << " transfers " << ids(g.one_time_transfers);
    for (auto [name, a, b] : {std::tuple{"total income", w.total_income, g.total_income},
                              std::tuple{"total expenses", w.total_expenses, g.total_expenses},
                              std::tuple{"net worth", w.net_worth, g.net_worth}}) {
      if (a != b) out << " " << name << " " << b << " want " << a;
      ++tally.values;
    }
    ++tally.months;
    if (!out.str().empty()) return month_text(w.month) + ":" + out.str();
  }
  return "";
}

void expect_same(const PlanModel& plan, Date first, Date last, std::optional<int64_t> sandbox_id,
                 const std::string& name, Tally& tally) {
  const ProjectionResult want = reference_projection(plan, first, last, sandbox_id);
  const ProjectionResult got = run_projection(plan, first, last, sandbox_id);
  ++tally.plans;
  const std::string difference = first_difference(want, got, tally);
  EXPECT_EQ(difference, "") << name << " from " << month_text(first) << " to " << month_text(last);
}

void report(const char* what, const Tally& tally) {
  std::cout << what << ": " << tally.plans << " plans, " << tally.months << " months, " << tally.values
            << " amounts compared\n";
}

// A plan shape drawn from the seed: from a handful of items to the benches' larger plan.
bench::PlanShape shape_of(uint64_t seed) {
  const auto part = [&](int salt, int most) {
    return static_cast<int>((seed * 2654435761u + salt * 40503u) % most);
  };
  return {1 + part(1, 24), part(2, 20), part(3, 120), part(4, 120), part(5, 200)};
}

TEST(ReferenceProjection, AgreesOnTheBenchPlans) {
  Tally tally;
  const Date start = ym(2026, 1);
  for (const bench::PlanShape& shape : {bench::kP1, bench::kP2}) {
    const PlanModel plan = bench::generate_plan(shape, start, 481);
    expect_same(plan, start, ym(2066, 1), std::nullopt, "bench plan", tally);
  }
  report("bench plans", tally);
}

TEST(ReferenceProjection, AgreesOnGeneratedPlans) {
  Tally tally;
  const int count = plans_to_run(150);
  for (int i = 0; i < count; ++i) {
    const auto seed = static_cast<uint64_t>(i) + 1;
    const int months = 12 + static_cast<int>(seed * 7919 % 300);
    const Date start = month_from_ordinal(2025 * 12 + static_cast<int>(seed % 12));
    const PlanModel plan = bench::generate_varied_plan(shape_of(seed), start, months, seed);
    // Some runs start after the plan's first month, when completions and the envelope spending no longer
    // fall on the first month.
    const Date first = seed % 4 == 0 ? month_from_ordinal(month_ordinal(start) + 1) : start;
    const Date last = month_from_ordinal(month_ordinal(start) + months - 1);
    expect_same(plan, first, last, seed % 3 == 0 ? std::optional<int64_t>(seed) : std::nullopt,
                "generated plan " + std::to_string(seed), tally);
  }
  report("generated plans", tally);
}

TEST(ReferenceProjection, AgreesOnSmallRandomPlans) {
  Tally tally;
  const int count = 10 * plans_to_run(150);
  for (int i = 0; i < count; ++i) {
    const auto seed = static_cast<uint64_t>(i) + 1;
    const RandomRun run = random_run(seed);
    expect_same(run.plan, run.first_month, run.last_month, run.sandbox_id,
                "random plan " + std::to_string(seed), tally);
  }
  report("small random plans", tally);
}

// Each small random plan from whose copy `drop` removes items (answering whether it removed any) is
// projected with and without them by both projections; `tidy` takes out of a month of the whole plan what
// only the items themselves put there, and the two results must then agree.
template <typename Drop, typename Tidy>
void expect_dropping_changes_nothing(Drop drop, Tidy tidy) {
  const int count = 10 * plans_to_run(150);
  for (int i = 0; i < count; ++i) {
    const auto seed = static_cast<uint64_t>(i) + 1;
    const RandomRun run = random_run(seed);
    PlanModel without = run.plan;
    if (!drop(without)) continue;
    for (auto project : {&reference_projection, &run_projection}) {
      const ProjectionResult want = project(without, run.first_month, run.last_month, run.sandbox_id);
      ProjectionResult got = project(run.plan, run.first_month, run.last_month, run.sandbox_id);
      for (ProjectionMonth& month : got.months) tidy(month);
      Tally tally;
      EXPECT_EQ(first_difference(want, got, tally), "") << "random plan " << seed;
    }
  }
}

// A one-time transfer without a receiving account (absent or 0) moves nothing: every balance and net worth
// are as if it were not in the plan, in both projections, and it is still listed in its month.
TEST(ReferenceProjection, TransfersIntoNoAccountMoveNothing) {
  const auto into_none = [](const OneTimeTransfer& t) { return !t.to_account_id || *t.to_account_id == 0; };
  long absent = 0;
  long zero = 0;
  expect_dropping_changes_nothing(
      [&](PlanModel& plan) { return std::erase_if(plan.one_time_transfers, into_none) > 0; },
      [&](ProjectionMonth& month) {
        for (const OneTimeTransfer& t : month.one_time_transfers) {
          if (into_none(t)) ++(t.to_account_id ? zero : absent);
        }
        std::erase_if(month.one_time_transfers, into_none);
      });
  // The generator's plans hold both kinds in their months.
  EXPECT_GT(absent, 0);
  EXPECT_GT(zero, 0);
}

// The account that pays a bill as the projection resolves it: its own, else the fallback account, and the
// fallback in place of a card.
std::optional<int64_t> bill_payer(const PlanModel& plan, const PlanBill& bill) {
  std::optional<int64_t> fallback;
  if (plan.default_account_id && plan.accounts.contains(*plan.default_account_id)) {
    fallback = plan.default_account_id;
  } else {
    for (const auto& [id, account] : plan.accounts) {
      if (account.type == "checking" && !fallback) fallback = id;
    }
    if (!fallback && !plan.accounts.empty()) fallback = plan.accounts.begin()->first;
  }
  std::optional<int64_t> payer =
      bill.pay_from_account_id && *bill.pay_from_account_id != 0 ? bill.pay_from_account_id : fallback;
  auto it = payer ? plan.accounts.find(*payer) : plan.accounts.end();
  if (it != plan.accounts.end() && it->second.type == "credit_card") payer = fallback;
  return payer;
}

// A bill paid from the account it pays into moves nothing: both projections give every balance and total
// as if it were not in the plan. The generator's plans hold a card paying its own payment bill as the
// fallback account and checking accounts paying into themselves.
TEST(ReferenceProjection, BillsPaidFromTheAccountTheyPayIntoMoveNothing) {
  long cards = 0;
  long checking = 0;
  const auto pays_itself = [&](const PlanModel& plan, const PlanBill& bill) {
    const std::optional<int64_t> payer = bill_payer(plan, bill);
    if (!payer || !bill.pay_to_account_id || *bill.pay_to_account_id != *payer) return false;
    const auto it = plan.accounts.find(*payer);
    if (it != plan.accounts.end() && it->second.type == "credit_card") ++cards;
    if (it != plan.accounts.end() && it->second.type == "checking") ++checking;
    return true;
  };
  expect_dropping_changes_nothing(
      [&](PlanModel& plan) {
        const PlanModel whole = plan;
        return std::erase_if(plan.bills, [&](const PlanBill& bill) { return pays_itself(whole, bill); }) > 0;
      },
      [](ProjectionMonth&) {});
  EXPECT_GT(cards, 0);
  EXPECT_GT(checking, 0);
}

}  // namespace
}  // namespace qm::reference
