/*
 * Projects a household plan month by month: balances, income, expenses and net worth.
 * reference_projection is the entry point; it fills a Run with the opening balances and passes
 * that one mutable state through the steps of each month: streams, one-time income, bills,
 * one-time expenses, transfers, then interest. The order matters, because a debt payment is sized
 * from the balance earlier steps left, and interest needs the amounts the bills paid. Stream and
 * bill amounts come from replaying their change lists and applying yearly raises.
 */
#include "tests/projection_reference/reference_projection.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace qm::reference {
namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::year;

// ---- Calendar and amount rules ----

double cents(double x) {
  // Halves go away from zero, so -0.125 gives -0.13. The tie is judged on the binary product:
  // 1.005 * 100 falls just under 100.5 and gives 1.00.
  return std::round(x * 100) / 100;
}

Date first_of(Date date) {
  return Date{date.year(), date.month(), day{1}};
}

unsigned month_number(Date date) {
  return static_cast<unsigned>(date.month());
}

// Whole calendar months, days ignored, negative when to lies before from: November 2024 to
// February 2025 is 12 * 1 + (2 - 11) = 3.
int between(Date from, Date to) {
  return 12 * (static_cast<int>(to.year()) - static_cast<int>(from.year())) +
         (static_cast<int>(month_number(to)) - static_cast<int>(month_number(from)));
}

// The result is on the 1st whatever day comes in, which keeps the run's months comparable with
// stored dates.
Date next_month(Date date) {
  if (month_number(date) == 12) return Date{date.year() + std::chrono::years{1}, month{1}, day{1}};
  return Date{date.year(), month{month_number(date) + 1}, day{1}};
}

int interval(const std::string& frequency) {
  if (frequency == "annual") return 12;
  if (frequency == "semiannual") return 6;
  if (frequency == "quarterly") return 3;
  if (frequency == "bimonthly") return 2;
  // Any other text counts as every month, including "weekly" on a bill.
  return 1;
}

bool on_interval(const std::string& frequency, Date start, Date m) {
  const int n = between(start, m);
  // Counted from the start month, so a quarterly item from November falls in November, February,
  // May and August. The n >= 0 test is needed because a negative multiple of the interval also
  // leaves remainder 0.
  return n >= 0 && n % interval(frequency) == 0;
}

bool bill_due(const PlanBill& bill, Date m) {
  return bill.frequency == "monthly" || on_interval(bill.frequency.text(), bill.start_month, m);
}

bool is_paycheck_frequency(const std::string& frequency) {
  return frequency == "weekly" || frequency == "biweekly";
}

bool income_paid(const PlanIncomeStream& stream, Date m) {
  return is_paycheck_frequency(stream.frequency.text()) || stream.frequency == "monthly" ||
         on_interval(stream.frequency.text(), stream.start_month, m);
}

int fridays(Date m) {
  using namespace std::chrono;
  const unsigned first = weekday{sys_days{first_of(m)}}.c_encoding();
  // Days from the 1st to the first Friday, 0 to 6, with Friday encoded as 5. The 7 keeps the
  // unsigned subtraction from wrapping when the month starts on a Saturday (6).
  const int d = static_cast<int>((5 + 7 - first) % 7);
  const int length = static_cast<int>(static_cast<unsigned>((m.year() / m.month() / last).day()));
  // A 31-day month starting on a Friday has d = 0 and gives 30 / 7 + 1 = 5; a 30-day month
  // starting on a Saturday has d = 6 and gives 23 / 7 + 1 = 4.
  return (length - 1 - d) / 7 + 1;
}

// Counts the raise months after from, up to and including to. From March 2024 to February 2026
// with raises in January: f = 23, k = 10, so (23 - 10) / 12 + 1 = 2.
int raises(Date from, Date to, unsigned raise_month) {
  const int f = between(from, to);
  if (f <= 0) return 0;
  // Out-of-range months are clamped: 0 becomes January, anything above 12 becomes December.
  const int r = raise_month == 0 ? 1 : raise_month >= 12 ? 12 : static_cast<int>(raise_month);
  int k = ((r - static_cast<int>(month_number(from))) % 12 + 12) % 12;
  // An amount that starts in its own raise month waits a full year for the first raise.
  if (k == 0) k = 12;
  if (f < k) return 0;
  return (f - k) / 12 + 1;
}

struct Escalation {
  bool live = false;
  double rate = 0;
  unsigned raise_month = 1;

  double apply(double amount, Date from, Date to) const {
    const int n = raises(from, to, raise_month);
    if (!live || n == 0) return amount;
    // All raises are compounded first and rounded once; rounding after each year could end on
    // another cent. With no raise due, the amount is returned above without rounding.
    return cents(std::pow(1 + rate, n) * amount);
  }
};

Escalation escalation(const std::optional<double>& rate, std::optional<unsigned> raise_month) {
  // A rate of 0 behaves like no rate, and raises fall in January unless a month is given.
  return {rate.has_value() && *rate != 0, rate.value_or(0), raise_month.value_or(1)};
}

enum class Outcome { kFactor, kScheduled, kEnded };

// From replay, value is a multiplier for the item's own amount under kFactor and a finished amount
// under kScheduled. bill_amount returns a finished amount in both cases and keeps the outcome so
// that pay_bill can tell them apart.
struct Changed {
  Outcome outcome = Outcome::kFactor;
  double value = 1;
};

// The one-month entry of the month, if any: the latest in the list.
const AmountChange* one_month_entry(const std::vector<AmountChange>& changes, Date m) {
  // Searching from the back lets the later of two entries for the same month win.
  for (auto it = changes.rbegin(); it != changes.rend(); ++it) {
    if (it->one_month && it->effective_month == m) return &*it;
  }
  return nullptr;
}

// Works out what the change list says about month m. Lasting changes are replayed in order to
// build either a factor on the item's own amount or a set amount with its anchor month; a
// one-month entry for m is then laid over that state without altering it for later months.
Changed replay(const std::vector<AmountChange>* changes, Date m, const Escalation& esc) {
  if (changes == nullptr || changes->empty()) return {};
  bool have_set = false;
  double amount = 1;
  Date anchor{};
  for (const AmountChange& change : *changes) {
    if (change.one_month) continue;
    // Stopping here relies on the list being sorted by effective month.
    if (change.effective_month > m) break;
    switch (change.kind) {
      case AmountChangeKind::kSet:
        amount = change.value;
        have_set = true;
        anchor = change.effective_month;
        break;
      case AmountChangeKind::kPercent:
        if (have_set) {
          // Raises earned since the anchor are applied before the percentage, and the anchor then
          // moves so they are not counted twice. Set to 100 in January 2024 with 10 % January
          // raises, then +10 % in March 2025: 110, then 121, with the next raise in January 2026.
          amount = esc.apply(amount, anchor, change.effective_month);
          amount = cents((change.value / 100 + 1) * amount);
          anchor = change.effective_month;
        } else {
          // Without a set amount the percentages multiply into an unrounded factor: two of 10 %
          // give 1.21, and own_amount rounds only after applying it.
          amount = amount * (change.value / 100 + 1);
        }
        break;
      case AmountChangeKind::kEnds:
        return {Outcome::kEnded, 0};
      case AmountChangeKind::kResume:
        // Drops earlier set amounts and percentages, so the item returns to its own amount.
        amount = 1;
        have_set = false;
        break;
    }
  }
  if (const AmountChange* only = one_month_entry(*changes, m)) {
    switch (only->kind) {
      case AmountChangeKind::kSet:
        return {Outcome::kScheduled, only->value};
      case AmountChangeKind::kPercent:
        if (have_set)
          return {Outcome::kScheduled, cents((only->value / 100 + 1) * esc.apply(amount, anchor, m))};
        return {Outcome::kFactor, amount * (only->value / 100 + 1)};
      case AmountChangeKind::kEnds:
        return {Outcome::kEnded, 0};
      case AmountChangeKind::kResume:
        return {Outcome::kFactor, 1};
    }
  }
  if (have_set) return {Outcome::kScheduled, esc.apply(amount, anchor, m)};
  return {Outcome::kFactor, amount};
}

template <typename Map>
const typename Map::mapped_type* lookup(const Map& map, const typename Map::key_type& key) {
  auto it = map.find(key);
  return it == map.end() ? nullptr : &it->second;
}

// The item's own amount in the month from the factor its changes give, escalated from its start.
double own_amount(double base, double factor, Date start, Date m, const Escalation& esc) {
  // A changed base is rounded before raises, so two roundings can occur: 200 by 1.1 is 220, then
  // one 5 % raise gives 231. A factor of exactly 1 leaves the base as stored.
  if (factor != 1) base = cents(factor * base);
  return esc.apply(base, start, m);
}

Changed bill_amount(const PlanBill& bill, Date m, const PlanModel& plan) {
  const Escalation esc = escalation(bill.escalation_rate, bill.raise_month);
  Changed r = replay(lookup(plan.bill_changes, bill.id), m, esc);
  if (r.outcome != Outcome::kFactor) return r;
  double base = bill.default_amount;
  if (bill.is_seasonal) {
    if (const auto* overrides = lookup(plan.monthly_overrides, bill.id)) {
      // The override replaces only the base for that calendar month; the change factor and raises
      // still apply to it.
      if (const double* amount = lookup(*overrides, month_number(m))) base = *amount;
    }
  }
  return {Outcome::kFactor, own_amount(base, r.value, bill.start_month, m, esc)};
}

std::optional<double> income_amount(const PlanIncomeStream& stream, Date m, const PlanModel& plan) {
  const Escalation esc = escalation(stream.escalation_rate, stream.raise_month);
  const Changed r = replay(lookup(plan.income_changes, stream.id), m, esc);
  if (r.outcome == Outcome::kEnded) return std::nullopt;
  if (r.outcome == Outcome::kScheduled) return r.value;
  return own_amount(stream.amount, r.value, stream.start_month, m, esc);
}

// ---- The run ----

struct Run {
  // Held by reference, so the plan must outlive the run.
  const PlanModel& plan;
  Date start;
  // Debts are held as negative balances. Accounts missing from the plan have no entry, so postings
  // to them find no balance to change.
  std::map<int64_t, double> balances;
  std::optional<int64_t> fallback;
  // The month being run.
  Date m{};
  std::map<int64_t, double> income_applied;
  std::map<int64_t, double> bills_applied;
  double income = 0;
  double expenses = 0;

  bool complete(const char* type, std::optional<int64_t> id) const {
    return id && plan.completions.contains(CompletionKey{type, *id, m});
  }
  // A missing id and an id of 0 both mean the fallback account. An id that is set but unknown is
  // kept, so it does not fall back.
  std::optional<int64_t> resolve(std::optional<int64_t> field) const {
    return field && *field != 0 ? field : fallback;
  }
  double* balance(std::optional<int64_t> id) {
    if (!id) return nullptr;
    auto it = balances.find(*id);
    return it == balances.end() ? nullptr : &it->second;
  }
  const PlanAccount* account(std::optional<int64_t> id) const {
    return id ? lookup(plan.accounts, *id) : nullptr;
  }
  bool is_type(std::optional<int64_t> id, const char* type) const {
    const PlanAccount* a = account(id);
    return a != nullptr && a->type == type;
  }
  bool is_debt(std::optional<int64_t> id) const {
    return is_type(id, "credit_card") || is_type(id, "line_of_credit");
  }
  // The account must exist, since the pointer is not checked; callers test its type first.
  double rate(std::optional<int64_t> id) const { return account(id)->interest_rate.value_or(0); }
};

// Prefers the plan's default if it is among the accounts, then the checking account with the
// lowest id, then the lowest id of any type, which may be a debt.
std::optional<int64_t> find_fallback(const PlanModel& plan) {
  if (plan.default_account_id && plan.accounts.contains(*plan.default_account_id))
    return plan.default_account_id;
  for (const auto& [id, account] : plan.accounts) {
    if (account.type == "checking") return id;
  }
  if (plan.accounts.empty()) return std::nullopt;
  return plan.accounts.begin()->first;
}

int64_t active_scenario(const PlanModel& plan, Date m) {
  int64_t active = plan.baseline_scenario_id;
  for (const ScenarioSwitch& s : plan.scenario_switches) {
    // The last matching switch in list order wins, so the list must be sorted by month. A switch
    // dated after the 1st takes effect the month after.
    if (s.switch_month <= m) active = s.to_scenario_id;
  }
  return active;
}

// Each paycheck has its own completion id: stream 7, third check, is 73. An id too large for 64
// bits gives none, and complete then treats that check as still open.
std::optional<int64_t> paycheck_id(int64_t stream, int k) {
  int64_t tens = 0;
  int64_t id = 0;
  if (__builtin_mul_overflow(stream, int64_t{10}, &tens) || __builtin_add_overflow(tens, int64_t{k}, &id)) {
    return std::nullopt;
  }
  return id;
}

bool runs_in(Date start, const std::optional<Date>& end, Date m) {
  // Both dates are compared with the 1st of the month: a start on 15 March first runs in April,
  // while an end on 15 March still includes March.
  return !(m < start) && (!end || !(m > *end));
}

void pay_stream(Run& run, const PlanIncomeStream& stream, int64_t active) {
  const Date m = run.m;
  if (stream.scenario_id != active || !runs_in(stream.start_month, stream.end_month, m)) return;
  double v = 0;
  if (is_paycheck_frequency(stream.frequency.text())) {
    const std::optional<double> amount = income_amount(stream, m, run.plan);
    if (!amount) return;
    const int n = stream.frequency == "weekly" ? fridays(m) : 2;
    int c = 0;
    for (int k = 1; k <= n; ++k) c += run.complete("income", paycheck_id(stream.id, k)) ? 1 : 0;
    // Only the open checks are paid: a weekly 100.50 with five Fridays and two completed gives
    // 301.50.
    v = cents(*amount * (n - c));
    if (v == 0) return;
  } else {
    if (run.complete("income", stream.id) || !income_paid(stream, m)) return;
    const std::optional<double> amount = income_amount(stream, m, run.plan);
    if (!amount) return;
    v = *amount;
  }
  // Stream income that finds no account to land in is neither recorded nor counted.
  if (double* to = run.balance(run.resolve(stream.deposit_account_id))) {
    *to += v;
    run.income_applied[stream.id] = v;
    run.income += v;
  }
}

// What a payment bill with its own amount a pays into a debt at this balance.
double payment_amount(const Run& run, double a, int64_t to, double balance) {
  const PlanAccount& account = *run.account(to);
  const double owed = std::max(-balance, 0.0);
  const double r = account.interest_rate.value_or(0);
  if (account.type == "line_of_credit" && account.loc_payment_type == "interest_only")
    return cents(owed * (r / 12));
  if (account.type != "credit_card") return a;
  if (account.cc_payment_type == "full") return cents(owed);
  if (account.cc_payment_type == "minimum") {
    const double i = (r / 12) * owed;
    // One percent of the debt, at least 25, plus a month's interest, but never more than the debt
    // with that interest. Owing 1000 at 24 % gives 25 + 20 = 45; owing 10 gives 10.20.
    return cents(std::min(std::max(owed * 0.01, 25.0) + i, i + owed));
  }
  return a;
}

void settle_payment(Run& run, int64_t bill, double a, bool paid, std::optional<int64_t> payer, int64_t to) {
  const double bal = run.balances.at(to);
  double* paying = run.balance(payer);
  // Nothing is owed, so pay_bill's withdrawal is undone along with its record and its share of the
  // expenses.
  if (bal >= 0) {
    if (paid && paying != nullptr) {
      *paying += a;
      run.bills_applied.erase(bill);
      run.expenses -= a;
    }
    return;
  }
  // A card may take up to the debt plus one month's interest, a credit line only the debt. A card
  // at -100 with 12 % takes 101 of a 150 payment; 49 goes back to the payer and the balance stops
  // at 0.
  const double cap =
      run.is_type(to, "credit_card") ? cents(std::abs(bal) * (run.rate(to) / 12 + 1)) : std::abs(bal);
  const double applied = std::min(a, cap);
  if (paid && a > applied && paying != nullptr) {
    *paying += a - applied;
    run.bills_applied[bill] = applied;
    run.expenses -= a - applied;
  }
  run.balances[to] = std::min(bal + applied, 0.0);
}

void pay_bill(Run& run, const PlanBill& bill) {
  const Date m = run.m;
  if (!runs_in(bill.start_month, bill.end_month, m) || !bill_due(bill, m)) return;
  if (run.complete("bill", bill.id)) return;
  std::optional<int64_t> payer = run.resolve(bill.pay_from_account_id);
  // A card cannot pay bills, so the fallback pays instead. This precedes the same-account test
  // because the redirected payer may be the very account the bill pays into.
  if (run.is_type(payer, "credit_card")) payer = run.fallback;
  // A bill paid from the account it pays into moves nothing and counts in no total.
  if (payer && bill.pay_to_account_id && *bill.pay_to_account_id != 0 && *payer == *bill.pay_to_account_id)
    return;
  const Changed amount = bill_amount(bill, m, run.plan);
  if (amount.outcome == Outcome::kEnded) return;
  double a = amount.value;
  // In the first month an envelope bill only draws what is left after the spending already
  // recorded.
  if (m == run.start && bill.is_envelope) {
    const double* spent = lookup(run.plan.spending_totals, bill.id);
    a = cents(std::max(a - (spent != nullptr ? *spent : 0.0), 0.0));
    if (a == 0) return;
  }
  // A receiving account that is not in the plan is dropped, and the bill is then an ordinary
  // expense.
  const std::optional<int64_t> to =
      bill.pay_to_account_id && *bill.pay_to_account_id != 0 && run.balance(bill.pay_to_account_id)
          ? bill.pay_to_account_id
          : std::nullopt;
  // The payment mode sizes only a bill still on its own amount; a scheduled amount is paid as set.
  if (amount.outcome == Outcome::kFactor && to) a = payment_amount(run, a, *to, run.balances.at(*to));
  const bool paid = payer.has_value();
  if (double* from = run.balance(payer)) {
    *from -= a;
    run.bills_applied[bill.id] = a;
    run.expenses += a;
  }
  if (!to) return;
  if (run.is_debt(to)) {
    settle_payment(run, bill.id, a, paid, payer, *to);
  } else {
    run.balances[*to] += a;
  }
}

// The caller has already withdrawn the full amount. Moving 500 into a debt of 300 clears it and
// returns 200 to the source; unlike a card bill, no interest is added to the limit.
void settle_transfer(Run& run, double amount, std::optional<int64_t> source, int64_t to) {
  const double bal = run.balances.at(to);
  const double applied = bal < 0 ? std::min(amount, std::abs(bal)) : 0.0;
  run.balances[to] = std::min(bal + applied, 0.0);
  if (double* from = run.balance(source); from != nullptr && amount > applied) *from += amount - applied;
}

void close_month(Run& run) {
  for (auto& [id, balance] : run.balances) {
    const PlanAccount& account = run.plan.accounts.at(id);
    const double r = account.interest_rate.value_or(0);
    if (account.type == "savings" || account.type == "investment") {
      if (account.interest_rate && r > 0) balance = cents((r / 12 + 1) * balance);
      continue;
    }
    const bool card = account.type == "credit_card";
    if (!card && account.type != "line_of_credit") continue;
    // Cards pass even at a rate of 0, while a credit line without a positive rate is left as it
    // is.
    if (!(balance < 0) || (!card && !(r > 0))) continue;
    std::optional<double> paid;
    for (const PlanBill& bill : run.plan.bills) {
      if (bill.pay_to_account_id != id) continue;
      const double* applied = lookup(run.bills_applied, bill.id);
      // When several bills pay one debt, the largest applied amount is the one used.
      if (applied != nullptr && (!paid || *applied > *paid)) paid = *applied;
    }
    const double p = paid.value_or(0);
    const double month_rate = card && account.cc_payment_type == "full" ? 0.0 : r;
    // Interest runs on the balance before the bill payment, so the payment is taken out, interest
    // added, and the payment put back. A card at -955 after paying 45 at 24 %: 1.02 * -1000 + 45 =
    // -975. Cards paid in full accrue none.
    balance = cents(std::min((month_rate / 12 + 1) * (balance - p) + p, 0.0));
  }
}

template <typename Item>
std::map<Date, std::vector<const Item*>> by_month(const std::vector<Item>& items) {
  std::map<Date, std::vector<const Item*>> out;
  // Groups by exact date and keeps list order, so sums add up in that order. The run looks up the
  // 1st, so an item planned on another day falls in no month. The pointers refer into the plan's
  // own lists.
  for (const Item& item : items) out[item.planned_month].push_back(&item);
  return out;
}

template <typename Item>
std::vector<const Item*> of_month(const std::map<Date, std::vector<const Item*>>& groups, Date m) {
  auto it = groups.find(m);
  return it == groups.end() ? std::vector<const Item*>{} : it->second;
}

std::vector<std::pair<int64_t, double>> entries(const std::map<int64_t, double>& map) {
  return {map.begin(), map.end()};
}

}  // namespace

ProjectionResult reference_projection(const PlanModel& plan, Date first_month, Date last_month,
                                      std::optional<int64_t> sandbox_id) {
  ProjectionResult result;
  result.sandbox_id = sandbox_id;
  result.start_month = first_of(first_month);
  result.end_month = first_of(last_month);
  for (const auto& [id, account] : plan.accounts) result.accounts[id] = account.name;
  for (const auto& [id, scenario] : plan.scenarios) result.scenarios[id] = scenario.name;

  Run run{plan, result.start_month, {}, find_fallback(plan), {}, {}, {}, 0, 0};
  for (const auto& [id, account] : plan.accounts) {
    const bool debt = account.type == "credit_card" || account.type == "line_of_credit";
    // Debts may be stored with either sign; from here on they are negative.
    run.balances[id] = debt ? -std::abs(account.current_balance) : account.current_balance;
  }
  const auto income_items = by_month(plan.one_time_income);
  const auto expense_items = by_month(plan.one_time_expenses);
  const auto transfer_items = by_month(plan.one_time_transfers);

  // A last month before the first gives a result without months.
  for (Date m = result.start_month; !(m > result.end_month); m = next_month(m)) {
    ProjectionMonth record;
    record.month = m;
    // Must be set before any step, because completions are looked up by this month.
    run.m = m;
    run.income_applied.clear();
    run.bills_applied.clear();
    run.income = 0;
    run.expenses = 0;

    const int64_t active = active_scenario(plan, m);
    record.active_scenario_id = active;
    if (const PlanScenario* scenario = lookup(plan.scenarios, active))
      record.active_scenario_name = scenario->name;

    for (const PlanIncomeStream& stream : plan.income_streams) pay_stream(run, stream, active);

    for (const OneTimeIncome* item : of_month(income_items, m)) {
      if (run.complete("one_time_income", item->id)) continue;
      if (double* to = run.balance(run.resolve(item->deposit_account_id))) *to += item->amount;
      record.one_time_income.push_back(*item);
      // Counted even when no account received it, unlike stream income; one-time expenses follow
      // the same rule.
      run.income += item->amount;
    }

    for (const PlanBill& bill : plan.bills) pay_bill(run, bill);

    for (const OneTimeExpense* item : of_month(expense_items, m)) {
      if (run.complete("one_time_expense", item->id)) continue;
      if (double* from = run.balance(run.resolve(item->pay_from_account_id))) *from -= item->amount;
      record.one_time_expenses.push_back(*item);
      run.expenses += item->amount;
    }

    for (const OneTimeTransfer* item : of_month(transfer_items, m)) {
      if (run.complete("one_time_transfer", item->id)) continue;
      // Recorded before the account checks, so a transfer that moves nothing still shows in its
      // month. Transfers count in neither total.
      record.one_time_transfers.push_back(*item);
      const std::optional<int64_t> to = item->to_account_id;
      // Without a receiving account the transfer moves nothing, not even out of its paying account.
      if (!to || *to == 0) continue;
      const std::optional<int64_t> source = run.resolve(item->from_account_id);
      if (double* from = run.balance(source)) *from -= item->amount;
      if (run.balance(to)) {
        if (run.is_debt(to)) {
          settle_transfer(run, item->amount, source, *to);
        } else {
          run.balances[*to] += item->amount;
        }
      }
    }

    // Runs after all postings, since it needs the month's final payments, and before net worth,
    // which includes the interest.
    close_month(run);

    double net_worth = 0;
    for (const auto& [id, balance] : run.balances) net_worth += balance;
    record.set_amounts(entries(run.balances), entries(run.income_applied), entries(run.bills_applied));
    // Totals are summed unrounded and rounded once here.
    record.net_worth = cents(net_worth);
    record.total_income = cents(run.income);
    record.total_expenses = cents(run.expenses);
    result.months.push_back(std::move(record));
  }
  return result;
}

}  // namespace qm::reference
