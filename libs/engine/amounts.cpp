/*
 * Works out what a bill costs or a stream pays in one month. The own amount, which OwnAmounts
 * picks for a bill, meets the item's AmountReplay, which tells whether the changes scale it,
 * replace it or end it; yearly raises come on top. The replay keeps cursors and a running amount
 * between calls, so ascending months continue the pass and an earlier one restarts it. Overloads
 * without a replay build a fresh one per call, while a month-by-month caller can keep its own.
 */
#include "engine/amounts.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "engine/calendar.h"

namespace qm {
namespace {

// Raise counts below this are remembered; larger ones (centuries of raises) are computed each time.
constexpr size_t kRememberedRaises = 64;

// The pointer leads into the map itself, so it holds while the entry lives. Null means the item
// has no changes or overrides.
template <typename Map>
const typename Map::mapped_type* find_in(const Map& map, const typename Map::key_type& key) {
  auto it = map.find(key);
  return it == map.end() ? nullptr : &it->second;
}

// The steps that bills and streams share: the changes' outcome, or the item's own amount times the factor,
// escalated from the item's start.
BillAmount item_amount(double base, Date start_month, Date month, AmountReplay& changes) {
  return changes.terms(start_month, month).amount(base);
}

}  // namespace

Escalation escalation_of(const std::optional<double>& escalation_rate, std::optional<unsigned> raise_month) {
  return {escalation_rate.has_value(), escalation_rate.value_or(0.0), raise_month.value_or(1)};
}

// Keeps a pointer to the list, which must outlive the replay and stay unchanged, since the keys
// are worked out here once. An empty list counts as none, so outcome can answer a factor of 1 at
// once.
AmountReplay::AmountReplay(const std::vector<AmountChange>* changes, Escalation escalation,
                           RaisePowers* shared)
    : changes_(changes != nullptr && !changes->empty() ? changes : nullptr),
      escalation_(escalation),
      live_(escalation.escalates && escalation.rate != 0.0) {
  if (shared != nullptr && live_) shared_powers_ = &shared->of(escalation_.rate);
  if (changes_ == nullptr) return;
  effective_.reserve(changes_->size());
  const auto one_month_count = static_cast<size_t>(std::count_if(
      changes_->begin(), changes_->end(), [](const AmountChange& change) { return change.one_month; }));
  one_month_.reserve(one_month_count);
  for (size_t i = 0; i < changes_->size(); ++i) {
    effective_.push_back(date_key((*changes_)[i].effective_month));
    if ((*changes_)[i].one_month) one_month_.emplace_back(effective_.back(), i);
  }
  // Of several one-month entries for one month, the latest in the list decides.
  std::stable_sort(one_month_.begin(), one_month_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  size_t kept = 0;
  for (const auto& entry : one_month_) {
    if (kept > 0 && one_month_[kept - 1].first == entry.first) {
      one_month_[kept - 1] = entry;
    } else {
      one_month_[kept++] = entry;
    }
  }
  one_month_.resize(kept);
}

void AmountReplay::restart() {
  factor_until_ = std::numeric_limits<int64_t>::min();
  next_ = 0;
  next_one_month_ = 0;
  ended_ = false;
  have_set_ = false;
  amount_ = 1.0;
  anchor_ = Date{};
}

double AmountReplay::escalate(double amount, Date from, Date to) {
  const std::optional<double> factor = raise_factor(from, to);
  return factor ? to_cents(*factor * amount) : amount;
}

// raise_factor comes here when the table lacks the power. Asking first for n = 3 grows the table
// to four entries and fills just the last; the others stay NaN until needed.
double AmountReplay::raise_power(int n) {
  const auto count = static_cast<size_t>(n);
  if (count >= kRememberedRaises) return std::pow(1 + escalation_.rate, static_cast<double>(n));
  std::vector<double>& powers = powers_table();
  if (powers.size() <= count) powers.resize(count + 1, std::nan(""));
  double& power = powers[count];
  if (std::isnan(power)) power = std::pow(1 + escalation_.rate, static_cast<double>(n));
  return power;
}

// One step of the forward pass; it depends on the entry alone, never on the month asked for.
void AmountReplay::apply(const AmountChange& change) {
  switch (change.kind) {
    case AmountChangeKind::kSet:
      amount_ = change.value;
      have_set_ = true;
      anchor_ = change.effective_month;
      break;
    case AmountChangeKind::kPercent:
      // With a set amount, the raises since the anchor come first and the anchor then moves, or
      // they would be counted twice. Set 100, rate 0.1, one raise passed, then 10 percent: 110,
      // then 121.
      if (have_set_) {
        amount_ = escalate(amount_, anchor_, change.effective_month);
        amount_ = to_cents((change.value / 100 + 1) * amount_);
        anchor_ = change.effective_month;
      } else {
        // A factor on the item's own amount, left unrounded: two changes of 10 percent give 1.21,
        // and MonthTerms::amount rounds the product.
        amount_ = amount_ * (change.value / 100 + 1);
      }
      break;
    case AmountChangeKind::kEnds:
      // Nothing later counts, one-month entries included: an end stays in force.
      ended_ = true;
      break;
    case AmountChangeKind::kResume:
      // Back to the item's own amount, with raises counted from the item's start again. The old
      // anchor is not read while have_set_ is false.
      amount_ = 1.0;
      have_set_ = false;
      break;
  }
}

ChangeOutcome AmountReplay::replay(Date month, int64_t key) {
  using Kind = ChangeOutcome::Kind;
  // Emptied first, since only the last return below yields a factor that outcome may reuse without
  // a replay.
  factor_until_ = std::numeric_limits<int64_t>::min();
  if (last_month_ && key < *last_month_) restart();
  last_month_ = key;
  decided_by_one_month_ = false;
  // Every lasting entry before next_ lies on or before an earlier month asked for, so on or before this one:
  // going on from there is the forward pass from the first entry.
  while (!ended_ && next_ < changes_->size()) {
    const AmountChange& change = (*changes_)[next_];
    // One-month entries are stepped over, even those past key, because the second cursor handles
    // them. So next_ stops at a lasting change or at the end.
    if (!change.one_month) {
      if (effective_[next_] > key) break;
      apply(change);
    }
    ++next_;
  }
  if (ended_) return {Kind::kEnded, 0.0};
  while (next_one_month_ < one_month_.size() && one_month_[next_one_month_].first < key) ++next_one_month_;
  // The forward pass stopped at the next lasting change; the one-month cursor is at the next entry.
  changes_until_ = std::numeric_limits<int>::max();
  if (next_ < changes_->size()) {
    changes_until_ = std::min(changes_until_, first_month_on_or_after((*changes_)[next_].effective_month));
  }
  if (next_one_month_ < one_month_.size()) {
    // The entry may be for the very month asked for; stable_until then goes by
    // decided_by_one_month_ and answers the next month.
    const Date next = (*changes_)[one_month_[next_one_month_].second].effective_month;
    changes_until_ = std::min(changes_until_, first_month_on_or_after(next));
  }
  if (next_one_month_ < one_month_.size() && one_month_[next_one_month_].first == key) {
    // It alone decides this month and leaves the state that other months see.
    decided_by_one_month_ = true;
    const AmountChange& change = (*changes_)[one_month_[next_one_month_].second];
    switch (change.kind) {
      case AmountChangeKind::kSet:
        return {Kind::kScheduled, change.value};
      case AmountChangeKind::kPercent:
        if (have_set_) {
          // Nothing is stored: with 200 set and no raise, 50 percent gives 300 here, and the next
          // month sees 200 again.
          return {Kind::kScheduled, to_cents((change.value / 100 + 1) * escalate(amount_, anchor_, month))};
        }
        return {Kind::kFactor, amount_ * (change.value / 100 + 1)};
      case AmountChangeKind::kEnds:
        return {Kind::kEnded, 0.0};
      case AmountChangeKind::kResume:
        return {Kind::kFactor, 1.0};
    }
  }
  // Raised from the anchor afresh, so one month's rounding does not carry into the next.
  if (have_set_) return {Kind::kScheduled, escalate(amount_, anchor_, month)};
  factor_from_ = key;
  // The upper end is excluded, as the next entry takes effect there: with entries dated 1 March
  // and 1 June, a factor found for 1 January also serves 1 February but not 1 March.
  factor_until_ = std::min(next_ < changes_->size() ? effective_[next_] : std::numeric_limits<int64_t>::max(),
                           next_one_month_ < one_month_.size() ? one_month_[next_one_month_].first
                                                               : std::numeric_limits<int64_t>::max());
  return {Kind::kFactor, amount_};
}

ChangeOutcome apply_amount_changes(const std::vector<AmountChange>* changes, Date month, bool escalates,
                                   double rate, uint32_t raise_month) {
  AmountReplay replay(changes, Escalation{escalates, rate, raise_month});
  return replay.outcome(month);
}

OwnAmounts::OwnAmounts(const PlanBill& bill, const std::map<uint32_t, double>* overrides)
    : default_amount_(bill.default_amount) {
  amounts_.fill(bill.default_amount);
  // Leaving here keeps next_differing_ at 0, which differs_after reads as the same amount all
  // year.
  if (!bill.is_seasonal || overrides == nullptr) return;
  // Month numbers outside 1 to 12 name no calendar month and are never used.
  for (const auto& [number, amount] : *overrides) {
    if (number >= 1 && number <= 12) amounts_[number - 1] = amount;
  }
  // Comparing bits makes a NaN equal to itself, and 0.0 different from -0.0.
  const auto same = [](double a, double b) {
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
  };
  for (size_t month = 0; month < 12; ++month) {
    // Wraps round the year's end and stops at 11, as 12 is the same month again. If December alone
    // differs, January stores 11 and December 1.
    for (uint8_t ahead = 1; ahead < 12; ++ahead) {
      if (!same(amounts_[(month + ahead) % 12], amounts_[month])) {
        next_differing_[month] = ahead;
        break;
      }
    }
  }
}

BillAmount bill_amount_for_month(const PlanBill& bill, Date month, const MonthlyOverrides& monthly_overrides,
                                 const AmountChanges& bill_changes) {
  AmountReplay changes(find_in(bill_changes, bill.id), escalation_of(bill.escalation_rate, bill.raise_month));
  return bill_amount_for_month(bill, month, OwnAmounts(bill, find_in(monthly_overrides, bill.id)), changes);
}

BillAmount bill_amount_for_month(const PlanBill& bill, Date month, const OwnAmounts& own,
                                 AmountReplay& changes) {
  return item_amount(own.in(static_cast<unsigned>(month.month())), bill.start_month, month, changes);
}

std::optional<double> income_amount_for_month(const PlanIncomeStream& stream, Date month,
                                              const AmountChanges& income_changes) {
  AmountReplay changes(find_in(income_changes, stream.id),
                       escalation_of(stream.escalation_rate, stream.raise_month));
  return income_amount_for_month(stream, month, changes);
}

std::optional<double> income_amount_for_month(const PlanIncomeStream& stream, Date month,
                                              AmountReplay& changes) {
  const BillAmount amount = item_amount(stream.amount, stream.start_month, month, changes);
  // A stream set to 0 still yields 0; only an ended one yields no value.
  if (amount.kind == BillAmount::Kind::kEnded) return std::nullopt;
  return amount.value;
}

}  // namespace qm
