#include "tests/projection_reference/random_plans.h"

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "engine/calendar.h"

namespace qm::reference {
namespace {

// mt19937_64's sequence is fixed by the standard; the library's distributions are not, so none is used.
class Draw {
 public:
  explicit Draw(uint64_t seed) : engine_(seed) {}
  int below(int n) { return static_cast<int>(engine_() % static_cast<uint64_t>(n)); }
  bool chance(int percent) { return below(100) < percent; }
  double money(int high) { return below(high * 100) / 100.0; }
  // Often an amount on a half cent, or one whose cents a round rate or percentage takes to a half cent
  // (x.x5 by 10 %, x.10 by 5 %): sums of such amounts land on half cents, where the order in which they
  // are added decides the cent.
  double amount(int high) {
    const int kind = below(10);
    if (kind < 3) return (below(high * 100) * 10 + 5) / 1000.0;
    if (kind < 5) return below(high * 20) * 5 / 100.0;
    return money(high);
  }
  template <size_t N>
  const char* pick(const std::array<const char*, N>& texts) {
    return texts[static_cast<size_t>(below(static_cast<int>(N)))];
  }

 private:
  std::mt19937_64 engine_;
};

constexpr int kBaseYear = 2024;

struct Drawer {
  Draw draw;
  std::vector<int64_t> account_ids;  // those of the plan and a few that are not
  int first;                         // the run's first and last month
  int last;

  Date month(int span = 36) {
    const Date m = month_from_ordinal(kBaseYear * 12 + draw.below(span));
    // Now and then a stored day after the 1st, as an old file may hold.
    if (!draw.chance(5)) return m;
    return Date{m.year(), m.month(), std::chrono::day{static_cast<unsigned>(2 + draw.below(27))}};
  }
  std::optional<int64_t> account() {
    if (draw.chance(15)) return std::nullopt;
    if (draw.chance(5)) return 0;
    return account_ids[static_cast<size_t>(draw.below(static_cast<int>(account_ids.size())))];
  }
  std::optional<double> rate(int percent_present) {
    static constexpr std::array<double, 4> kRound = {0.05, 0.1, 0.025, 0.2};
    if (!draw.chance(percent_present)) return std::nullopt;
    if (draw.chance(15)) return 0.0;
    // A round rate takes many amounts to a half cent before they are rounded.
    if (draw.chance(40)) return kRound[static_cast<size_t>(draw.below(static_cast<int>(kRound.size())))];
    return draw.below(30) / 100.0 + draw.below(100) / 10000.0;
  }
  std::optional<unsigned> raise_month() {
    return draw.chance(50) ? std::optional<unsigned>(1 + draw.below(12)) : std::nullopt;
  }
  std::optional<Date> end_month() { return draw.chance(25) ? std::optional<Date>(month()) : std::nullopt; }
};

void draw_accounts(Drawer& d, PlanModel& plan) {
  static constexpr std::array<const char*, 9> kTypes = {"checking",    "savings", "credit_card",
                                                        "investment",  "other",   "line_of_credit",
                                                        "credit_card", "savings", "Checking"};
  static constexpr std::array<const char*, 4> kCardModes = {"full", "minimum", "fixed", "minimum"};
  static constexpr std::array<const char*, 3> kLineModes = {"interest_only", "fixed", "interest_only"};
  static constexpr std::array<const char*, 3> kDebtTypes = {"credit_card", "line_of_credit", "credit_card"};
  // Now and then a household of cards and credit lines only, whose fallback account is a debt.
  const bool debts_only = d.draw.chance(15);
  int64_t id = 0;
  const int count = d.draw.below(7);
  for (int i = 0; i < count; ++i) {
    PlanAccount account;
    account.id = id += 1 + d.draw.below(3);
    account.type = debts_only ? d.draw.pick(kDebtTypes) : d.draw.pick(kTypes);
    account.name = account.type.text() + " " + std::to_string(account.id);
    account.current_balance = d.draw.amount(5000) * (d.draw.chance(25) ? -1 : 1);
    account.interest_rate = d.rate(75);
    if (!d.draw.chance(15)) account.cc_payment_type = d.draw.pick(kCardModes);
    if (d.draw.chance(60)) account.loc_payment_type = d.draw.pick(kLineModes);
    plan.accounts[account.id] = account;
  }
  for (const auto& [account_id, account] : plan.accounts) d.account_ids.push_back(account_id);
  d.account_ids.push_back(id + 1);  // an inactive account, not in the plan
  if (d.draw.chance(60)) plan.default_account_id = d.account();
}

void draw_scenarios(Drawer& d, PlanModel& plan) {
  plan.scenarios[1] = {1, "Current", true};
  plan.scenarios[2] = {2, "Other", false};
  plan.baseline_scenario_id = d.draw.chance(90) ? 1 : 2;
  const int switches = d.draw.below(4);
  for (int i = 0; i < switches; ++i) {
    const std::optional<int64_t> from = d.draw.chance(50) ? std::optional<int64_t>(1) : std::nullopt;
    plan.scenario_switches.push_back({from, 1 + d.draw.below(3), d.month()});
  }
  std::stable_sort(
      plan.scenario_switches.begin(), plan.scenario_switches.end(),
      [](const ScenarioSwitch& a, const ScenarioSwitch& b) { return a.switch_month < b.switch_month; });
}

std::vector<AmountChange> draw_changes(Drawer& d) {
  std::vector<AmountChange> changes;
  const int count = d.draw.chance(50) ? d.draw.below(5) : 0;
  for (int i = 0; i < count; ++i) {
    AmountChange change;
    change.effective_month = month_start(d.month());
    const int kind = d.draw.below(10);
    change.kind = kind < 4   ? AmountChangeKind::kSet
                  : kind < 8 ? AmountChangeKind::kPercent
                  : kind < 9 ? AmountChangeKind::kEnds
                             : AmountChangeKind::kResume;
    change.value = change.kind == AmountChangeKind::kSet ? d.draw.amount(2000) : d.draw.below(41) - 15;
    change.one_month = d.draw.chance(30);
    changes.push_back(change);
  }
  std::stable_sort(changes.begin(), changes.end(), [](const AmountChange& a, const AmountChange& b) {
    return a.effective_month < b.effective_month;
  });
  return changes;
}

void draw_streams(Drawer& d, PlanModel& plan) {
  static constexpr std::array<const char*, 9> kFrequencies = {"weekly",    "biweekly",    "monthly",
                                                              "bimonthly", "quarterly",   "semiannual",
                                                              "annual",    "fortnightly", "weekly"};
  const int count = d.draw.below(5);
  for (int i = 0; i < count; ++i) {
    PlanIncomeStream stream;
    stream.id = i + 1;
    stream.scenario_id = d.draw.chance(75) ? 1 : 2;
    stream.amount = d.draw.amount(3000);
    stream.frequency = d.draw.pick(kFrequencies);
    stream.start_month = d.month();
    stream.end_month = d.end_month();
    stream.deposit_account_id = d.account();
    stream.escalation_rate = d.rate(40);
    stream.raise_month = d.raise_month();
    if (std::vector<AmountChange> changes = draw_changes(d); !changes.empty()) {
      plan.income_changes[stream.id] = changes;
    }
    const int paychecks = stream.frequency == "weekly" ? 5 : 2;
    for (int k = 1; k <= paychecks; ++k) {
      if (d.draw.chance(8)) plan.completions.insert({"income", stream.id * 10 + k, d.month(12)});
    }
    if (d.draw.chance(20)) plan.completions.insert({"income", stream.id, d.month(12)});
    plan.income_streams.push_back(stream);
  }
}

void draw_bills(Drawer& d, PlanModel& plan) {
  static constexpr std::array<const char*, 7> kFrequencies = {
      "monthly", "monthly", "bimonthly", "quarterly", "semiannual", "annual", "weekly"};
  const int count = d.draw.below(7);
  for (int i = 0; i < count; ++i) {
    PlanBill bill;
    bill.id = i + 1;
    bill.label = "Bill " + std::to_string(bill.id);
    bill.default_amount = d.draw.amount(1500);
    bill.frequency = d.draw.pick(kFrequencies);
    bill.start_month = d.month();
    bill.end_month = d.end_month();
    bill.pay_from_account_id = d.account();
    if (d.draw.chance(50)) bill.pay_to_account_id = d.account();
    // Now and then a bill into the plan's first account (the fallback of a plan without checking or default
    // account, which then pays its own payment bill), from no account or from that same account.
    if (d.draw.chance(15) && !plan.accounts.empty()) {
      bill.pay_to_account_id = plan.accounts.begin()->first;
      bill.pay_from_account_id = d.draw.chance(50) ? std::nullopt : bill.pay_to_account_id;
    }
    bill.escalation_rate = d.rate(30);
    bill.raise_month = d.raise_month();
    bill.is_envelope = d.draw.chance(15);
    if (d.draw.chance(20)) plan.spending_totals[bill.id] = d.draw.money(600);
    bill.is_seasonal = d.draw.chance(20);
    if (d.draw.chance(25)) {
      for (unsigned m = 1; m <= 12; m += 1 + static_cast<unsigned>(d.draw.below(4))) {
        plan.monthly_overrides[bill.id][m] = d.draw.amount(800);
      }
    }
    if (std::vector<AmountChange> changes = draw_changes(d); !changes.empty())
      plan.bill_changes[bill.id] = changes;
    if (d.draw.chance(20)) plan.completions.insert({"bill", bill.id, d.month(12)});
    plan.bills.push_back(bill);
  }
}

void draw_one_time_item(Drawer& d, PlanModel& plan, int kind, Date month) {
  const size_t before =
      plan.one_time_income.size() + plan.one_time_expenses.size() + plan.one_time_transfers.size();
  const auto id = static_cast<int64_t>(before) + 1;
  const double amount = d.draw.amount(3000);
  switch (kind) {
    case 0:
      plan.one_time_income.push_back({id, "Gift", amount, month, d.account()});
      if (d.draw.chance(15)) plan.completions.insert({"one_time_income", id, month});
      break;
    case 1:
      plan.one_time_expenses.push_back({id, "Repair", amount, month, d.account()});
      if (d.draw.chance(15)) plan.completions.insert({"one_time_expense", id, month});
      break;
    default:
      plan.one_time_transfers.push_back({id, "Move", amount, month, d.account(), d.account()});
      if (d.draw.chance(15)) plan.completions.insert({"one_time_transfer", id, month});
      break;
  }
}

// Items scattered over the months, and in most plans a few crowds of one kind in a month of the run,
// where several of a kind are added beside the month's streams and bills.
void draw_one_time(Drawer& d, PlanModel& plan) {
  const int scattered = d.draw.below(8);
  for (int i = 0; i < scattered; ++i) draw_one_time_item(d, plan, d.draw.below(3), d.month());
  const int crowds = d.draw.chance(70) ? 1 + d.draw.below(3) : 0;
  for (int i = 0; i < crowds; ++i) {
    const Date month = month_from_ordinal(d.first + d.draw.below(std::max(d.last - d.first + 1, 1)));
    const int kind = d.draw.below(3);
    for (int n = 2 + d.draw.below(3); n > 0; --n) draw_one_time_item(d, plan, kind, month);
  }
}

}  // namespace

RandomRun random_run(uint64_t seed) {
  Drawer d{Draw(seed), {}, 0, 0};
  d.first = kBaseYear * 12 + d.draw.below(12);
  // Now and then a last month before the first: a run of no months.
  d.last = d.first + d.draw.below(40) - 2;
  RandomRun run;
  run.first_month = month_from_ordinal(d.first);
  run.last_month = month_from_ordinal(d.last);
  draw_accounts(d, run.plan);
  draw_scenarios(d, run.plan);
  draw_streams(d, run.plan);
  draw_bills(d, run.plan);
  draw_one_time(d, run.plan);
  if (d.draw.chance(30)) run.sandbox_id = 1 + d.draw.below(5);
  return run;
}

}  // namespace qm::reference
