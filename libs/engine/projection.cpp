// The projection's month loop: the plan's items set up once for the run, then each month's steps in order
// (run_month), each step with its rules. The structures that make it fast live in files of their own:
// slot_index (accounts and items by dense slot), block_events (a block of months' events, worked out item
// by item), applied_amounts (the month's applied amounts), month_storage (the months' maps),
// completion_lookup and ascending_finder (the plan's lookups, done once).
#include "engine/projection.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <limits>
#include <span>
#include <utility>

#include "engine/account_rules.h"
#include "engine/amounts.h"
#include "engine/applied_amounts.h"
#include "engine/ascending_finder.h"
#include "engine/block_events.h"
#include "engine/calendar.h"
#include "engine/completion_lookup.h"
#include "engine/month_storage.h"
#include "engine/paycheck_events.h"
#include "engine/slot_index.h"

namespace qm {
namespace {

// A month no run reaches: the end of an item without one, the next due month of a bill due no more.
constexpr int kNever = std::numeric_limits<int>::max();

// ---- Accounts ----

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
    if (account.type == AccountType::kChecking) return id;
  }
  if (!plan.accounts.empty()) return plan.accounts.begin()->first;
  return std::nullopt;
}

// The accounts of a run: what the rules read of each, and the balances carried from month to month, by slot
// in ascending id.
struct RunAccounts {
  explicit RunAccounts(const PlanModel& plan) : slots(ids_of(plan)), fallback(fallback_account(plan)) {
    terms.reserve(plan.accounts.size());
    balances.reserve(plan.accounts.size());
    for (const auto& [id, account] : plan.accounts) {
      terms.push_back(account_terms(account));
      // Debts are carried negative whatever sign was stored.
      balances.push_back(is_debt(terms.back().kind) ? -amount_owed(account.current_balance)
                                                    : account.current_balance);
    }
  }

  static std::vector<int64_t> ids_of(const PlanModel& plan) {
    std::vector<int64_t> ids;
    ids.reserve(plan.accounts.size());
    for (const auto& [id, account] : plan.accounts) ids.push_back(id);
    return ids;
  }
  int slot(std::optional<int64_t> id) const { return slots.slot(id); }
  double* balance_at(int slot) { return slot == kNoSlot ? nullptr : &balances[static_cast<size_t>(slot)]; }

  SlotIndex slots;
  std::optional<int64_t> fallback;
  std::vector<AccountTerms> terms;
  std::vector<double> balances;
};

// ---- What streams and bills share ----

template <typename Item>
std::vector<int64_t> ids_of(const std::vector<Item>& items) {
  std::vector<int64_t> ids;
  ids.reserve(items.size());
  for (const Item& item : items) ids.push_back(item.id);
  return ids;
}

// Whether the items' ids strictly ascend in plan order, as they do in every loaded plan.
template <typename Item>
bool in_id_order(const std::vector<Item>& items) {
  return std::adjacent_find(items.begin(), items.end(),
                            [](const Item& a, const Item& b) { return a.id >= b.id; }) == items.end();
}

// The months of an item's start and end, and of its start as the due rules count it (year and month only).
struct Window {
  int first;
  int last;
  int start;
  bool contains(int month) const { return month >= first && month <= last; }
};

Window window_of(Date start_month, std::optional<Date> end_month) {
  return {first_month_on_or_after(start_month), end_month ? last_month_on_or_before(*end_month) : kNever,
          month_ordinal(start_month)};
}

bool contains(const std::vector<int>& sorted, int value) {
  return std::binary_search(sorted.begin(), sorted.end(), value);
}

// ---- An income stream's path: its set-up, its payments in a block's months, their receipt ----

// The most paychecks a stream has in a month (five Fridays).
constexpr int kMaxPaychecks = 5;

enum class PayRule { kWeekly, kBiweekly, kOther };

struct StreamItem {
  const PlanIncomeStream* stream;
  Window window;
  AmountReplay changes;
  int memo_until = std::numeric_limits<int>::min();  // the amount last worked out holds up to this month
  std::optional<double> memo_amount{};
  PayRule pay = PayRule::kOther;
  int paid_interval;
  int deposit_slot;
  int applied_slot;
  std::vector<int> completed{};                       // months of the stream's own event
  std::vector<std::pair<int, int>> paychecks_done{};  // (month, paycheck k), ascending
};

// A stream's pay rule, its window and its completed months, worked out once for the run.
StreamItem set_up_stream(const PlanIncomeStream& stream, const std::vector<AmountChange>* changes,
                         RaisePowers& powers, int deposit_slot, int applied_slot,
                         const CompletionLookup& completions) {
  StreamItem item{
      .stream = &stream,
      .window = window_of(stream.start_month, stream.end_month),
      .changes = AmountReplay(changes, escalation_of(stream.escalation_rate, stream.raise_month), &powers),
      .paid_interval = income_paid_interval(stream.frequency.value()),
      .deposit_slot = deposit_slot,
      .applied_slot = applied_slot,
  };
  if (stream.frequency != Frequency::kWeekly && stream.frequency != Frequency::kBiweekly) {
    item.completed = completions.months(EventList::kIncome, stream.id);
    return item;
  }
  item.pay = stream.frequency == Frequency::kWeekly ? PayRule::kWeekly : PayRule::kBiweekly;
  const int most = item.pay == PayRule::kWeekly ? kMaxPaychecks : 2;
  for (int k = 1; k <= most; ++k) {
    const std::optional<int64_t> event_id = paycheck_event_id(stream.id, k);
    if (!event_id) continue;
    for (int month : completions.months(EventList::kIncome, *event_id))
      item.paychecks_done.emplace_back(month, k);
  }
  std::sort(item.paychecks_done.begin(), item.paychecks_done.end());
  return item;
}

// The stream's amount in the month, worked out again only from the month in which a change, a one-month
// entry or a raise may move it.
std::optional<double> stream_amount(StreamItem& item, int ordinal, Date month) {
  if (ordinal >= item.memo_until) {
    item.memo_amount = income_amount_for_month(*item.stream, month, item.changes);
    item.memo_until = item.changes.stable_until(month);
  }
  return item.memo_amount;
}

// A stream's payment in one month, worked out before the month is run. Only balances are left to the
// month: the events of a month are in plan order, the order the money moves in.
struct StreamEvent {
  uint32_t stream;
  double amount;
};

// Works out the streams' payments in the block's months: plan order within a month, only those that reach
// an account.
void stream_events(std::vector<StreamItem>& streams, int from, std::span<const Date> months,
                   std::span<const int64_t> active, BlockEvents<StreamEvent>& events) {
  std::array<int, kBlockMonths> paydays{};
  for (uint32_t i = 0; i < streams.size(); ++i) {
    StreamItem& item = streams[i];
    const PlanIncomeStream& stream = *item.stream;
    const int begin = std::max(from, item.window.first);
    const int end = std::min(from + static_cast<int>(months.size()) - 1, item.window.last);
    for (int ordinal = begin; ordinal <= end; ++ordinal) {
      const int k = ordinal - from;
      if (stream.scenario_id != active[k]) continue;
      double v = 0.0;
      if (item.pay != PayRule::kOther) {
        const std::optional<double> amount = stream_amount(item, ordinal, months[static_cast<size_t>(k)]);
        if (!amount) continue;
        int n = 2;
        if (item.pay == PayRule::kWeekly) {
          if (paydays[k] == 0) {
            paydays[k] = paydays_in_month(static_cast<int>(months[k].year()),
                                          static_cast<unsigned>(months[k].month()));
          }
          n = paydays[k];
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
        const std::optional<double> amount = stream_amount(item, ordinal, months[static_cast<size_t>(k)]);
        if (!amount) continue;
        v = *amount;
      }
      if (item.deposit_slot == kNoSlot) continue;
      events.add(k, {i, v});
    }
  }
}

// The streams' payments of a month into their accounts (receive_stream_income), each added to the month's
// running total of income, which it returns.
template <bool kInIdOrder>
double receive_income(std::span<const StreamEvent> events, const std::vector<StreamItem>& streams,
                      std::vector<double>& balances, AppliedAmounts& applied, double total_income) {
  for (const StreamEvent& event : events) {
    const StreamItem& item = streams[event.stream];
    balances[static_cast<size_t>(item.deposit_slot)] += event.amount;
    applied.put_unread<kInIdOrder>(item.applied_slot, event.amount);
    total_income += event.amount;
  }
  return total_income;
}

// ---- A bill's path: where its money goes, when it falls due and what it costs, its payment ----

// What works out a bill's amounts ahead of its months: when it falls due and what it costs.
struct BillSchedule {
  const PlanBill* bill;
  Window window;
  int next_due;             // the next month of the run in which the bill falls due
  int step;                 // months from one due month to the next, 1 to 12
  uint32_t next_completed;  // the bill's months in the run's list of completed months not yet reached
  uint32_t completed_end;
  bool charges_receiver;  // its own amount goes through a payment rule of the receiving account
  double spent;           // in the load month, which is the run's first
  OwnAmounts own;
  AmountReplay changes;
  // The terms last worked out and the month up to which they hold.
  MonthTerms terms{};
  int terms_until = std::numeric_limits<int>::min();
  // The amount last worked out and the month up to which it holds.
  BillAmount::Kind memo_kind = BillAmount::Kind::kDefault;
  int memo_until = std::numeric_limits<int>::min();
  double memo_value = 0.0;
};

// Where a bill's money goes, read when its months are run.
struct BillRoute {
  int pay_slot;
  int receive_slot;
  int applied_slot;
  int kept_slot;
  bool paid;  // an account results for paying it, whether or not it is in the plan
  bool receive_debt;
  bool plain;  // from an account of the plan into none, and not read at month end: the common case
};

// The account that pays the bill, if any. A bill is never paid from a card: the fallback account pays it
// instead.
std::optional<int64_t> paying_account(const PlanBill& bill, const RunAccounts& accounts) {
  const std::optional<int64_t> payer = resolve(bill.pay_from_account_id, accounts.fallback);
  if (const int slot = accounts.slot(payer);
      slot != kNoSlot && accounts.terms[slot].kind == AccountKind::kCard) {
    return accounts.fallback;
  }
  return payer;
}

// Where the bill's money goes, paid by `payer`.
BillRoute route_of(const PlanBill& bill, std::optional<int64_t> payer, RunAccounts& accounts,
                   int applied_slot, AppliedAmounts& applied) {
  const int pay_slot = accounts.slot(payer);
  const int receive_slot = accounts.slot(receiving(bill.pay_to_account_id));
  const int target = accounts.slot(bill.pay_to_account_id);
  const bool read_at_month_end = target != kNoSlot && month_end_reads_payments(accounts.terms[target]);
  return {
      .pay_slot = pay_slot,
      .receive_slot = receive_slot,
      .applied_slot = applied_slot,
      .kept_slot = applied.kept_slot(applied_slot, read_at_month_end),
      .paid = payer.has_value(),
      .receive_debt = receive_slot != kNoSlot && is_debt(accounts.terms[receive_slot].kind),
      .plain = pay_slot != kNoSlot && receive_slot == kNoSlot && target == kNoSlot,
  };
}

// The first month from `from` on in which due_after holds for an item with this interval and start month.
int first_due_from(int interval, int start, int from) {
  if (interval == 0) return from;
  if (from <= start) return start;
  const int late = (from - start) % interval;
  return late == 0 ? from : from + interval - late;
}

// The bills of a run: when each falls due and what it costs, where its money goes, the months in which
// each is complete, and by account the slots of the bills whose payments the month end reads.
struct RunBills {
  std::vector<BillSchedule> schedules;
  std::vector<BillRoute> routes;
  std::vector<int> completions;
  std::vector<std::vector<uint32_t>> payment_bills;
};

RunBills set_up_bills(const PlanModel& plan, int first, RunAccounts& accounts, const SlotIndex& slots,
                      AppliedAmounts& applied, const CompletionLookup& completions, RaisePowers& powers) {
  RunBills out;
  out.schedules.reserve(plan.bills.size());
  out.routes.reserve(plan.bills.size());
  out.payment_bills.resize(accounts.slots.size());
  AscendingFinder spending_totals(plan.spending_totals);
  AscendingFinder monthly_overrides(plan.monthly_overrides);
  AscendingFinder bill_changes(plan.bill_changes);
  for (const auto& bill : plan.bills) {
    const std::optional<int64_t> payer = paying_account(bill, accounts);
    // Paid from the account it pays into (a card that is its own fallback, say), a bill would charge and
    // credit that account alike and count an expense that is none: it takes no part in the run.
    if (payer && payer == receiving(bill.pay_to_account_id)) continue;
    const int applied_slot = slots.slot(bill.id);
    const BillRoute route = route_of(bill, payer, accounts, applied_slot, applied);
    const double* spent = spending_totals.find(bill.id);
    const auto completed_from = static_cast<uint32_t>(out.completions.size());
    for (int month : completions.months(EventList::kBill, bill.id)) out.completions.push_back(month);
    const Window window = window_of(bill.start_month, bill.end_month);
    const int due_interval = bill_due_interval(bill.frequency.value());
    out.schedules.push_back({
        .bill = &bill,
        .window = window,
        .next_due = first_due_from(due_interval, window.start, first),
        .step = due_interval == 0 ? 1 : due_interval,
        .next_completed = completed_from,
        .completed_end = static_cast<uint32_t>(out.completions.size()),
        .charges_receiver =
            route.receive_slot != kNoSlot && has_payment_rule(accounts.terms[route.receive_slot]),
        .spent = spent != nullptr ? *spent : 0.0,
        .own = OwnAmounts(bill, monthly_overrides.find(bill.id)),
        .changes = AmountReplay(bill_changes.find(bill.id),
                                escalation_of(bill.escalation_rate, bill.raise_month), &powers),
    });
    out.routes.push_back(route);
    const int target = accounts.slot(bill.pay_to_account_id);
    if (target != kNoSlot && month_end_reads_payments(accounts.terms[target])) {
      auto& list = out.payment_bills[target];
      const auto slot = static_cast<uint32_t>(applied_slot);
      if (std::find(list.begin(), list.end(), slot) == list.end()) list.push_back(slot);
    }
  }
  return out;
}

// The bill's amount in the month, worked out again only from the month in which a change, a one-month
// entry or a raise may move it; when it is seasonal, its own amount may also change with the calendar
// month, and then only the last step is taken again.
BillAmount bill_amount(BillSchedule& item, int ordinal, Date month) {
  if (ordinal >= item.memo_until) {
    if (ordinal >= item.terms_until) {
      item.terms = item.changes.terms(item.bill->start_month, month);
      item.terms_until = item.changes.stable_until(month);
    }
    const BillAmount amount = item.terms.amount(item.own.in(static_cast<unsigned>(month.month())));
    item.memo_kind = amount.kind;
    item.memo_value = amount.value;
    item.memo_until = std::min(item.terms_until, item.own.differs_after(month));
  }
  return {item.memo_kind, item.memo_value};
}

// A bill's charge in one month, worked out before the month is run, as a stream's payment is.
struct BillEvent {
  uint32_t bill;
  bool payment_rule;  // the receiving account's payment rule decides the amount (only a debt's changes it)
  double amount;
};

// Works out the bills' charges in the block's months, stepping through each bill's due months and taking
// the months that share an amount as one run.
void bill_events(std::vector<BillSchedule>& bills, std::span<const int> completions, int first_of_run,
                 int from, std::span<const Date> months, BlockEvents<BillEvent>& events) {
  const int end = from + static_cast<int>(months.size());
  for (uint32_t i = 0; i < bills.size(); ++i) {
    BillSchedule& item = bills[i];
    const int past_window = item.window.last == kNever ? kNever : item.window.last + 1;
    int ordinal = item.next_due;
    while (ordinal < end) {
      if (ordinal >= past_window) {
        ordinal = kNever;
        break;
      }
      if (ordinal < item.window.first) {
        ordinal += item.step;
        continue;
      }
      while (item.next_completed < item.completed_end && completions[item.next_completed] < ordinal) {
        ++item.next_completed;
      }
      const int next_completed =
          item.next_completed < item.completed_end ? completions[item.next_completed] : kNever;
      if (ordinal == next_completed) {
        ordinal += item.step;
        continue;
      }
      const BillAmount amount = bill_amount(item, ordinal, months[static_cast<size_t>(ordinal - from)]);
      if (amount.kind == BillAmount::Kind::kEnded) {
        ordinal += item.step;
        continue;
      }
      const bool payment_rule = amount.kind == BillAmount::Kind::kDefault && item.charges_receiver;
      if (ordinal == first_of_run && item.bill->is_envelope) {
        const double a = to_cents(std::max(amount.value - item.spent, 0.0));
        if (a != 0) events.add(ordinal - from, {i, payment_rule, a});
        ordinal += item.step;
        continue;
      }
      const int stop = std::min(std::min(end, item.memo_until), std::min(past_window, next_completed));
      do {
        events.add(ordinal - from, {i, payment_rule, amount.value});
        ordinal += item.step;
      } while (ordinal < stop);
    }
    item.next_due = ordinal;
  }
}

// The bills' charges of a month (pay_month_bills), from the paying account into the receiving one, each
// added to the month's running total of expenses, which it returns.
template <bool kInIdOrder>
double pay_bills(std::span<const BillEvent> events, const std::vector<BillRoute>& routes,
                 const std::vector<AccountTerms>& terms, std::vector<double>& balances,
                 AppliedAmounts& applied, double total_expenses) {
  auto balance_at = [&](int slot) {
    return slot == kNoSlot ? nullptr : &balances[static_cast<size_t>(slot)];
  };
  for (const BillEvent& event : events) {
    const BillRoute& route = routes[event.bill];
    if (route.plain) {
      balances[static_cast<size_t>(route.pay_slot)] -= event.amount;
      total_expenses += event.amount;
      applied.put_unread<kInIdOrder>(route.applied_slot, event.amount);
      continue;
    }
    double a = event.amount;
    if (event.payment_rule) {
      a = payment_bill_amount(a, terms[static_cast<size_t>(route.receive_slot)],
                              balances[static_cast<size_t>(route.receive_slot)]);
    }
    if (route.pay_slot != kNoSlot) {
      balances[static_cast<size_t>(route.pay_slot)] -= a;
      total_expenses += a;
    }
    if (route.receive_debt) {
      std::optional<double> paid;
      if (route.pay_slot != kNoSlot) paid = a;
      // A copy, so that the total stays in a register for the other bills.
      double expenses = total_expenses;
      settle_debt_payment(a, route.paid, balance_at(route.pay_slot),
                          terms[static_cast<size_t>(route.receive_slot)],
                          balances[static_cast<size_t>(route.receive_slot)], paid, expenses);
      total_expenses = expenses;
      if (route.pay_slot != kNoSlot) applied.put<kInIdOrder>(route.applied_slot, route.kept_slot, paid);
      continue;
    }
    if (route.receive_slot != kNoSlot) balances[static_cast<size_t>(route.receive_slot)] += a;
    if (route.pay_slot != kNoSlot) applied.put<kInIdOrder>(route.applied_slot, route.kept_slot, a);
  }
  return total_expenses;
}

// ---- One-time items ----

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
                                        const CompletionLookup& completions, EventList event_type,
                                        Accounts accounts) {
  std::vector<OneTimeItem> out;
  for (uint32_t i = 0; i < items.size(); ++i) {
    const Item& item = items[i];
    if (!item.planned_month.ok() || item.planned_month.day() != std::chrono::day{1}) continue;
    const int month = month_ordinal(item.planned_month);
    if (month < first || month > last) continue;
    if (completions.complete(event_type, item.id, item.planned_month)) continue;
    const auto [from_slot, to_slot] = accounts(item);
    out.push_back({.month = month, .index = i, .from_slot = from_slot, .to_slot = to_slot});
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const OneTimeItem& a, const OneTimeItem& b) { return a.month < b.month; });
  return out;
}

// The one-time items of a run grouped by month, and how far the months run has taken each list.
struct RunOneTime {
  std::vector<OneTimeItem> income;
  std::vector<OneTimeItem> expenses;
  std::vector<OneTimeItem> transfers;
  size_t next_income = 0;
  size_t next_expense = 0;
  size_t next_transfer = 0;
};

RunOneTime set_up_one_time(const PlanModel& plan, int first, int last, const RunAccounts& accounts,
                           const CompletionLookup& completions) {
  auto from = [&](std::optional<int64_t> id) { return accounts.slot(resolve(id, accounts.fallback)); };
  RunOneTime out;
  out.income = group_one_time(plan.one_time_income, first, last, completions, EventList::kOneTimeIncome,
                              [&](const OneTimeIncome& item) {
                                return std::pair{from(item.deposit_account_id), kNoSlot};
                              });
  out.expenses = group_one_time(plan.one_time_expenses, first, last, completions, EventList::kOneTimeExpense,
                                [&](const OneTimeExpense& item) {
                                  return std::pair{from(item.pay_from_account_id), kNoSlot};
                                });
  out.transfers = group_one_time(
      plan.one_time_transfers, first, last, completions, EventList::kOneTimeTransfer,
      [&](const OneTimeTransfer& item) {
        const std::optional<int64_t> to = receiving(item.to_account_id);
        // Without a receiving account (deleted, or never chosen) a transfer moves nothing: charging its
        // paying account alone would take money out of net worth unseen.
        if (!to) return std::pair{kNoSlot, kNoSlot};
        return std::pair{from(item.from_account_id), accounts.slot(to)};
      });
  return out;
}

// The end of the month's run of grouped items that starts at `next`: the month's list is reserved once.
size_t end_of_month_items(const std::vector<OneTimeItem>& items, size_t next, int ordinal) {
  while (next < items.size() && items[next].month == ordinal) ++next;
  return next;
}

// ---- The run ----

// Everything a run works with, set up from the plan before the first month; it is never moved, as the
// applied amounts point into the slot indexes.
struct Run {
  Run(const PlanModel& plan, int first, int last)
      : plan(plan),
        first(first),
        accounts(plan),
        completions(plan.completions),
        stream_slots(ids_of(plan.income_streams)),
        income_applied(stream_slots, in_id_order(plan.income_streams)),
        bill_slots(ids_of(plan.bills)),
        bills_applied(bill_slots, in_id_order(plan.bills)),
        bills(set_up_bills(plan, first, accounts, bill_slots, bills_applied, completions, powers)),
        month_end(accounts.terms, bills.payment_bills),
        one_time(set_up_one_time(plan, first, last, accounts, completions)),
        month_streams(plan.income_streams.size()),
        month_bills(plan.bills.size()),
        storage(accounts.slots.size() + stream_slots.size() + bill_slots.size(), last - first + 1) {
    AscendingFinder income_changes(plan.income_changes);
    streams.reserve(plan.income_streams.size());
    for (const auto& stream : plan.income_streams) {
      streams.push_back(set_up_stream(stream, income_changes.find(stream.id), powers,
                                      accounts.slot(resolve(stream.deposit_account_id, accounts.fallback)),
                                      stream_slots.slot(stream.id), completions));
    }
  }
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  const PlanModel& plan;
  const int first;
  RunAccounts accounts;
  const CompletionLookup completions;
  RaisePowers powers;  // before the streams and bills, whose replays share it
  const SlotIndex stream_slots;
  AppliedAmounts income_applied;
  std::vector<StreamItem> streams;
  const SlotIndex bill_slots;
  AppliedAmounts bills_applied;
  RunBills bills;
  const MonthEndRules month_end;
  RunOneTime one_time;
  // The block of months being run: each month's date, active scenario and events.
  std::array<Date, kBlockMonths> dates{};
  std::array<int64_t, kBlockMonths> active{};
  BlockEvents<StreamEvent> month_streams;
  BlockEvents<BillEvent> month_bills;
  std::optional<int64_t> named_scenario;
  const std::string* scenario_name = nullptr;
  MonthStorage storage;
};

// The set-up of the result: the first and last month and the names of accounts and scenarios.
ProjectionResult result_frame(const PlanModel& plan, int first, int last, std::optional<int64_t> sandbox_id) {
  ProjectionResult result;
  result.sandbox_id = sandbox_id;
  result.start_month = month_from_ordinal(first);
  result.end_month = month_from_ordinal(last);
  for (const auto& [id, account] : plan.accounts) result.accounts.emplace(id, account.name);
  for (const auto& [id, scenario] : plan.scenarios) result.scenarios.emplace(id, scenario.name);
  if (first <= last) result.months.reserve(static_cast<size_t>(last - first) + 1);
  return result;
}

// ---- The steps of a block of months, then of each month in order ----

// The active scenario of each month of a block: the last switch on or before the month, of several in one
// month the later in the list.
void choose_scenarios(Run& run, int block, int count) {
  for (int k = 0; k < count; ++k) {
    const Date m = month_from_ordinal(block + k);
    run.dates[k] = m;
    run.active[k] = run.plan.baseline_scenario_id;
    for (auto it = run.plan.scenario_switches.rbegin(); it != run.plan.scenario_switches.rend(); ++it) {
      if (it->switch_month <= m) {
        run.active[k] = it->to_scenario_id;
        break;
      }
    }
  }
}

// The streams' payments and the bills' charges in the months of a block, worked out item by item.
void work_out_events(Run& run, int block, int count) {
  const std::span<const Date> months(run.dates.data(), static_cast<size_t>(count));
  run.month_streams.clear();
  run.month_bills.clear();
  stream_events(run.streams, block, months, run.active, run.month_streams);
  bill_events(run.bills.schedules, run.bills.completions, run.first, block, months, run.month_bills);
}

// The record's active scenario and its name, empty when the plan has no scenario of that id.
void name_scenario(Run& run, int k, ProjectionMonth& record) {
  record.active_scenario_id = run.active[k];
  if (run.named_scenario != run.active[k]) {
    run.named_scenario = run.active[k];
    auto it = run.plan.scenarios.find(run.active[k]);
    run.scenario_name = it != run.plan.scenarios.end() ? &it->second.name : nullptr;
  }
  if (run.scenario_name != nullptr) record.active_scenario_name = *run.scenario_name;
}

// The streams' payments of month k of the block into their accounts.
double receive_stream_income(Run& run, int k, double total_income) {
  return with_applied_order(run.income_applied, [&](auto in_id_order) {
    return receive_income<decltype(in_id_order)::value>(
        run.month_streams.of(k), run.streams, run.accounts.balances, run.income_applied, total_income);
  });
}

// One-time income counts in the total even when no account received it. Each item is added to the running
// total as it comes, never summed apart: the order of the additions decides a half cent.
double receive_one_time_income(Run& run, int ordinal, ProjectionMonth& record, double total_income) {
  RunOneTime& items = run.one_time;
  const size_t end = end_of_month_items(items.income, items.next_income, ordinal);
  record.one_time_income.reserve(end - items.next_income);
  for (; items.next_income < end; ++items.next_income) {
    const OneTimeItem& entry = items.income[items.next_income];
    const OneTimeIncome& item = run.plan.one_time_income[entry.index];
    if (entry.from_slot != kNoSlot) run.accounts.balances[entry.from_slot] += item.amount;
    record.one_time_income.push_back(item);
    total_income += item.amount;
  }
  return total_income;
}

// The bills' charges of month k of the block, with the payment rules and caps of cards and credit lines.
double pay_month_bills(Run& run, int k, double total_expenses) {
  return with_applied_order(run.bills_applied, [&](auto in_id_order) {
    return pay_bills<decltype(in_id_order)::value>(run.month_bills.of(k), run.bills.routes,
                                                   run.accounts.terms, run.accounts.balances,
                                                   run.bills_applied, total_expenses);
  });
}

// A one-time expense from a card is debited like any account here, deepening its debt. As for income, each
// item is added to the running total as it comes.
double pay_one_time_expenses(Run& run, int ordinal, ProjectionMonth& record, double total_expenses) {
  RunOneTime& items = run.one_time;
  const size_t end = end_of_month_items(items.expenses, items.next_expense, ordinal);
  record.one_time_expenses.reserve(end - items.next_expense);
  for (; items.next_expense < end; ++items.next_expense) {
    const OneTimeItem& entry = items.expenses[items.next_expense];
    const OneTimeExpense& item = run.plan.one_time_expenses[entry.index];
    if (entry.from_slot != kNoSlot) run.accounts.balances[entry.from_slot] -= item.amount;
    record.one_time_expenses.push_back(item);
    total_expenses += item.amount;
  }
  return total_expenses;
}

// One-time transfers count in neither total; one into a debt is capped at what is owed. One without a
// receiving account has no paying account either (set_up_one_time), so it is only listed.
void make_one_time_transfers(Run& run, int ordinal, ProjectionMonth& record) {
  RunOneTime& items = run.one_time;
  RunAccounts& accounts = run.accounts;
  const size_t end = end_of_month_items(items.transfers, items.next_transfer, ordinal);
  record.one_time_transfers.reserve(end - items.next_transfer);
  for (; items.next_transfer < end; ++items.next_transfer) {
    const OneTimeItem& entry = items.transfers[items.next_transfer];
    const OneTimeTransfer& item = run.plan.one_time_transfers[entry.index];
    if (entry.from_slot != kNoSlot) accounts.balances[entry.from_slot] -= item.amount;
    if (entry.to_slot != kNoSlot) {
      if (is_debt(accounts.terms[entry.to_slot].kind)) {
        settle_debt_transfer(item.amount, accounts.balance_at(entry.from_slot),
                             accounts.balances[entry.to_slot]);
      } else {
        accounts.balances[entry.to_slot] += item.amount;
      }
    }
    record.one_time_transfers.push_back(item);
  }
}

// The month end of every account in ascending id: interest on debts, growth of savings and investments.
void close_month_accounts(Run& run) {
  run.month_end.close(run.bills_applied.values(), run.accounts.balances);
}

// The record; balances go on into the next month unrounded.
void record_month(Run& run, double total_income, double total_expenses, ProjectionMonth& record) {
  double net_worth = 0.0;
  const std::vector<double>& balances = run.accounts.balances;
  for (double balance : balances) net_worth += balance;
  const auto income = run.income_applied.finish();
  const auto bills = run.bills_applied.finish();
  run.storage.store(record, run.accounts.slots.ids(), balances, income, bills);
  record.net_worth = to_cents(net_worth);
  record.total_income = to_cents(total_income);
  record.total_expenses = to_cents(total_expenses);
}

// Month k of the block, the month with that ordinal, in the order of its steps.
void run_month(Run& run, int k, int ordinal, ProjectionMonth& record) {
  record.month = run.dates[k];
  name_scenario(run, k, record);
  // The running totals start at 0 and each step adds its items to them one by one.
  double total_income = receive_stream_income(run, k, 0.0);
  total_income = receive_one_time_income(run, ordinal, record, total_income);
  double total_expenses = pay_month_bills(run, k, 0.0);
  total_expenses = pay_one_time_expenses(run, ordinal, record, total_expenses);
  make_one_time_transfers(run, ordinal, record);
  close_month_accounts(run);
  record_month(run, total_income, total_expenses, record);
}

}  // namespace

ProjectionResult run_projection(const PlanModel& plan, Date first_month, Date last_month,
                                std::optional<int64_t> sandbox_id) {
  // Months are handled as ordinals, so a first or last month with an out-of-range month number is counted
  // on from January of its year instead of reaching the calendar types.
  const int first = month_ordinal(month_start(first_month));
  const int last = month_ordinal(month_start(last_month));
  ProjectionResult result = result_frame(plan, first, last, sandbox_id);
  Run run(plan, first, last);
  // The events of a block of months are worked out first, then the months are run one after another.
  for (int block = first; block <= last; block += kBlockMonths) {
    const int count = std::min(last - block + 1, kBlockMonths);
    choose_scenarios(run, block, count);
    work_out_events(run, block, count);
    for (int k = 0; k < count; ++k) run_month(run, k, block + k, result.months.emplace_back());
  }
  return result;
}

}  // namespace qm
