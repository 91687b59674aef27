// The amount rules: cents rounding, yearly escalation and the replay of an item's scheduled amount changes,
// giving what a bill costs or a stream pays in one month.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "core/date.h"
#include "engine/plan_model.h"

namespace qm {

// x rounded to the cent, halves away from zero: round(x × 100) / 100.
double to_cents(double x);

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

// amount raised once per raise month passed after `from` up to `to` (rounded to cents when any was);
// unchanged when escalation is not live (escalates unset or rate 0).
double escalate(double amount, Date from, Date to, bool escalates, double rate, uint32_t raise_month);

// Replays an item's changes (ascending effective month) for the month: the forward pass of lasting changes,
// then the month's own one-month change, latest in the list first.
ChangeOutcome apply_amount_changes(const std::vector<AmountChange>* changes, Date month, bool escalates,
                                   double rate, uint32_t raise_month);

// The bill's amount in the month, from its override (seasonal only), its changes and its escalation.
BillAmount bill_amount_for_month(const PlanBill& bill, Date month, const MonthlyOverrides& monthly_overrides,
                                 const AmountChanges& bill_changes);

// The same with the bill's own overrides and changes already looked up (null when it has none).
BillAmount bill_amount_for_month(const PlanBill& bill, Date month, const std::map<uint32_t, double>* overrides,
                                 const std::vector<AmountChange>* changes);

// The stream's amount in the month; absent when its changes have ended it.
std::optional<double> income_amount_for_month(const PlanIncomeStream& stream, Date month,
                                              const AmountChanges& income_changes);

// The same with the stream's changes already looked up (null when it has none).
std::optional<double> income_amount_for_month(const PlanIncomeStream& stream, Date month,
                                              const std::vector<AmountChange>* changes);

}  // namespace qm
