#include "engine/this_month_view.h"

#include <algorithm>
#include <string_view>

#include "core/format.h"
#include "engine/account_rules.h"
#include "engine/amounts.h"
#include "engine/calendar.h"
#include "engine/paycheck_events.h"

namespace qm {
namespace {

struct Completion {
  bool completed = false;
  std::optional<int64_t> id;
};

Completion find_completion(const MonthViewModel& model, std::string_view event_type, int64_t event_id,
                           Date month) {
  auto it = model.completion_ids.find(CompletionKey{std::string(event_type), event_id, month});
  if (it == model.completion_ids.end()) return {};
  return {true, it->second};
}

// The scenario in force: the last switch on or before the month, walking the switches in their order.
int64_t active_scenario(const MonthViewModel& model, Date month) {
  int64_t active = model.baseline_scenario_id;
  for (const ScenarioSwitch& change : model.scenario_switches) {
    if (change.switch_month > month) break;
    active = change.to_scenario_id;
  }
  return active;
}

// An amount x capped at what is owed, w.
double cap_at_owed(double x, double w) {
  return w > 0 && x > w ? to_cents(w) : x;
}

// Whether the stream is listed in the month at all, before its amount and frequency are looked at.
bool stream_runs_in(const PlanIncomeStream& stream, int64_t active_scenario, Date month) {
  return stream.scenario_id == active_scenario && stream.start_month <= month &&
         (!stream.end_month || *stream.end_month >= month);
}

bool bill_runs_in(const PlanBill& bill, Date month) {
  return bill.start_month <= month && (!bill.end_month || *bill.end_month >= month);
}

void add_income_entries(const MonthViewModel& model, Date month, std::vector<ThisMonthIncome>& out) {
  const int64_t active = active_scenario(model, month);
  for (const PlanIncomeStream& stream : model.income_streams) {
    if (!stream_runs_in(stream, active, month)) continue;
    std::optional<double> amount = income_amount_for_month(stream, month, model.income_changes);
    if (!amount) continue;
    const double a = *amount;
    const std::string label = stream.label.value_or("");
    auto entry = [&](int64_t id, std::string entry_label) {
      ThisMonthIncome income;
      income.id = id;
      income.label = std::move(entry_label);
      income.amount = a;
      income.frequency = stream.frequency.text();
      income.start_month = stream.start_month;
      income.deposit_account_id = stream.deposit_account_id;
      Completion completion = find_completion(model, "income", id, month);
      income.completed = completion.completed;
      income.completion_id = completion.id;
      return income;
    };
    if (stream.frequency == Frequency::kWeekly || stream.frequency == Frequency::kBiweekly) {
      const int paychecks =
          stream.frequency == Frequency::kWeekly
              ? paydays_in_month(static_cast<int>(month.year()), static_cast<unsigned>(month.month()))
              : 2;
      const double total = to_cents(a * paychecks);
      for (int n = 1; n <= paychecks; ++n) {
        // A stream whose id leaves no room for paycheck ids has no entry that could be told apart or ticked.
        const std::optional<int64_t> id = paycheck_event_id(stream.id, n);
        if (!id) continue;
        ThisMonthIncome income = entry(*id, format("{} — Paycheck {}", label, n));
        income.original_stream_id = stream.id;
        income.monthly_amount = total;
        out.push_back(std::move(income));
      }
    } else if (income_paid_in_month(stream, month)) {
      out.push_back(entry(stream.id, label));
    }
  }
}

// Everything about a bill's receiving account that its display amount depends on.
struct BillAccount {
  const PlanAccount* account = nullptr;  // null: no receiving account in the plan
  AccountTerms terms;
  bool has_mode = false;  // a mode whose payment follows the debt: "minimum", "full" or "interest_only"
  bool is_debt = false;
  double factor = 1.0;
  double b = 0.0;  // what a debt owes; another account's stored balance, never below 0
};

BillAccount bill_account(const MonthViewModel& model, const PlanBill& bill) {
  BillAccount result;
  if (!bill.pay_to_account_id) return result;
  auto it = model.accounts.find(*bill.pay_to_account_id);
  if (it == model.accounts.end()) return result;
  const PlanAccount& account = it->second;
  result.account = &account;
  result.terms = account_terms(account);
  result.has_mode = has_payment_rule(result.terms);
  result.is_debt = is_debt(result.terms.kind);
  if (account.interest_rate) result.factor = 1 + *account.interest_rate / 12;
  result.b = result.is_debt ? amount_owed(account.current_balance) : std::max(account.current_balance, 0.0);
  return result;
}

// The stored-plan payment of a bill into an account with an automatic mode (a debt of -B).
double stored_mode_payment(const BillAccount& to) {
  const double b = to.b;
  const double i = to.account->interest_rate ? b * *to.account->interest_rate / 12 : 0.0;
  if (to.terms.kind == AccountKind::kCreditLine) return to_cents(i);  // "interest_only"
  if (to.terms.card_payment == CardPaymentType::kMinimum) return to_cents(card_minimum_payment(b, i));
  return to_cents(b);  // "full"
}

// The display amount of a bill that is not an envelope's remainder yet.
double display_amount(const PlanBill& bill, const BillAmount& r, const BillAccount& to, bool completed,
                      const ProjectionMonth* projected) {
  const double a = r.value;
  if (completed) {
    if (!to.is_debt || to.has_mode) return to.has_mode && !bill.is_envelope ? 0.0 : a;
    if (projected) {
      const double* balance = projected->account_balances.find(to.account->id);
      if (balance == nullptr) return a;
      return cap_at_owed(a, std::max(-*balance, 0.0));
    }
    return cap_at_owed(a, to_cents(to.b * to.factor));
  }
  if (projected) {
    const double* applied = projected->bills_applied.find(bill.id);
    return applied == nullptr ? 0.0 : *applied;
  }
  if (!to.account) return a;
  if (to.has_mode) return r.kind == BillAmount::Kind::kScheduled ? a : stored_mode_payment(to);
  return cap_at_owed(a, to_cents(to.b * to.factor));
}

// A debt bill without a mode that pays nothing because the projected debt is gone is not worth listing.
bool omitted(const BillAccount& to, double d, const ProjectionMonth* projected) {
  if (!projected || !to.is_debt || to.has_mode || d != 0) return false;
  const double* balance = projected->account_balances.find(to.account->id);
  return balance != nullptr && *balance >= 0;
}

SpendingLog spending_log(const MonthViewModel& model, const PlanBill& bill, Date month, double d,
                         bool completed, const ProjectionMonth* projected) {
  SpendingLog log;
  if (auto it = model.spending.find({bill.id, month}); it != model.spending.end()) log.entries = it->second;
  double s = 0.0;
  for (const SpendingEntry& entry : log.entries) s += entry.amount;
  // A projected figure is net of the spending that the plan was loaded with; adding it back gives the budget.
  const double base = projected && !completed ? to_cents(d + s) : d;
  log.spent_amount = to_cents(s);
  log.remaining_amount = to_cents(std::max(base - log.spent_amount, 0.0));
  return log;
}

void add_bill_entries(const MonthViewModel& model, Date month, const ProjectionMonth* projected,
                      std::vector<ThisMonthBill>& out) {
  for (const PlanBill& bill : model.bills) {
    if (!bill_runs_in(bill, month) || !bill_due_in_month(bill, month)) continue;
    const BillAmount r = bill_amount_for_month(bill, month, model.monthly_overrides, model.bill_changes);
    if (r.kind == BillAmount::Kind::kEnded) continue;
    const BillAccount to = bill_account(model, bill);
    const Completion completion = find_completion(model, "bill", bill.id, month);
    double d = display_amount(bill, r, to, completion.completed, projected);
    if (omitted(to, d, projected)) continue;

    ThisMonthBill entry;
    if (bill.is_envelope) {
      entry.spending_log = spending_log(model, bill, month, d, completion.completed, projected);
      d = entry.spending_log->remaining_amount;
    }
    entry.id = bill.id;
    entry.label = bill.label;
    entry.category = bill.category;
    entry.default_amount = bill.default_amount;
    entry.display_amount = d;
    entry.frequency = bill.frequency.text();
    entry.start_month = bill.start_month;
    entry.end_month = bill.end_month;
    entry.pay_from_account_id = bill.pay_from_account_id;
    entry.pay_to_account_id = bill.pay_to_account_id;
    entry.escalation_rate = bill.escalation_rate;
    entry.is_seasonal = bill.is_seasonal;
    entry.is_envelope = bill.is_envelope;
    entry.is_auto_generated = bill.is_auto_generated;
    auto lock = model.bill_locks.find(bill.id);
    entry.is_locked = lock != model.bill_locks.end() && lock->second;
    entry.completed = completion.completed;
    entry.completion_id = completion.id;
    out.push_back(std::move(entry));
  }
}

void add_one_time_entries(const MonthViewModel& model, Date month, ThisMonthView& view) {
  for (const OneTimeIncome& item : model.one_time_income) {
    if (item.planned_month != month) continue;
    Completion c = find_completion(model, "one_time_income", item.id, month);
    view.one_time_income.push_back(
        {item.id, item.label, item.amount, item.deposit_account_id, c.completed, c.id});
  }
  for (const OneTimeExpense& item : model.one_time_expenses) {
    if (item.planned_month != month) continue;
    Completion c = find_completion(model, "one_time_expense", item.id, month);
    view.one_time_expenses.push_back(
        {item.id, item.label, item.amount, item.pay_from_account_id, c.completed, c.id});
  }
  for (const OneTimeTransfer& item : model.one_time_transfers) {
    if (item.planned_month != month) continue;
    Completion c = find_completion(model, "one_time_transfer", item.id, month);
    view.one_time_transfers.push_back(
        {item.id, item.label, item.amount, item.from_account_id, item.to_account_id, c.completed, c.id});
  }
}

}  // namespace

std::optional<std::string> debt_payment_mode(const PlanAccount& account) {
  const AccountTerms terms = account_terms(account);
  if (terms.kind == AccountKind::kCreditLine && terms.interest_only) return "interest_only";
  if (terms.kind == AccountKind::kCard && terms.card_payment == CardPaymentType::kMinimum) return "minimum";
  if (terms.kind == AccountKind::kCard && terms.card_payment == CardPaymentType::kFull) return "full";
  return std::nullopt;
}

ThisMonthView build_this_month(const MonthViewModel& model, Date month, Date current_month,
                               const ProjectionMonth* projected) {
  // A month before the current one is not projected: it is shown from the stored plan alone.
  if (month < current_month) projected = nullptr;
  ThisMonthView view;
  view.month = month;
  add_bill_entries(model, month, projected, view.bills);
  add_income_entries(model, month, view.income_streams);
  add_one_time_entries(model, month, view);
  return view;
}

}  // namespace qm
