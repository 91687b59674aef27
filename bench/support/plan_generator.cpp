/*
 * Builds made-up plans in memory, the same for the same shape, start, months and seed.
 * generate_plan makes the accounts first, because streams, bills and one-time items point at their
 * ids, and the changes and completions after the items they refer to. generate_varied_plan starts
 * from that plan and lays rarer cases over it from a second random sequence, ending with amounts
 * on half cents. Choices are drawn from one running sequence, so adding, dropping or moving a draw
 * changes what later draws give.
 */
#include "bench/support/plan_generator.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/calendar.h"

namespace qm::bench {
namespace {

// splitmix64: a fixed, portable sequence (the standard distributions are not fixed across libraries).
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t next() {
    // The step is odd and unsigned addition wraps, so the state passes through all 2^64 values
    // before it repeats, whatever the seed, zero included.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 .. n-1
  int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }
  // Uses up one number whichever way it falls. chance(0) is never true and chance(100) is always
  // true, since below(100) gives 0 to 99.
  bool chance(int percent) { return below(100) < percent; }
  // Dollars and cents in [low, high).
  double money(int low, int high) { return low + below((high - low) * 100) / 100.0; }

 private:
  uint64_t state_;
};

// Dollars and cents and a half cent in [low, high).
double half_cent(Random& random, int low, int high) {
  // Counts in tenths of a cent and divides once at the end. For 10 and 1500 the smallest result is
  // (10000 + 0 + 5) / 1000 = 10.005 and the largest is 1499.995.
  return (low * 1000 + random.below((high - low) * 100) * 10 + 5) / 1000.0;
}

// Each position is equally likely, so a text listed twice comes up twice as often; the tables
// below use this as their weighting.
template <size_t N>
const char* pick(Random& random, const std::array<const char*, N>& texts) {
  return texts[static_cast<size_t>(random.below(static_cast<int>(N)))];
}

}  // namespace

// months must be at least 1, because it is used as the divisor when a random month is drawn.
PlanModel generate_plan(const PlanShape& shape, Date start, int months, uint64_t seed) {
  Random random(seed);
  PlanModel plan;
  const int first = month_ordinal(start);
  auto month_at = [&](int offset) { return month_from_ordinal(first + offset); };
  auto some_month = [&] { return month_at(random.below(months)); };
  // Most items run from the first month, the rest start within two years.
  auto start_month = [&] { return random.chance(70) ? start : month_at(random.below(std::min(months, 24))); };

  plan.scenarios[1] = {1, "Current", true};
  plan.scenarios[2] = {2, "Sabbatical year", false};
  plan.scenarios[3] = {3, "Move abroad", false};
  plan.baseline_scenario_id = 1;
  // For 480 months these fall at offsets 120, 132, 240 and 264, so they are already in ascending
  // order.
  plan.scenario_switches = {{std::nullopt, 2, month_at(months / 4)},
                            {2, 1, month_at(months / 4 + 12)},
                            {std::nullopt, 3, month_at(months / 2)},
                            {3, 1, month_at(months / 2 + 24)}};

  // Account 1 is checking; the rest cycle through every type with their modes.
  static constexpr std::array<const char*, 8> kTypes = {"checking",   "savings",     "credit_card",
                                                        "investment", "credit_card", "line_of_credit",
                                                        "checking",   "other"};
  // Ids sorted by use: cash accounts are the ones money is paid from and into, debts are the cards
  // and credit lines that get payment bills.
  std::vector<int64_t> cash;
  std::vector<int64_t> debts;
  for (int i = 0; i < shape.accounts; ++i) {
    PlanAccount account;
    account.id = i + 1;
    // The types repeat every eight accounts. With eight accounts the debts are ids 3, 5 and 6, and
    // the cash accounts are 1, 2, 4, 7 and 8.
    account.type = i == 0 ? "checking" : kTypes[static_cast<size_t>(i) % kTypes.size()];
    account.name = account.type.text() + " account " + std::to_string(account.id);
    // Cards and credit lines replace this balance with one from their own range below, but the
    // draw still counts in the sequence.
    account.current_balance = random.money(100, 20000);
    if (account.type == "savings" || account.type == "investment") {
      account.interest_rate = random.below(8) / 100.0;
    } else if (account.type == "credit_card") {
      account.interest_rate = 0.12 + random.below(15) / 100.0;
      static constexpr std::array<const char*, 4> kModes = {"full", "minimum", "fixed", "minimum"};
      // "minimum" is listed twice, so about half the cards get it.
      account.cc_payment_type = pick(random, kModes);
      account.current_balance = random.money(200, 8000);
    } else if (account.type == "line_of_credit") {
      account.interest_rate = 0.07 + random.below(5) / 100.0;
      // The other half keep no payment type, which generate_varied_plan later uses to choose the
      // lines it sets to "fixed".
      if (random.chance(50)) account.loc_payment_type = "interest_only";
      account.current_balance = random.money(1000, 30000);
    }
    (account.type == "credit_card" || account.type == "line_of_credit" ? debts : cash).push_back(account.id);
    plan.accounts[account.id] = std::move(account);
  }
  // The first account is a checking account, so the default is a cash account; a plan without
  // accounts has no default.
  if (!plan.accounts.empty()) plan.default_account_id = 1;
  auto cash_account = [&]() -> std::optional<int64_t> {
    if (cash.empty() || random.chance(20)) return std::nullopt;  // the fallback account
    return cash[static_cast<size_t>(random.below(static_cast<int>(cash.size())))];
  };

  static constexpr std::array<const char*, 6> kPay = {"monthly", "weekly", "biweekly",
                                                      "monthly", "annual", "quarterly"};
  for (int i = 0; i < shape.income_streams; ++i) {
    PlanIncomeStream stream;
    stream.id = i + 1;
    // Three in four streams belong to the baseline scenario; the rest are split evenly between
    // scenarios 2 and 3.
    stream.scenario_id = random.chance(75) ? 1 : 2 + random.below(2);
    stream.label = "Income " + std::to_string(stream.id);
    stream.frequency = pick(random, kPay);
    stream.amount = stream.frequency == "weekly" ? random.money(200, 900) : random.money(500, 6000);
    stream.start_month = start_month();
    // Ends fall in the second half of the plan, offsets 240 to 479 of 480 months, well after the
    // latest possible start at offset 23. The std::max keeps the divisor above zero when months is
    // 1.
    if (random.chance(30)) stream.end_month = month_at(months / 2 + random.below(std::max(1, months / 2)));
    stream.deposit_account_id = cash_account();
    // Rates run from 1 % to 5 %. The raise month is drawn separately, so a stream may have either
    // one without the other.
    if (random.chance(60)) stream.escalation_rate = random.below(5) / 100.0 + 0.01;
    if (random.chance(50)) stream.raise_month = static_cast<unsigned>(1 + random.below(12));
    plan.income_streams.push_back(std::move(stream));
  }

  static constexpr std::array<const char*, 7> kBillFrequencies = {
      "monthly", "monthly", "monthly", "quarterly", "annual", "semiannual", "bimonthly"};
  for (int i = 0; i < shape.bills; ++i) {
    PlanBill bill;
    bill.id = i + 1;
    bill.label = "Bill " + std::to_string(bill.id);
    bill.start_month = start_month();
    bill.pay_from_account_id = cash_account();
    // The first bills go to the debts in order: with eight accounts, bills 1, 2 and 3 pay accounts
    // 3, 5 and 6. Debts beyond shape.bills get no payment bill.
    if (i < static_cast<int>(debts.size())) {
      // One payment bill per card and credit line.
      bill.frequency = "monthly";
      bill.default_amount = random.money(50, 400);
      bill.pay_to_account_id = debts[static_cast<size_t>(i)];
      bill.is_auto_generated = true;
      bill.auto_source_account_id = bill.pay_to_account_id;
      // Replaces the start month drawn above, so that debts are paid from the first month of the
      // plan.
      bill.start_month = start;
    } else {
      bill.frequency = pick(random, kBillFrequencies);
      bill.default_amount = random.money(10, 1500);
      if (random.chance(40)) bill.escalation_rate = random.below(4) / 100.0 + 0.01;
      if (random.chance(30)) bill.raise_month = static_cast<unsigned>(1 + random.below(12));
      if (random.chance(15)) {
        bill.is_seasonal = true;
        // Steps of one to three months keep the keys ascending and distinct. January always has an
        // override, and a bill ends up with between 4 (months 1, 4, 7, 10) and 12 of them.
        for (unsigned m = 1; m <= 12; m += 1 + static_cast<unsigned>(random.below(3))) {
          plan.monthly_overrides[bill.id][m] = random.money(10, 600);
        }
      }
      if (random.chance(10)) {
        bill.is_envelope = true;
        // An envelope bill always gets an entry here, even if the amount drawn is 0, and other
        // bills get none.
        plan.spending_totals[bill.id] = random.money(0, 300);
      }
      // The first cash account is account 1, so these bills move money into the default account.
      if (random.chance(10) && !cash.empty()) bill.pay_to_account_id = cash[0];
      if (random.chance(10)) bill.end_month = month_at(months / 3 + random.below(std::max(1, months / 2)));
    }
    plan.bills.push_back(std::move(bill));
  }

  // Amount changes: four in five on bills, in ascending effective month per item.
  for (int i = 0; i < shape.amount_changes; ++i) {
    const bool on_bill = plan.income_streams.empty() || (random.chance(80) && !plan.bills.empty());
    if (!on_bill && plan.income_streams.empty()) break;
    const int64_t id = on_bill
                           ? plan.bills[static_cast<size_t>(random.below(shape.bills))].id
                           : plan.income_streams[static_cast<size_t>(random.below(shape.income_streams))].id;
    AmountChange change;
    change.effective_month = some_month();
    // One roll decides the kind: 45 in 100 set an amount, 40 change it by a percentage, 7 resume
    // and 8 end the item.
    const int kind = random.below(100);
    if (kind < 45) {
      change.kind = AmountChangeKind::kSet;
      change.value = random.money(20, 2000);
    } else if (kind < 85) {
      change.kind = AmountChangeKind::kPercent;
      // Whole percentages from -5 to 15, so some changes are cuts and some are 0.
      change.value = random.below(21) - 5;
    } else if (kind < 92) {
      change.kind = AmountChangeKind::kResume;
    } else {
      change.kind = AmountChangeKind::kEnds;
    }
    change.one_month = random.chance(20);
    (on_bill ? plan.bill_changes : plan.income_changes)[id].push_back(change);
  }
  for (AmountChanges* changes : {&plan.bill_changes, &plan.income_changes}) {
    for (auto& [id, list] : *changes) {
      // Months are drawn at random, so the lists need sorting. A stable sort keeps changes of the
      // same month in the order they were drawn; with std::sort that order could differ between
      // libraries.
      std::stable_sort(list.begin(), list.end(), [](const AmountChange& a, const AmountChange& b) {
        return a.effective_month < b.effective_month;
      });
    }
  }

  // One-time items: two in five income, two in five expenses, one in five transfers.
  for (int i = 0; i < shape.one_time_items; ++i) {
    const int64_t id = i + 1;
    const std::string label = "One-time item " + std::to_string(id);
    // All three kinds share one run of ids: of the first five items, 1 and 2 are income, 3 and 4
    // are expenses and 5 is a transfer.
    const int kind = i % 5;
    if (kind < 2) {
      // A braced list is evaluated from left to right, so amount, month and account are drawn in
      // that order with any compiler. Ordinary function arguments would not promise this.
      plan.one_time_income.push_back({id, label, random.money(50, 5000), some_month(), cash_account()});
    } else if (kind < 4) {
      plan.one_time_expenses.push_back({id, label, random.money(20, 4000), some_month(), cash_account()});
    } else {
      // Some transfers pay down a debt; the others draw a cash account, which may be none or the
      // same one the money comes from.
      std::optional<int64_t> to =
          !debts.empty() && random.chance(40)
              ? std::optional<int64_t>(
                    debts[static_cast<size_t>(random.below(static_cast<int>(debts.size())))])
              : cash_account();
      plan.one_time_transfers.push_back(
          {id, label, random.money(100, 3000), some_month(), cash_account(), to});
    }
  }

  // A few completed events in the first months, as a user part-way through the plan has.
  for (const PlanBill& bill : plan.bills) {
    if (random.chance(20)) plan.completions.insert({"bill", bill.id, month_at(random.below(3))});
  }
  for (const PlanIncomeStream& stream : plan.income_streams) {
    if (!random.chance(30)) continue;
    const bool paychecks = stream.frequency == "weekly" || stream.frequency == "biweekly";
    // Paychecks are keyed by stream and number: the first one of weekly stream 7 is 71, and
    // generate_varied_plan adds 72 to 75. Other streams use their plain id.
    plan.completions.insert(
        {"income", paychecks ? stream.id * 10 + 1 : stream.id, month_at(random.below(2))});
  }
  for (const OneTimeIncome& item : plan.one_time_income) {
    // A one-time item is completed in its own planned month, not in one drawn from the first
    // months.
    if (random.chance(10)) plan.completions.insert({"one_time_income", item.id, item.planned_month});
  }
  return plan;
}

namespace {

// Amounts on half cents, amounts that a round rate takes to a half cent at their first raise, and one-time
// items crowded several of a kind into a month: the month's totals land on half cents, where the order in
// which the items are added decides the cent.
template <typename MonthAt>
void add_half_cents(PlanModel& plan, Random& random, int months, const MonthAt& month_at) {
  for (PlanBill& bill : plan.bills) {
    // Payment bills and seasonal bills keep the amounts that generate_plan gave them.
    if (bill.is_auto_generated || bill.is_seasonal) continue;
    if (random.chance(30)) {
      bill.default_amount = half_cent(random, 10, 1500);
    } else if (random.chance(15)) {
      // The draw counts steps of five cents, and odd draws are the ones that matter: 201 gives
      // 10.05, which a 10 % raise takes to 11.055, while 200 gives 10.00 and then 11.00.
      bill.default_amount = random.below(30000) * 5 / 100.0;  // x.x5, whose 10 % raise ends on x.xx5
      bill.escalation_rate = 0.1;
    }
  }
  for (PlanIncomeStream& stream : plan.income_streams) {
    // Weekly and biweekly streams are tested first, so they use up no draw.
    if (stream.frequency != "weekly" && stream.frequency != "biweekly" && random.chance(30))
      stream.amount = half_cent(random, 500, 6000);
  }
  for (OneTimeIncome& item : plan.one_time_income) {
    if (random.chance(40)) item.amount = half_cent(random, 50, 5000);
  }
  for (OneTimeExpense& item : plan.one_time_expenses) {
    if (random.chance(40)) item.amount = half_cent(random, 20, 4000);
  }
  // Starts far above the ids of the generated items and of the what-if expenses, which begin at
  // 100001, to keep the crowded items apart from both.
  int64_t id = 200000;
  // One crowd per full year plus one, so 480 months give 41 crowds of two to four items. Month and
  // kind are drawn once per crowd, so its items add up in the same total.
  for (int crowd = 0; crowd < 1 + months / 12; ++crowd) {
    const Date month = month_at(random.below(std::max(1, months)));
    const bool income = random.chance(50);
    for (int n = 2 + random.below(3); n > 0; --n) {
      const double amount = random.chance(60) ? half_cent(random, 10, 3000) : random.money(10, 3000);
      if (income) {
        plan.one_time_income.push_back({++id, "Crowded income", amount, month, std::nullopt});
      } else {
        plan.one_time_expenses.push_back({++id, "Crowded expense", amount, month, std::nullopt});
      }
    }
  }
}

}  // namespace

PlanModel generate_varied_plan(const PlanShape& shape, Date start, int months, uint64_t seed) {
  PlanModel plan = generate_plan(shape, start, months, seed);
  // A stream of its own, so the base plan is the one generate_plan gives for the seed.
  Random random(seed ^ 0x5A5A5A5A5A5A5A5Aull);
  const int first = month_ordinal(start);
  auto month_at = [&](int offset) { return month_from_ordinal(first + offset); };
  auto some_month = [&] { return month_at(random.below(std::max(1, months))); };
  std::vector<int64_t> cards;
  for (auto& [id, account] : plan.accounts) {
    if (account.type == "credit_card") {
      cards.push_back(id);
      // Leaves about one card in five without a payment type, a case generate_plan does not
      // produce.
      if (random.chance(20)) account.cc_payment_type.reset();
    } else if (account.type == "line_of_credit" && !account.loc_payment_type && random.chance(50)) {
      // Only lines without a type get here, so about half of all lines stay "interest_only", a
      // quarter become "fixed" and a quarter have none.
      account.loc_payment_type = "fixed";
    }
  }
  auto any_card = [&]() -> std::optional<int64_t> {
    if (cards.empty()) return std::nullopt;
    return cards[static_cast<size_t>(random.below(static_cast<int>(cards.size())))];
  };
  for (PlanBill& bill : plan.bills) {
    // Limited to bills that pay into no account, so card payments and transfers are not themselves
    // charged to a card. Without cards, a chosen bill loses its paying account.
    if (!bill.pay_to_account_id && random.chance(10)) bill.pay_from_account_id = any_card();
  }
  for (OneTimeExpense& item : plan.one_time_expenses) {
    if (random.chance(15)) item.pay_from_account_id = any_card();
  }

  // The sandbox's rows: ids after the live ones, as rows made later have.
  const int64_t sandbox_rows = 1 + shape.bills / 10;
  for (int64_t i = 1; i <= sandbox_rows; ++i) {
    PlanIncomeStream stream;
    // generate_plan numbers streams from 1 without gaps, so size plus one is the next free id.
    // This holds only while each row is appended before the next id is taken, as with the bills
    // below.
    stream.id = static_cast<int64_t>(plan.income_streams.size()) + 1;
    stream.scenario_id = random.chance(70) ? 1 : 2;
    stream.label = "What-if income " + std::to_string(i);
    stream.frequency = random.chance(50) ? "weekly" : "monthly";
    stream.amount = random.money(100, 3000);
    stream.start_month = some_month();
    plan.income_streams.push_back(std::move(stream));
    PlanBill bill;
    bill.id = static_cast<int64_t>(plan.bills.size()) + 1;
    bill.label = "What-if bill " + std::to_string(i);
    bill.frequency = random.chance(50) ? "monthly" : "quarterly";
    bill.default_amount = random.money(10, 900);
    bill.start_month = some_month();
    if (random.chance(30)) bill.pay_to_account_id = any_card();
    plan.bills.push_back(std::move(bill));
    const int64_t item = 100000 + i;
    plan.one_time_expenses.push_back({item, "What-if expense", random.money(20, 2000), some_month(), {}});
  }
  plan.scenario_switches.push_back({std::nullopt, 2, month_at(months - months / 8)});
  // No scenario has the id 9, so this switch names one the plan lacks. It shares its month with
  // the switch before it: for 480 months both are at offset 420, and the last is at 450.
  plan.scenario_switches.push_back({std::nullopt, 9, month_at(months - months / 8)});
  plan.scenario_switches.push_back({std::nullopt, 1, month_at(months - months / 16)});
  // The new switches were appended after later ones may already exist, so the list is sorted
  // again. Being stable, the sort keeps scenario 2 ahead of 9 in their shared month.
  std::stable_sort(
      plan.scenario_switches.begin(), plan.scenario_switches.end(),
      [](const ScenarioSwitch& a, const ScenarioSwitch& b) { return a.switch_month < b.switch_month; });

  // Runs after the what-if streams are added, so their weekly paychecks can be completed too.
  // Number 1 is left to generate_plan.
  for (const PlanIncomeStream& stream : plan.income_streams) {
    if (stream.frequency != "weekly" && stream.frequency != "biweekly") continue;
    for (int k = 2; k <= 5; ++k) {
      if (random.chance(10))
        plan.completions.insert({"income", stream.id * 10 + k, month_at(random.below(3))});
    }
  }
  for (const OneTimeExpense& item : plan.one_time_expenses) {
    if (random.chance(10)) plan.completions.insert({"one_time_expense", item.id, item.planned_month});
  }
  for (const OneTimeTransfer& item : plan.one_time_transfers) {
    if (random.chance(10)) plan.completions.insert({"one_time_transfer", item.id, item.planned_month});
  }
  // Comes last, so the crowded items it adds are never marked as completed, and the draws above do
  // not depend on how many it makes.
  add_half_cents(plan, random, months, month_at);
  return plan;
}

}  // namespace qm::bench
