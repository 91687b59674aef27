#include "engine/amounts.h"

#include <cmath>

#include "engine/calendar.h"

namespace qm {
namespace {

template <typename Map>
const typename Map::mapped_type* find_in(const Map& map, const typename Map::key_type& key) {
  auto it = map.find(key);
  return it == map.end() ? nullptr : &it->second;
}

struct ItemAmount {
  double base;
  Date start_month;
  const std::optional<double>& escalation_rate;
  std::optional<unsigned> raise_month;
};

// The steps that bills and streams share: the changes' outcome, or the item's own amount times the factor
// (rounded only when the factor is not exactly 1), escalated from the item's start.
BillAmount item_amount(const ItemAmount& item, Date month, const std::vector<AmountChange>* changes) {
  const bool escalates = item.escalation_rate.has_value();
  const double rate = item.escalation_rate.value_or(0.0);
  const uint32_t raise_month = item.raise_month.value_or(1);
  const ChangeOutcome outcome = apply_amount_changes(changes, month, escalates, rate, raise_month);
  switch (outcome.kind) {
    case ChangeOutcome::Kind::kEnded:
      return {BillAmount::Kind::kEnded, 0.0};
    case ChangeOutcome::Kind::kScheduled:
      return {BillAmount::Kind::kScheduled, outcome.value};
    case ChangeOutcome::Kind::kFactor:
      break;
  }
  double base = item.base;
  if (outcome.value != 1.0) base = to_cents(outcome.value * base);
  return {BillAmount::Kind::kDefault, escalate(base, item.start_month, month, escalates, rate, raise_month)};
}

}  // namespace

double to_cents(double x) { return std::round(x * 100.0) / 100.0; }

double escalate(double amount, Date from, Date to, bool escalates, double rate, uint32_t raise_month) {
  if (!escalates || rate == 0.0) return amount;
  const int n = raises_between(from, to, raise_month);
  if (n == 0) return amount;
  return to_cents(std::pow(1 + rate, static_cast<double>(n)) * amount);
}

ChangeOutcome apply_amount_changes(const std::vector<AmountChange>* changes, Date month, bool escalates,
                                   double rate, uint32_t raise_month) {
  using Kind = ChangeOutcome::Kind;
  if (changes == nullptr || changes->empty()) return {Kind::kFactor, 1.0};
  bool have_set = false;
  double amount = 1.0;
  Date anchor{};
  for (const AmountChange& change : *changes) {
    if (change.one_month) continue;
    if (change.effective_month > month) break;
    switch (change.kind) {
      case AmountChangeKind::kSet:
        amount = change.value;
        have_set = true;
        anchor = change.effective_month;
        break;
      case AmountChangeKind::kPercent:
        if (have_set) {
          amount = escalate(amount, anchor, change.effective_month, escalates, rate, raise_month);
          amount = to_cents((change.value / 100 + 1) * amount);
          anchor = change.effective_month;
        } else {
          amount = amount * (change.value / 100 + 1);
        }
        break;
      case AmountChangeKind::kEnds:
        // Nothing later counts, one-month entries included: an end stays in force.
        return {Kind::kEnded, 0.0};
      case AmountChangeKind::kResume:
        amount = 1.0;
        have_set = false;
        break;
    }
  }
  for (auto it = changes->rbegin(); it != changes->rend(); ++it) {
    if (!it->one_month || it->effective_month != month) continue;
    switch (it->kind) {
      case AmountChangeKind::kSet:
        return {Kind::kScheduled, it->value};
      case AmountChangeKind::kPercent:
        if (have_set) {
          const double escalated = escalate(amount, anchor, month, escalates, rate, raise_month);
          return {Kind::kScheduled, to_cents((it->value / 100 + 1) * escalated)};
        }
        return {Kind::kFactor, amount * (it->value / 100 + 1)};
      case AmountChangeKind::kEnds:
        return {Kind::kEnded, 0.0};
      case AmountChangeKind::kResume:
        return {Kind::kFactor, 1.0};
    }
  }
  if (have_set) return {Kind::kScheduled, escalate(amount, anchor, month, escalates, rate, raise_month)};
  return {Kind::kFactor, amount};
}

BillAmount bill_amount_for_month(const PlanBill& bill, Date month, const MonthlyOverrides& monthly_overrides,
                                 const AmountChanges& bill_changes) {
  return bill_amount_for_month(bill, month, find_in(monthly_overrides, bill.id), find_in(bill_changes, bill.id));
}

BillAmount bill_amount_for_month(const PlanBill& bill, Date month, const std::map<uint32_t, double>* overrides,
                                 const std::vector<AmountChange>* changes) {
  double base = bill.default_amount;
  if (bill.is_seasonal && overrides != nullptr) {
    if (const double* found = find_in(*overrides, static_cast<uint32_t>(static_cast<unsigned>(month.month())))) {
      base = *found;
    }
  }
  return item_amount({base, bill.start_month, bill.escalation_rate, bill.raise_month}, month, changes);
}

std::optional<double> income_amount_for_month(const PlanIncomeStream& stream, Date month,
                                              const AmountChanges& income_changes) {
  return income_amount_for_month(stream, month, find_in(income_changes, stream.id));
}

std::optional<double> income_amount_for_month(const PlanIncomeStream& stream, Date month,
                                              const std::vector<AmountChange>* changes) {
  const BillAmount amount =
      item_amount({stream.amount, stream.start_month, stream.escalation_rate, stream.raise_month}, month, changes);
  if (amount.kind == BillAmount::Kind::kEnded) return std::nullopt;
  return amount.value;
}

}  // namespace qm
