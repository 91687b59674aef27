// The amount rules: cents rounding, yearly escalation and the replay of an item's scheduled amount changes,
// giving what a bill costs or a stream pays in one month.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "core/date.h"
#include "engine/calendar.h"
#include "engine/plan_model.h"

namespace qm {

// x rounded to the cent, halves away from zero: round(x × 100) / 100. The run rounds thousands of amounts,
// so the rounding is done here without the library call: below 2^52 the fraction is exact, and the sign of a
// zero result is the one std::round gives.
[[gnu::always_inline]] inline double to_cents(double x) {
  const double scaled = x * 100.0;
  if (!(std::fabs(scaled) < 0x1p52)) return std::round(scaled) / 100.0;  // whole already, or not finite
  double whole = static_cast<double>(static_cast<int64_t>(scaled));
  const double fraction = scaled - whole;
  if (fraction >= 0.5) {
    whole += 1.0;
  } else if (fraction <= -0.5) {
    whole -= 1.0;
  }
  return std::copysign(whole, scaled) / 100.0;
}

// What an item's amount changes give for one month.
struct ChangeOutcome {
  enum class Kind { kFactor, kScheduled, kEnded };
  Kind kind = Kind::kFactor;
  double value = 1.0;  // the factor on the item's own amount, or the scheduled amount; unused when ended
  bool operator==(const ChangeOutcome&) const = default;
};

// What a bill costs in one month: derived from its own amount, set by its changes, or nothing (ended).
struct BillAmount {
  enum class Kind { kDefault, kScheduled, kEnded };
  Kind kind = Kind::kDefault;
  double value = 0.0;
  bool operator==(const BillAmount&) const = default;
};

// An item's amount in one month short of its own amount: what its changes give and the yearly raises since
// its start. Both hold for months at a time, while a seasonal bill's own amount may move every month.
struct MonthTerms {
  ChangeOutcome outcome;
  std::optional<double> raise_factor;  // pow(1 + rate, n) after n > 0 raises; unset when none counts

  // The item's amount in the month when its own amount there is `base`.
  BillAmount amount(double base) const {
    switch (outcome.kind) {
      case ChangeOutcome::Kind::kEnded:
        return {BillAmount::Kind::kEnded, 0.0};
      case ChangeOutcome::Kind::kScheduled:
        return {BillAmount::Kind::kScheduled, outcome.value};
      case ChangeOutcome::Kind::kFactor:
        break;
    }
    // Rounded only when the factor is not exactly 1.
    if (outcome.value != 1.0) base = to_cents(outcome.value * base);
    return {BillAmount::Kind::kDefault, raise_factor ? to_cents(*raise_factor * base) : base};
  }
};

// An item's yearly escalation: live when it has a rate (escalates) and the rate is not 0.
struct Escalation {
  bool escalates = false;
  double rate = 0.0;
  uint32_t raise_month = 1;  // 1 when the item has none
};

// The escalation of an item with these fields.
Escalation escalation_of(const std::optional<double>& escalation_rate, std::optional<unsigned> raise_month);

// pow(1 + rate, n) by rate and n, remembered for the items of one run: items with the same rate share it.
class RaisePowers {
 public:
  // The rate's table, by n; NaN where not yet computed. Its address holds as long as this object lives.
  std::vector<double>& of(double rate) { return tables_[std::bit_cast<uint64_t>(rate)]; }

 private:
  std::map<uint64_t, std::vector<double>> tables_;
};

// One item's changes replayed month by month. Asked for months in ascending order (as a run does), it applies
// each change once, when its month is reached, instead of replaying the whole list every month; an earlier
// month starts the replay over. It also remembers pow(1 + rate, n) per raise count.
class AmountReplay {
 public:
  // With `shared`, the powers are remembered there (it must outlive the replay) instead of in the replay.
  AmountReplay(const std::vector<AmountChange>* changes, Escalation escalation,
               RaisePowers* shared = nullptr);

  // apply_amount_changes for the month.
  ChangeOutcome outcome(Date month) {
    if (changes_ == nullptr) return {ChangeOutcome::Kind::kFactor, 1.0};
    const int64_t key = date_key(month);
    // Short of the next entry, a factor worked out for an earlier month holds as it was, and so does the
    // state.
    if (key >= factor_from_ && key < factor_until_) {
      last_month_ = key;
      return {ChangeOutcome::Kind::kFactor, amount_};
    }
    return replay(month, key);
  }

  // amount raised once per raise month passed after `from` up to `to` (rounded to cents when any was);
  // unchanged when escalation is not live.
  double escalate(double amount, Date from, Date to);

  // The factor escalate multiplies by, or none when it leaves the amount as it is.
  std::optional<double> raise_factor(Date from, Date to) {
    if (!live_) return std::nullopt;
    const int n = raises_between(from, to, escalation_.raise_month);
    if (n == 0) return std::nullopt;
    const std::vector<double>& powers = powers_table();
    const auto count = static_cast<size_t>(n);
    if (count < powers.size() && !std::isnan(powers[count])) return powers[count];
    return raise_power(n);
  }

  // outcome(month) with the raises since the item's start, when the outcome is a factor on its own amount.
  MonthTerms terms(Date start_month, Date month) {
    MonthTerms terms{outcome(month), std::nullopt};
    if (terms.outcome.kind == ChangeOutcome::Kind::kFactor) {
      terms.raise_factor = raise_factor(start_month, month);
    }
    return terms;
  }

  // After outcome(month) for a first of a month: the ordinal of the first later month for which outcome or
  // escalate may answer otherwise (the next change reached, the next one-month entry, the next raise month).
  // The months between give the answers that this one gave.
  int stable_until(Date month) const {
    const int current = month_ordinal(month);
    if (decided_by_one_month_) return current + 1;
    if (ended_) return std::numeric_limits<int>::max();
    int until = changes_ != nullptr ? changes_until_ : std::numeric_limits<int>::max();
    if (live_) {
      // A raise count changes only in a month whose number is the raise month.
      const int r = static_cast<int>(
          escalation_.raise_month == 0 ? 1 : std::min<uint32_t>(escalation_.raise_month, 12));
      const int m = static_cast<int>(static_cast<unsigned>(month.month()));
      const bool real = m >= 1 && m <= 12;
      int ahead = real ? r - m : (r - m + 12) % 12;
      if (real ? ahead <= 0 : ahead == 0) ahead += 12;
      until = std::min(until, current + ahead);
    }
    return std::max(until, current + 1);
  }

 private:
  // A date as an integer that orders as the date does (year, then month, then day), whatever its fields
  // hold.
  static int64_t date_key(Date date) {
    return int64_t{static_cast<int>(date.year())} * 65536 + static_cast<unsigned>(date.month()) * 256 +
           static_cast<unsigned>(date.day());
  }

  std::vector<double>& powers_table() { return shared_powers_ != nullptr ? *shared_powers_ : own_powers_; }
  // pow(1 + rate, n), remembered for n below a bound.
  double raise_power(int n);
  // outcome for a month the remembered factor does not cover.
  ChangeOutcome replay(Date month, int64_t key);
  void restart();
  void apply(const AmountChange& change);

  const std::vector<AmountChange>* changes_;
  Escalation escalation_;
  bool live_;                       // escalation has a rate that is not 0
  std::vector<double> own_powers_;  // pow(1 + rate, n) by n; NaN where not yet computed
  std::vector<double>* shared_powers_ = nullptr;
  // Dates as integers in the same order, so the monthly steps compare numbers.
  std::vector<int64_t> effective_;  // of each change
  // The one-month entry that decides each month: (month, index), ascending month, the latest in the list.
  std::vector<std::pair<int64_t, size_t>> one_month_;
  // The forward pass so far: lasting changes up to next_ applied.
  size_t next_ = 0;
  size_t next_one_month_ = 0;
  bool ended_ = false;
  bool decided_by_one_month_ = false;  // in the month last asked for
  bool have_set_ = false;
  double amount_ = 1.0;
  Date anchor_{};
  std::optional<int64_t> last_month_;
  // The months (as date keys) from the last one whose outcome was the factor amount_ up to the next entry:
  // the outcome of each is that factor.
  int64_t factor_from_ = 0;
  int64_t factor_until_ = std::numeric_limits<int64_t>::min();
  int changes_until_ = 0;  // stable_until as the entries alone give it, from the cursors
};

// Replays an item's changes (ascending effective month) for the month: the forward pass of lasting changes,
// then the month's own one-month change, latest in the list first.
ChangeOutcome apply_amount_changes(const std::vector<AmountChange>* changes, Date month, bool escalates,
                                   double rate, uint32_t raise_month);

// The bill's amount in the month, from its override (seasonal only), its changes and its escalation.
BillAmount bill_amount_for_month(const PlanBill& bill, Date month, const MonthlyOverrides& monthly_overrides,
                                 const AmountChanges& bill_changes);

// A bill's own amount in each calendar month: its default_amount or, for a seasonal bill, the month's
// override.
class OwnAmounts {
 public:
  OwnAmounts(const PlanBill& bill, const std::map<uint32_t, double>* overrides);

  // The amount in a month of the given number; a number outside 1 to 12 has no override.
  double in(unsigned month_number) const {
    return month_number >= 1 && month_number <= 12 ? amounts_[month_number - 1] : default_amount_;
  }

  // The ordinal of the first month after this one whose own amount is not the same double; INT_MAX when the
  // amount is the same every month.
  int differs_after(Date month) const {
    const unsigned number = static_cast<unsigned>(month.month());
    if (number < 1 || number > 12) return month_ordinal(month) + 1;
    const uint8_t ahead = next_differing_[number - 1];
    return ahead == 0 ? std::numeric_limits<int>::max() : month_ordinal(month) + ahead;
  }

 private:
  double default_amount_;
  std::array<double, 12> amounts_;
  std::array<uint8_t, 12> next_differing_{};  // months from each month to the next other amount; 0 for none
};

// The same with the bill's own amounts and a replay of its changes built with the bill's escalation.
BillAmount bill_amount_for_month(const PlanBill& bill, Date month, const OwnAmounts& own,
                                 AmountReplay& changes);

// The stream's amount in the month; absent when its changes have ended it.
std::optional<double> income_amount_for_month(const PlanIncomeStream& stream, Date month,
                                              const AmountChanges& income_changes);

// The same with a replay of the stream's changes built with the stream's escalation.
std::optional<double> income_amount_for_month(const PlanIncomeStream& stream, Date month,
                                              AmountReplay& changes);

}  // namespace qm
