#include "engine/projection.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <span>
#include <string_view>
#include <utility>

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
    if (account.type == AccountType::kChecking) return id;
  }
  if (!plan.accounts.empty()) return plan.accounts.begin()->first;
  return std::nullopt;
}

// Finds keys in a map that is asked mostly in ascending key order, as a plan's items come: it walks on from
// the last answer instead of descending the tree again, and descends only for a key that is not above the
// ones passed.
template <typename Map>
class AscendingFinder {
 public:
  explicit AscendingFinder(const Map& map) : map_(map), at_(map.begin()) {}

  const typename Map::mapped_type* find(const typename Map::key_type& key) {
    if (at_ != map_.begin() && !(std::prev(at_)->first < key)) {
      at_ = map_.lower_bound(key);
    } else {
      while (at_ != map_.end() && at_->first < key) ++at_;
    }
    return at_ != map_.end() && at_->first == key ? &at_->second : nullptr;
  }

 private:
  const Map& map_;
  typename Map::const_iterator at_;
};

// The event types that the run looks up.
enum class EventList { kIncome, kBill, kOneTimeIncome, kOneTimeExpense, kOneTimeTransfer, kCount };

// The months in which events are complete, read from the plan's keys once into a list of (id, month) per
// event type, ascending. A key counts only on the first day of a real month.
class CompletionLookup {
 public:
  explicit CompletionLookup(const std::set<CompletionKey>& completions) {
    static constexpr std::array<std::string_view, static_cast<size_t>(EventList::kCount)> kTypes = {
        "income", "bill", "one_time_income", "one_time_expense", "one_time_transfer"};
    const std::string* type = nullptr;
    std::vector<std::pair<int64_t, int>>* list = nullptr;
    for (const CompletionKey& key : completions) {
      // Keys are in type order, so a type's text is compared once for all its keys.
      if (type == nullptr || key.event_type != *type) {
        type = &key.event_type;
        auto it = std::find(kTypes.begin(), kTypes.end(), key.event_type);
        list = it == kTypes.end() ? nullptr : &lists_[static_cast<size_t>(it - kTypes.begin())];
      }
      if (list == nullptr || !key.month.ok() || key.month.day() != std::chrono::day{1}) continue;
      list->emplace_back(key.event_id, month_ordinal(key.month));
    }
  }

  std::vector<int> months(EventList type, int64_t id) const {
    const auto& list = lists_[static_cast<size_t>(type)];
    std::vector<int> out;
    for (auto it = std::lower_bound(list.begin(), list.end(), std::pair{id, std::numeric_limits<int>::min()});
         it != list.end() && it->first == id; ++it) {
      out.push_back(it->second);
    }
    return out;
  }

  bool complete(EventList type, int64_t id, Date month) const {
    if (!month.ok() || month.day() != std::chrono::day{1}) return false;
    const auto& list = lists_[static_cast<size_t>(type)];
    return std::binary_search(list.begin(), list.end(), std::pair{id, month_ordinal(month)});
  }

 private:
  std::array<std::vector<std::pair<int64_t, int>>, static_cast<size_t>(EventList::kCount)> lists_;
};

// The months of an item's start and end, and of its start as the due rules count it (year and month only).
struct Window {
  int first;
  int last;
  int start;
  bool contains(int month) const { return month >= first && month <= last; }
};

Window window_of(Date start_month, std::optional<Date> end_month) {
  return {first_month_on_or_after(start_month),
          end_month ? last_month_on_or_before(*end_month) : std::numeric_limits<int>::max(),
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
  int memo_until;  // the amount last worked out holds up to this month
  std::optional<double> memo_amount;
  PayRule pay;
  int paid_interval;
  int deposit_slot;
  int applied_slot;
  std::vector<int> completed;                       // months of the stream's own event
  std::vector<std::pair<int, int>> paychecks_done;  // (month, paycheck k), ascending
};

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
  MonthTerms terms;  // the terms last worked out and the month up to which they hold
  int terms_until;
  BillAmount::Kind memo_kind;  // the amount last worked out and the month up to which it holds
  int memo_until;
  double memo_value;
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

// A stream's payment or a bill's charge in one month, worked out before the month is run. Only balances are
// left to the month: the events of a month are in plan order, the order the money moves in.
struct StreamEvent {
  uint32_t stream;
  double amount;
};

struct BillEvent {
  uint32_t bill;
  bool payment_rule;  // the receiving account's payment rule decides the amount (only a debt's changes it)
  double amount;
};

// Months whose events are worked out together, item by item: few enough that the events stay in cache, and
// enough that each item's schedule is walked in long runs.
constexpr int kBlockMonths = 24;

// The events of a block's months: a row for each month with at most one event per item.
template <typename Event>
class BlockEvents {
 public:
  explicit BlockEvents(size_t items) : row_(items), events_(row_ * kBlockMonths) { clear(); }
  void clear() {
    for (size_t month = 0; month < kBlockMonths; ++month) ends_[month] = events_.data() + month * row_;
  }
  void add(int month, const Event& event) { *ends_[static_cast<size_t>(month)]++ = event; }
  std::span<const Event> of(int month) const {
    const Event* begin = events_.data() + static_cast<size_t>(month) * row_;
    return {begin, ends_[static_cast<size_t>(month)]};
  }

 private:
  size_t row_;
  std::vector<Event> events_;
  std::array<Event*, kBlockMonths> ends_{};  // each month's end so far
};

// The first month from `from` on in which due_after holds for an item with this interval and start month.
int first_due_from(int interval, int start, int from) {
  if (interval == 0) return from;
  if (from <= start) return start;
  const int late = (from - start) % interval;
  return late == 0 ? from : from + interval - late;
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

// The same for a bill, whose own amount may also change with the calendar month when it is seasonal: then
// only the last step is taken again.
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
    out.push_back({month, i, from_slot, to_slot});
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const OneTimeItem& a, const OneTimeItem& b) { return a.month < b.month; });
  return out;
}

// Whether the items' ids strictly ascend in plan order, as they do in every loaded plan.
template <typename Item>
bool in_id_order(const std::vector<Item>& items) {
  return std::adjacent_find(items.begin(), items.end(),
                            [](const Item& a, const Item& b) { return a.id >= b.id; }) == items.end();
}

// One month's applied amounts of one kind of item, for the month's record in ascending id and, by slot, for
// the month end. When the items come in id order, each at most once a month, the amounts are listed as they
// come and only the slots the month end reads are kept; otherwise every slot is kept and the record is
// written in slot order.
class AppliedAmounts {
 public:
  AppliedAmounts(const SlotIndex& slots, bool in_id_order)
      : ids_(slots.ids()),
        in_id_order_(in_id_order),
        values_(slots.size() + 1),
        listed_(in_id_order ? slots.size() : 0),
        next_(listed_.data()),
        touched_flags_(in_id_order ? 0 : slots.size()) {}

  // The slot under which an item's amount is kept: its own, or a spare one when nothing reads it.
  int kept_slot(int slot, bool read_at_month_end) {
    if (!in_id_order_ || slot == kNoSlot) return slot == kNoSlot ? spare() : slot;
    if (!read_at_month_end) return spare();
    read_.push_back(static_cast<uint32_t>(slot));
    return slot;
  }

  template <bool kInIdOrder>
  void put(int slot, int kept, double amount) {
    values_[static_cast<size_t>(kept)] = amount;
    if constexpr (kInIdOrder) {
      *next_++ = {ids_[static_cast<size_t>(slot)], amount};
    } else {
      touch(slot);
    }
  }

  bool in_id_order() const { return in_id_order_; }

  // The same for an item whose amount the month end never reads (its kept slot is the spare one), the
  // caller knowing in_id_order().
  template <bool kInIdOrder>
  void put_unread(int slot, double amount) {
    if constexpr (kInIdOrder) {
      *next_++ = {ids_[static_cast<size_t>(slot)], amount};
    } else {
      values_[static_cast<size_t>(slot)] = amount;
      touch(slot);
    }
  }

  // The same for an amount that a capped payment may have taken back.
  template <bool kInIdOrder>
  void put(int slot, int kept, std::optional<double> amount) {
    if (amount) {
      put<kInIdOrder>(slot, kept, *amount);
      return;
    }
    values_[static_cast<size_t>(kept)].reset();
    if constexpr (!kInIdOrder) touch(slot);
  }

  std::span<const std::optional<double>> values() const { return values_; }

  // The month's amounts in ascending id, valid until the next put, and clears them for the next month.
  std::span<const std::pair<int64_t, double>> finish() {
    if (in_id_order_) {
      const std::span<const std::pair<int64_t, double>> listed(listed_.data(), next_);
      next_ = listed_.data();
      for (uint32_t slot : read_) values_[slot].reset();
      return listed;
    }
    std::sort(touched_.begin(), touched_.end());
    sorted_.clear();
    for (uint32_t slot : touched_) {
      std::optional<double>& value = values_[slot];
      if (value) sorted_.emplace_back(ids_[slot], *value);
      value.reset();
      touched_flags_[slot] = false;
    }
    touched_.clear();
    return sorted_;
  }

 private:
  int spare() const { return static_cast<int>(values_.size() - 1); }

  void touch(int slot) {
    if (touched_flags_[static_cast<size_t>(slot)]) return;
    touched_flags_[static_cast<size_t>(slot)] = true;
    touched_.push_back(static_cast<uint32_t>(slot));
  }

  const std::vector<int64_t>& ids_;
  bool in_id_order_;
  std::vector<std::optional<double>> values_;       // by slot, and the spare one last
  std::vector<std::pair<int64_t, double>> listed_;  // the month's amounts so far, when in id order
  std::pair<int64_t, double>* next_;                // the end of those
  std::vector<std::pair<int64_t, double>> sorted_;  // the month's amounts at its end, when not in id order
  std::vector<bool> touched_flags_;
  std::vector<uint32_t> touched_;
  std::vector<uint32_t> read_;  // the kept slots when in id order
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

// Works out the bills' charges in the block's months, stepping through each bill's due months and taking
// the months that share an amount as one run.
void bill_events(std::vector<BillSchedule>& bills, std::span<const int> completions, int first_of_run,
                 int from, std::span<const Date> months, BlockEvents<BillEvent>& events) {
  constexpr int kNever = std::numeric_limits<int>::max();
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

// Step 2 of a month: the streams' payments into their accounts, each added to the month's running total
// of income, which it returns.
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

// Step 4 of a month: the bills' charges, from the paying account into the receiving one, each added to
// the month's running total of expenses, which it returns.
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

}  // namespace

const double* IdAmounts::find(int64_t id) const {
  const Entry* it =
      std::lower_bound(begin(), end(), id, [](const Entry& entry, int64_t key) { return entry.first < key; });
  return it != end() && it->first == id ? &it->second : nullptr;
}

bool IdAmounts::operator==(const IdAmounts& other) const {
  return std::equal(begin(), end(), other.begin(), other.end());
}

void ProjectionMonth::set_amounts(std::span<const IdAmounts::Entry> balances,
                                  std::span<const IdAmounts::Entry> income,
                                  std::span<const IdAmounts::Entry> bills) {
  const size_t size = balances.size() + income.size() + bills.size();
  // The runs may be this month's own maps: they are read before the storage is replaced.
  std::shared_ptr<IdAmounts::Entry[]> storage(new IdAmounts::Entry[size]);
  IdAmounts::Entry* at = storage.get();
  at = std::copy(balances.begin(), balances.end(), at);
  at = std::copy(income.begin(), income.end(), at);
  std::copy(bills.begin(), bills.end(), at);
  const IdAmounts::Entry* first = storage.get();
  share_amounts(std::move(storage), first, balances.size(), income.size(), bills.size());
}

void ProjectionMonth::share_amounts(std::shared_ptr<const IdAmounts::Entry[]> storage,
                                    const IdAmounts::Entry* at, size_t balances, size_t income,
                                    size_t bills) {
  amounts_ = std::move(storage);
  account_balances.data_ = at;
  account_balances.size_ = balances;
  income_applied.data_ = at + balances;
  income_applied.size_ = income;
  bills_applied.data_ = at + balances + income;
  bills_applied.size_ = bills;
}

const ProjectionMonth* find_month(const ProjectionResult& result, Date month) {
  const Date key = month_start(month);
  auto it = std::lower_bound(result.months.begin(), result.months.end(), key,
                             [](const ProjectionMonth& record, Date m) { return record.month < m; });
  return it != result.months.end() && it->month == key ? &*it : nullptr;
}

namespace {

// The accounts of a run: what the rules read of each, and the balances carried from month to month, by slot
// in ascending id.
struct RunAccounts {
  explicit RunAccounts(const PlanModel& plan) : slots(ids_of(plan)), fallback(fallback_account(plan)) {
    terms.reserve(plan.accounts.size());
    balances.reserve(plan.accounts.size());
    for (const auto& [id, account] : plan.accounts) {
      terms.push_back(account_terms(account));
      // Debts are carried negative whatever sign was stored.
      balances.push_back(is_debt(terms.back().kind) ? -std::abs(account.current_balance)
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

template <typename Item>
std::vector<int64_t> ids_of(const std::vector<Item>& items) {
  std::vector<int64_t> ids;
  ids.reserve(items.size());
  for (const Item& item : items) ids.push_back(item.id);
  return ids;
}

// A stream's pay rule, its window and its completed months, worked out once for the run.
StreamItem set_up_stream(const PlanIncomeStream& stream, const std::vector<AmountChange>* changes,
                         RaisePowers& powers, int deposit_slot, int applied_slot,
                         const CompletionLookup& completions) {
  StreamItem item{&stream,
                  window_of(stream.start_month, stream.end_month),
                  AmountReplay(changes, escalation_of(stream.escalation_rate, stream.raise_month), &powers),
                  std::numeric_limits<int>::min(),
                  std::nullopt,
                  PayRule::kOther,
                  income_paid_interval(stream.frequency.value()),
                  deposit_slot,
                  applied_slot,
                  {},
                  {}};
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

// The bills of a run: when each falls due and what it costs, where its money goes, the months in which
// each is complete, and by account the slots of the bills whose payments the month end reads.
struct RunBills {
  std::vector<BillSchedule> schedules;
  std::vector<BillRoute> routes;
  std::vector<int> completions;
  std::vector<std::vector<uint32_t>> payment_bills;
};

// Where the bill's money goes. A bill is never paid from a card: the fallback account pays it instead.
BillRoute route_of(const PlanBill& bill, RunAccounts& accounts, int applied_slot, AppliedAmounts& applied) {
  std::optional<int64_t> payer = resolve(bill.pay_from_account_id, accounts.fallback);
  if (const int slot = accounts.slot(payer);
      slot != kNoSlot && accounts.terms[slot].kind == AccountKind::kCard) {
    payer = accounts.fallback;
  }
  const int pay_slot = accounts.slot(payer);
  const int receive_slot = accounts.slot(receiving(bill.pay_to_account_id));
  const int target = accounts.slot(bill.pay_to_account_id);
  const bool read_at_month_end = target != kNoSlot && month_end_reads_payments(accounts.terms[target]);
  return {pay_slot,
          receive_slot,
          applied_slot,
          applied.kept_slot(applied_slot, read_at_month_end),
          payer.has_value(),
          receive_slot != kNoSlot && is_debt(accounts.terms[receive_slot].kind),
          pay_slot != kNoSlot && receive_slot == kNoSlot && target == kNoSlot};
}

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
    const int applied_slot = slots.slot(bill.id);
    const BillRoute route = route_of(bill, accounts, applied_slot, applied);
    const double* spent = spending_totals.find(bill.id);
    const auto completed_from = static_cast<uint32_t>(out.completions.size());
    for (int month : completions.months(EventList::kBill, bill.id)) out.completions.push_back(month);
    const Window window = window_of(bill.start_month, bill.end_month);
    const int due_interval = bill_due_interval(bill.frequency.value());
    out.schedules.push_back(
        {&bill, window, first_due_from(due_interval, window.start, first),
         due_interval == 0 ? 1 : due_interval, completed_from, static_cast<uint32_t>(out.completions.size()),
         route.receive_slot != kNoSlot && has_payment_rule(accounts.terms[route.receive_slot]),
         spent != nullptr ? *spent : 0.0, OwnAmounts(bill, monthly_overrides.find(bill.id)),
         AmountReplay(bill_changes.find(bill.id), escalation_of(bill.escalation_rate, bill.raise_month),
                      &powers),
         MonthTerms{}, std::numeric_limits<int>::min(), BillAmount::Kind::kDefault,
         std::numeric_limits<int>::min(), 0.0});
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
        return std::pair{from(item.from_account_id), accounts.slot(receiving(item.to_account_id))};
      });
  return out;
}

// The months' maps, stored in blocks that many months share: a month's record takes no allocation of its
// own. A block holds the most that its months can list (one entry per account, stream and bill a month) and
// is never written where a stored month reads it.
class MonthStorage {
 public:
  MonthStorage(size_t most_per_month, int months)
      : most_per_month_(most_per_month), months_left_(static_cast<size_t>(std::max(months, 0))) {}

  // Copies the month's balances (under the accounts' ids) and applied amounts in and points the record's
  // maps at them.
  void store(ProjectionMonth& record, std::span<const int64_t> account_ids, std::span<const double> balances,
             std::span<const IdAmounts::Entry> income, std::span<const IdAmounts::Entry> bills) {
    const size_t size = balances.size() + income.size() + bills.size();
    if (room_ - used_ < size) start_block(size);
    IdAmounts::Entry* const first = block_.get() + used_;
    IdAmounts::Entry* at = first;
    for (size_t i = 0; i < balances.size(); ++i) std::construct_at(at++, account_ids[i], balances[i]);
    at = std::uninitialized_copy(income.begin(), income.end(), at);
    std::uninitialized_copy(bills.begin(), bills.end(), at);
    record.share_amounts(block_, first, balances.size(), income.size(), bills.size());
    used_ += size;
    if (months_left_ > 0) --months_left_;
  }

 private:
  // The size of a block: below what the allocator maps from the system for each allocation of its own
  // (128 KiB by default), so that blocks come from memory it keeps and reuses instead of new pages that
  // fault in at first touch; a short run takes no more than its months need.
  static constexpr size_t kBlockBytes = 96 * 1024;

  void start_block(size_t at_least) {
    const size_t block_months =
        std::max<size_t>(1, kBlockBytes / sizeof(IdAmounts::Entry) / std::max<size_t>(most_per_month_, 1));
    room_ = std::max(at_least, most_per_month_ * std::clamp<size_t>(months_left_, 1, block_months));
    // Raw room: the entries are made as they are stored, so no page of the block is written twice.
    auto* raw = static_cast<IdAmounts::Entry*>(::operator new(room_ * sizeof(IdAmounts::Entry)));
    block_ = std::shared_ptr<IdAmounts::Entry[]>(raw, [](IdAmounts::Entry* p) { ::operator delete(p); });
    used_ = 0;
  }

  size_t most_per_month_;
  size_t months_left_;
  std::shared_ptr<IdAmounts::Entry[]> block_;
  size_t room_ = 0;
  size_t used_ = 0;
};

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

// Step 1 for the months of a block: the last switch on or before the month, of several in one month the
// later in the list.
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

void name_scenario(Run& run, int k, ProjectionMonth& record) {
  record.active_scenario_id = run.active[k];
  if (run.named_scenario != run.active[k]) {
    run.named_scenario = run.active[k];
    const PlanScenario* scenario = find_in(run.plan.scenarios, run.active[k]);
    run.scenario_name = scenario != nullptr ? &scenario->name : nullptr;
  }
  if (run.scenario_name != nullptr) record.active_scenario_name = *run.scenario_name;
}

// Step 2.
double receive_stream_income(Run& run, int k, double total_income) {
  return run.income_applied.in_id_order()
             ? receive_income<true>(run.month_streams.of(k), run.streams, run.accounts.balances,
                                    run.income_applied, total_income)
             : receive_income<false>(run.month_streams.of(k), run.streams, run.accounts.balances,
                                     run.income_applied, total_income);
}

// The end of the month's run of grouped items that starts at `next`: the month's list is reserved once.
size_t month_end(const std::vector<OneTimeItem>& items, size_t next, int ordinal) {
  while (next < items.size() && items[next].month == ordinal) ++next;
  return next;
}

// Step 3: one-time income counts in the total even when no account received it. Each item is added to
// the running total as it comes, never summed apart: the order of the additions decides a half cent.
double receive_one_time_income(Run& run, int ordinal, ProjectionMonth& record, double total_income) {
  RunOneTime& items = run.one_time;
  const size_t end = month_end(items.income, items.next_income, ordinal);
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

// Step 4, with the payment rules and caps of cards and credit lines.
double pay_month_bills(Run& run, int k, double total_expenses) {
  return run.bills_applied.in_id_order()
             ? pay_bills<true>(run.month_bills.of(k), run.bills.routes, run.accounts.terms,
                               run.accounts.balances, run.bills_applied, total_expenses)
             : pay_bills<false>(run.month_bills.of(k), run.bills.routes, run.accounts.terms,
                                run.accounts.balances, run.bills_applied, total_expenses);
}

// Step 5: a card is debited like any account here, deepening its debt. As for income, each item is added
// to the running total as it comes.
double pay_one_time_expenses(Run& run, int ordinal, ProjectionMonth& record, double total_expenses) {
  RunOneTime& items = run.one_time;
  const size_t end = month_end(items.expenses, items.next_expense, ordinal);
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

// Step 6: one-time transfers count in neither total; one into a debt is capped at what is owed.
void make_one_time_transfers(Run& run, int ordinal, ProjectionMonth& record) {
  RunOneTime& items = run.one_time;
  RunAccounts& accounts = run.accounts;
  const size_t end = month_end(items.transfers, items.next_transfer, ordinal);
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

// Step 8: the record; balances go on into the next month unrounded.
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
  // Step 7: month-end interest and growth.
  run.month_end.close(run.bills_applied.values(), run.accounts.balances);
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
