#include "engine/projection.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <span>

#include "engine/account_rules.h"
#include "engine/amounts.h"
#include "engine/calendar.h"
#include "engine/paycheck_events.h"

namespace qm {
namespace {

constexpr int kNoSlot = -1;

// The most paychecks a stream has in a month (five Fridays).
constexpr int kMaxPaychecks = 5;

// Sorted distinct ids with their positions: the dense slots that the month loop indexes instead of maps.
class SlotIndex {
 public:
  explicit SlotIndex(std::vector<int64_t> ids) : ids_(std::move(ids)) {
    std::sort(ids_.begin(), ids_.end());
    ids_.erase(std::unique(ids_.begin(), ids_.end()), ids_.end());
  }
  int slot(std::optional<int64_t> id) const {
    if (!id) return kNoSlot;
    auto it = std::lower_bound(ids_.begin(), ids_.end(), *id);
    return it != ids_.end() && *it == *id ? static_cast<int>(it - ids_.begin()) : kNoSlot;
  }
  const std::vector<int64_t>& ids() const { return ids_; }
  size_t size() const { return ids_.size(); }

 private:
  std::vector<int64_t> ids_;
};

template <typename Map>
const typename Map::mapped_type* find_in(const Map& map, const typename Map::key_type& key) {
  auto it = map.find(key);
  return it == map.end() ? nullptr : &it->second;
}

// An account field counts when present and not 0; otherwise the item uses the fallback account.
std::optional<int64_t> resolve(std::optional<int64_t> field, std::optional<int64_t> fallback) {
  return field && *field != 0 ? field : fallback;
}

// A receiving account never falls back.
std::optional<int64_t> receiving(std::optional<int64_t> field) {
  return field && *field != 0 ? field : std::nullopt;
}

std::optional<int64_t> fallback_account(const PlanModel& plan) {
  if (plan.default_account_id && plan.accounts.contains(*plan.default_account_id))
    return plan.default_account_id;
  for (const auto& [id, account] : plan.accounts) {
    if (account.type == "checking") return id;
  }
  if (!plan.accounts.empty()) return plan.accounts.begin()->first;
  return std::nullopt;
}

// The months in which the event is complete, ascending. A key counts only on the first day of a real month.
class CompletionLookup {
 public:
  explicit CompletionLookup(const std::set<CompletionKey>& completions) : completions_(completions) {}

  std::vector<int> months(const std::string& type, int64_t id) {
    std::vector<int> out;
    probe_.event_type = type;
    probe_.event_id = id;
    for (auto it = completions_.lower_bound(probe_);
         it != completions_.end() && it->event_type == type && it->event_id == id; ++it) {
      if (it->month.ok() && it->month.day() == std::chrono::day{1}) out.push_back(month_ordinal(it->month));
    }
    return out;
  }

  bool complete(const std::string& type, int64_t id, Date month) {
    return month.ok() && month.day() == std::chrono::day{1} && completions_.contains({type, id, month});
  }

 private:
  const std::set<CompletionKey>& completions_;
  // Sorts before every key of the same type and id.
  CompletionKey probe_{{}, 0, Date{std::chrono::year{-32768}, std::chrono::month{0}, std::chrono::day{0}}};
};

// The ordinal of the first month whose first day is on or after the date, and of the last whose first day is
// on or before it: an item's window as whole months, exact for any stored day or month number.
int first_month_on_or_after(Date date) {
  const int year = static_cast<int>(date.year());
  const unsigned month = static_cast<unsigned>(date.month());
  if (month == 0) return year * 12;
  if (month > 12) return (year + 1) * 12;
  return month_ordinal(date) + (date.day() > std::chrono::day{1} ? 1 : 0);
}

int last_month_on_or_before(std::optional<Date> date) {
  if (!date) return std::numeric_limits<int>::max();
  const int year = static_cast<int>(date->year());
  const unsigned month = static_cast<unsigned>(date->month());
  if (month == 0) return year * 12 - 1;
  if (month > 12) return year * 12 + 11;
  return month_ordinal(*date) - (date->day() < std::chrono::day{1} ? 1 : 0);
}

// The months of an item's start and end, and of its start as the due rules count it (year and month only).
struct Window {
  int first;
  int last;
  int start;
  bool contains(int month) const { return month >= first && month <= last; }
};

Window window_of(Date start_month, std::optional<Date> end_month) {
  return {first_month_on_or_after(start_month), last_month_on_or_before(end_month),
          month_ordinal(start_month)};
}

bool contains(const std::vector<int>& sorted, int value) {
  return std::binary_search(sorted.begin(), sorted.end(), value);
}

enum class PayRule { kWeekly, kBiweekly, kOther };

struct StreamItem {
  const PlanIncomeStream* stream;
  Window window;
  AmountReplay changes;
  PayRule pay;
  int paid_interval;
  int deposit_slot;
  int applied_slot;
  std::vector<int> completed;                       // months of the stream's own event
  std::vector<std::pair<int, int>> paychecks_done;  // (month, paycheck k), ascending
};

struct BillItem {
  const PlanBill* bill;
  Window window;
  const std::map<uint32_t, double>* overrides;
  AmountReplay changes;
  int due_interval;
  std::vector<int> completed;
  double spent;
  bool paid;  // an account results for paying it, whether or not it is in the plan
  int pay_slot;
  int receive_slot;
  bool receive_debt;
  int applied_slot;
};

// A one-time item that falls into a month of the run and is not complete there, with its accounts resolved.
struct OneTimeItem {
  int month;
  uint32_t index;  // in the plan's list
  int from_slot;
  int to_slot;  // transfers only
};

// Groups a one-time list by month, plan order kept within a month; items off the first day of a month,
// outside the run or complete in their month are left out.
template <typename Item, typename Accounts>
std::vector<OneTimeItem> group_one_time(const std::vector<Item>& items, int first, int last,
                                        CompletionLookup& completions, const std::string& event_type,
                                        Accounts accounts) {
  std::vector<OneTimeItem> out;
  for (uint32_t i = 0; i < items.size(); ++i) {
    const Item& item = items[i];
    if (!item.planned_month.ok() || item.planned_month.day() != std::chrono::day{1}) continue;
    const int month = month_ordinal(item.planned_month);
    if (month < first || month > last) continue;
    if (completions.complete(event_type, item.id, item.planned_month)) continue;
    const auto [from_slot, to_slot] = accounts(item);
    out.push_back({month, i, from_slot, to_slot});
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const OneTimeItem& a, const OneTimeItem& b) { return a.month < b.month; });
  return out;
}

// One month's applied amounts by slot, with the slots it touched, so a month costs what it applied and not
// the size of the plan.
class AppliedAmounts {
 public:
  explicit AppliedAmounts(size_t slots) : values_(slots) {}
  std::optional<double>& operator[](int slot) { return values_[static_cast<size_t>(slot)]; }
  std::span<const std::optional<double>> values() const { return values_; }
  void set(int slot, double amount) {
    std::optional<double>& value = values_[static_cast<size_t>(slot)];
    if (!value) touched_.push_back(static_cast<uint32_t>(slot));
    value = amount;
  }
  // Moves the month's entries (ascending slot, so ascending id) into `out` and clears them for the next
  // month.
  void take(IdAmounts& out, const std::vector<int64_t>& ids) {
    if (!std::is_sorted(touched_.begin(), touched_.end())) std::sort(touched_.begin(), touched_.end());
    out.entries.reserve(touched_.size());
    for (uint32_t slot : touched_) {
      std::optional<double>& value = values_[slot];
      if (value) out.entries.emplace_back(ids[slot], *value);
      value.reset();
    }
    touched_.clear();
  }

 private:
  std::vector<std::optional<double>> values_;
  std::vector<uint32_t> touched_;
};

}  // namespace

const double* IdAmounts::find(int64_t id) const {
  auto it = std::lower_bound(
      entries.begin(), entries.end(), id,
      [](const std::pair<int64_t, double>& entry, int64_t key) { return entry.first < key; });
  return it != entries.end() && it->first == id ? &it->second : nullptr;
}

const ProjectionMonth* find_month(const ProjectionResult& result, Date month) {
  const Date key = month_start(month);
  auto it = std::lower_bound(result.months.begin(), result.months.end(), key,
                             [](const ProjectionMonth& record, Date m) { return record.month < m; });
  return it != result.months.end() && it->month == key ? &*it : nullptr;
}

ProjectionResult run_projection(const PlanModel& plan, Date first_month, Date last_month,
                                std::optional<int64_t> sandbox_id) {
  // Set-up. Months are handled as ordinals, so a first or last month with an out-of-range month number is
  // counted on from January of its year instead of reaching the calendar types.
  const int first = month_ordinal(month_start(first_month));
  const int last = month_ordinal(month_start(last_month));

  ProjectionResult result;
  result.sandbox_id = sandbox_id;
  result.start_month = month_from_ordinal(first);
  result.end_month = month_from_ordinal(last);
  for (const auto& [id, account] : plan.accounts) result.accounts.emplace(id, account.name);
  for (const auto& [id, scenario] : plan.scenarios) result.scenarios.emplace(id, scenario.name);

  std::vector<int64_t> account_ids;
  std::vector<AccountTerms> terms;
  std::vector<double> balances;
  account_ids.reserve(plan.accounts.size());
  for (const auto& [id, account] : plan.accounts) {
    account_ids.push_back(id);
    terms.push_back(account_terms(account));
    // Debts are carried negative whatever sign was stored.
    balances.push_back(is_debt(terms.back().kind) ? -std::abs(account.current_balance)
                                                  : account.current_balance);
  }
  const SlotIndex accounts(account_ids);
  const std::optional<int64_t> fallback = fallback_account(plan);
  auto slot_of = [&](std::optional<int64_t> id) { return accounts.slot(id); };

  CompletionLookup completions(plan.completions);
  const std::string kIncome = "income";
  const std::string kBill = "bill";

  std::vector<int64_t> stream_ids;
  for (const auto& stream : plan.income_streams) stream_ids.push_back(stream.id);
  const SlotIndex stream_slots(std::move(stream_ids));
  std::vector<StreamItem> streams;
  streams.reserve(plan.income_streams.size());
  for (const auto& stream : plan.income_streams) {
    StreamItem item{&stream,
                    window_of(stream.start_month, stream.end_month),
                    AmountReplay(find_in(plan.income_changes, stream.id),
                                 escalation_of(stream.escalation_rate, stream.raise_month)),
                    PayRule::kOther,
                    income_paid_interval(stream.frequency),
                    slot_of(resolve(stream.deposit_account_id, fallback)),
                    stream_slots.slot(stream.id),
                    {},
                    {}};
    if (stream.frequency == "weekly" || stream.frequency == "biweekly") {
      item.pay = stream.frequency == "weekly" ? PayRule::kWeekly : PayRule::kBiweekly;
      const int most = item.pay == PayRule::kWeekly ? kMaxPaychecks : 2;
      for (int k = 1; k <= most; ++k) {
        const std::optional<int64_t> event_id = paycheck_event_id(stream.id, k);
        if (!event_id) continue;
        for (int month : completions.months(kIncome, *event_id)) item.paychecks_done.emplace_back(month, k);
      }
      std::sort(item.paychecks_done.begin(), item.paychecks_done.end());
    } else {
      item.completed = completions.months(kIncome, stream.id);
    }
    streams.push_back(std::move(item));
  }

  std::vector<int64_t> bill_ids;
  for (const auto& bill : plan.bills) bill_ids.push_back(bill.id);
  const SlotIndex bill_slots(std::move(bill_ids));
  std::vector<BillItem> bills;
  bills.reserve(plan.bills.size());
  std::vector<std::vector<uint32_t>> payment_bills(accounts.size());
  for (const auto& bill : plan.bills) {
    std::optional<int64_t> payer = resolve(bill.pay_from_account_id, fallback);
    // A bill is never paid from a card: the fallback account pays it instead.
    if (const PlanAccount* account = payer ? find_in(plan.accounts, *payer) : nullptr;
        account != nullptr && account->type == "credit_card") {
      payer = fallback;
    }
    const int receive_slot = slot_of(receiving(bill.pay_to_account_id));
    const double* spent = find_in(plan.spending_totals, bill.id);
    BillItem item{&bill,
                  window_of(bill.start_month, bill.end_month),
                  bill.is_seasonal ? find_in(plan.monthly_overrides, bill.id) : nullptr,
                  AmountReplay(find_in(plan.bill_changes, bill.id),
                               escalation_of(bill.escalation_rate, bill.raise_month)),
                  bill_due_interval(bill.frequency),
                  completions.months(kBill, bill.id),
                  spent != nullptr ? *spent : 0.0,
                  payer.has_value(),
                  slot_of(payer),
                  receive_slot,
                  receive_slot != kNoSlot && is_debt(terms[receive_slot].kind),
                  bill_slots.slot(bill.id)};
    if (const int target = slot_of(bill.pay_to_account_id); target != kNoSlot) {
      auto& list = payment_bills[target];
      const auto slot = static_cast<uint32_t>(item.applied_slot);
      if (std::find(list.begin(), list.end(), slot) == list.end()) list.push_back(slot);
    }
    bills.push_back(std::move(item));
  }

  const std::vector<OneTimeItem> income_items = group_one_time(
      plan.one_time_income, first, last, completions, "one_time_income", [&](const OneTimeIncome& item) {
        return std::pair{slot_of(resolve(item.deposit_account_id, fallback)), kNoSlot};
      });
  const std::vector<OneTimeItem> expense_items = group_one_time(
      plan.one_time_expenses, first, last, completions, "one_time_expense", [&](const OneTimeExpense& item) {
        return std::pair{slot_of(resolve(item.pay_from_account_id, fallback)), kNoSlot};
      });
  const std::vector<OneTimeItem> transfer_items =
      group_one_time(plan.one_time_transfers, first, last, completions, "one_time_transfer",
                     [&](const OneTimeTransfer& item) {
                       return std::pair{slot_of(resolve(item.from_account_id, fallback)),
                                        slot_of(receiving(item.to_account_id))};
                     });
  size_t next_income = 0;
  size_t next_expense = 0;
  size_t next_transfer = 0;

  AppliedAmounts income_applied(stream_slots.size());
  AppliedAmounts bills_applied(bill_slots.size());
  auto balance_at = [&](int slot) { return slot == kNoSlot ? nullptr : &balances[slot]; };

  if (first <= last) result.months.reserve(static_cast<size_t>(last - first) + 1);
  for (int ordinal = first; ordinal <= last; ++ordinal) {
    const Date m = month_from_ordinal(ordinal);
    ProjectionMonth& record = result.months.emplace_back();
    record.month = m;
    double total_income = 0.0;
    double total_expenses = 0.0;

    // Step 1: the last switch on or before the month, of several in one month the later in the list.
    int64_t active = plan.baseline_scenario_id;
    for (auto it = plan.scenario_switches.rbegin(); it != plan.scenario_switches.rend(); ++it) {
      if (it->switch_month <= m) {
        active = it->to_scenario_id;
        break;
      }
    }
    record.active_scenario_id = active;
    if (const PlanScenario* scenario = find_in(plan.scenarios, active))
      record.active_scenario_name = scenario->name;

    // Step 2: income streams.
    int paydays = 0;
    for (StreamItem& item : streams) {
      const PlanIncomeStream& stream = *item.stream;
      if (stream.scenario_id != active || !item.window.contains(ordinal)) continue;
      double v = 0.0;
      if (item.pay != PayRule::kOther) {
        const std::optional<double> amount = income_amount_for_month(stream, m, item.changes);
        if (!amount) continue;
        int n = 2;
        if (item.pay == PayRule::kWeekly) {
          if (paydays == 0)
            paydays = paydays_in_month(static_cast<int>(m.year()), static_cast<unsigned>(m.month()));
          n = paydays;
        }
        int c = 0;
        for (auto it = std::lower_bound(item.paychecks_done.begin(), item.paychecks_done.end(),
                                        std::pair{ordinal, 0});
             it != item.paychecks_done.end() && it->first == ordinal; ++it) {
          if (it->second <= n) ++c;
        }
        v = to_cents(*amount * static_cast<double>(n - c));
        if (v == 0) continue;
      } else {
        if (contains(item.completed, ordinal)) continue;
        if (!due_after(item.paid_interval, ordinal - item.window.start)) continue;
        const std::optional<double> amount = income_amount_for_month(stream, m, item.changes);
        if (!amount) continue;
        v = *amount;
      }
      if (item.deposit_slot == kNoSlot) continue;
      balances[item.deposit_slot] += v;
      income_applied.set(item.applied_slot, v);
      total_income += v;
    }

    // Step 3: one-time income; it counts in the total even when no account received it.
    for (; next_income < income_items.size() && income_items[next_income].month == ordinal; ++next_income) {
      const OneTimeItem& entry = income_items[next_income];
      const OneTimeIncome& item = plan.one_time_income[entry.index];
      if (entry.from_slot != kNoSlot) balances[entry.from_slot] += item.amount;
      record.one_time_income.push_back(item);
      total_income += item.amount;
    }

    // Step 4: bills.
    for (BillItem& item : bills) {
      const PlanBill& bill = *item.bill;
      if (!item.window.contains(ordinal) || !due_after(item.due_interval, ordinal - item.window.start))
        continue;
      if (contains(item.completed, ordinal)) continue;
      const BillAmount amount = bill_amount_for_month(bill, m, item.overrides, item.changes);
      if (amount.kind == BillAmount::Kind::kEnded) continue;
      double a = amount.value;
      if (ordinal == first && bill.is_envelope) {
        a = to_cents(std::max(a - item.spent, 0.0));
        if (a == 0) continue;
      }
      if (amount.kind == BillAmount::Kind::kDefault && item.receive_slot != kNoSlot) {
        a = payment_bill_amount(a, terms[item.receive_slot], balances[item.receive_slot]);
      }
      if (item.pay_slot != kNoSlot) {
        balances[item.pay_slot] -= a;
        bills_applied.set(item.applied_slot, a);
        total_expenses += a;
      }
      if (item.receive_slot == kNoSlot) continue;
      if (item.receive_debt) {
        settle_debt_payment(a, item.paid, balance_at(item.pay_slot), terms[item.receive_slot],
                            balances[item.receive_slot], bills_applied[item.applied_slot], total_expenses);
      } else {
        balances[item.receive_slot] += a;
      }
    }

    // Step 5: one-time expenses; a card is debited like any account here, deepening its debt.
    for (; next_expense < expense_items.size() && expense_items[next_expense].month == ordinal;
         ++next_expense) {
      const OneTimeItem& entry = expense_items[next_expense];
      const OneTimeExpense& item = plan.one_time_expenses[entry.index];
      if (entry.from_slot != kNoSlot) balances[entry.from_slot] -= item.amount;
      record.one_time_expenses.push_back(item);
      total_expenses += item.amount;
    }

    // Step 6: one-time transfers, which count in neither total.
    for (; next_transfer < transfer_items.size() && transfer_items[next_transfer].month == ordinal;
         ++next_transfer) {
      const OneTimeItem& entry = transfer_items[next_transfer];
      const OneTimeTransfer& item = plan.one_time_transfers[entry.index];
      if (entry.from_slot != kNoSlot) balances[entry.from_slot] -= item.amount;
      if (entry.to_slot != kNoSlot) {
        if (is_debt(terms[entry.to_slot].kind)) {
          settle_debt_transfer(item.amount, balance_at(entry.from_slot), balances[entry.to_slot]);
        } else {
          balances[entry.to_slot] += item.amount;
        }
      }
      record.one_time_transfers.push_back(item);
    }

    // Step 7: month-end interest and growth.
    close_month_accounts(terms, payment_bills, bills_applied.values(), balances);

    // Step 8: the record; balances go on into the next month unrounded.
    record.account_balances.entries.reserve(balances.size());
    double net_worth = 0.0;
    for (size_t i = 0; i < balances.size(); ++i) {
      record.account_balances.entries.emplace_back(account_ids[i], balances[i]);
      net_worth += balances[i];
    }
    income_applied.take(record.income_applied, stream_slots.ids());
    bills_applied.take(record.bills_applied, bill_slots.ids());
    record.net_worth = to_cents(net_worth);
    record.total_income = to_cents(total_income);
    record.total_expenses = to_cents(total_expenses);
  }
  return result;
}

}  // namespace qm
