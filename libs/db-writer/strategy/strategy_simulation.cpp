/*
 * Builds a debt payoff schedule by writing it and watching what it does. Old changes are cleared
 * and the budget is checked, then the first card's bill gets the budget left after the other
 * cards' minimums. Each pass of the cascade projects the plan as written so far, finds the card
 * paid off earliest, and gives the card now first in line a larger payment from the following
 * month. A last projection yields the payoff months and the interest. Everything goes through one
 * connection, because each projection must see the rows just written in the still open
 * transaction.
 */
#include "db-writer/strategy/strategy_simulation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <charconv>
#include <optional>

#include "core/format.h"
#include "db-loader/plan_loader.h"
#include "db-writer/bills/bill_schedule.h"
#include "engine/calendar.h"

namespace qm {
namespace {

constexpr std::string_view kBudgetTooLargeText = "monthly budget is too large to plan with";

// Adding minimums in binary floating point can land a hair above the exact sum: 0.1 + 0.2 gives
// slightly more than 0.3, and a budget of 0.3 must still be accepted.
constexpr double kBudgetTolerance = 1e-9;
constexpr int kHorizonYears = 30;

// Two decimals, correctly rounded, whatever the process locale says about the decimal point.
std::string two_decimals(double value) {
  // The largest finite double has 309 digits before the point, so with a sign, the point and two
  // decimals it needs 313 characters and fits.
  std::array<char, 400> buf{};
  const auto [end, ec] =
      std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed, 2);
  if (ec != std::errc()) return "nan";
  return std::string(buf.data(), end);
}

double sum_of_minimums(std::span<const StrategyCard> cards) {
  double sum = 0.0;
  for (const StrategyCard& card : cards) sum += card.min_payment;
  return sum;
}

std::vector<int64_t> account_ids(std::span<const StrategyCard> cards) {
  std::vector<int64_t> ids;
  ids.reserve(cards.size());
  for (const StrategyCard& card : cards) ids.push_back(card.acct_id);
  return ids;
}

// The plan as written so far in the open transaction, projected over the strategy's horizon.
WriteResult<ProjectionResult> project_written_plan(db::Connection& conn, Date first, Date last) {
  // The plan is loaded afresh on each call, since a plan read earlier would lack the payments
  // written in between.
  auto plan = read_plan(conn, first, std::nullopt);
  if (!plan) return std::unexpected(WriteError::invalid(format("projection load: {}", plan.error().text())));
  return run_projection(*plan, first, last, std::nullopt);
}

// Writes one permanent 'prune' set and records it.
WriteResult<void> write_payment(db::Connection& conn, StrategyOutcome& outcome, int64_t bill_id,
                                std::string month, std::string label, double amount) {
  auto written = upsert_bill_change(conn, bill_id, AmountChangeSource::kPrune, month, amount, label, false);
  if (!written) return written;
  // The strings are moved only here, after the upsert has used them, and the entry is recorded
  // only once its write has succeeded, so the list matches the rows written.
  outcome.schedule_entries.push_back({std::move(month), std::move(label), bill_id, amount});
  return {};
}

// Interest over the horizon: what the projection paid on each card's bill plus what is still owed at the
// end, beyond the starting balance.
double total_interest(std::span<const StrategyCard> cards, const ProjectionResult& run) {
  double total = 0.0;
  for (const StrategyCard& card : cards) {
    double paid = 0.0;
    for (const ProjectionMonth& month : run.months) {
      if (const double* amount = month.bills_applied.find(card.bill_id)) paid += *amount;
    }
    double left = 0.0;
    if (!run.months.empty()) {
      const double* balance = run.months.back().account_balances.find(card.acct_id);
      // The projection carries debt as a negative balance, whereas a card's own balance is
      // compared as a positive amount, hence the sign change. A balance of zero or more leaves
      // nothing owed.
      if (balance && *balance < 0.0) left = -*balance;
    }
    // With a balance of 1000, 900 paid and 150 still owed, the interest is 900 + 150 - 1000 = 50.
    // The floor at zero applies per card, so one card's negative figure cannot reduce another
    // card's interest.
    total += std::max(paid + left - card.balance, 0.0);
  }
  return strategy_cents(total);
}

}  // namespace

Date current_month_start(const Clock& clock) {
  return month_start(clock.today());
}

std::map<int64_t, std::string> find_payoff_months(std::span<const int64_t> ids, const ProjectionResult& run) {
  std::map<int64_t, std::string> payoff;
  // Ids wait here until their first month at zero or above; once removed they are not looked at
  // again, so a balance that later turns negative does not change the payoff month.
  std::vector<int64_t> pending(ids.begin(), ids.end());
  for (const ProjectionMonth& month : run.months) {
    if (pending.empty()) break;
    std::erase_if(pending, [&](int64_t id) {
      if (payoff.contains(id)) return true;  // an id named twice is settled by its first mention
      const double* balance = month.account_balances.find(id);
      // The negated comparison also keeps a NaN balance pending, which a plain "less than zero"
      // test would let through as paid off. Negative zero counts as zero.
      if (balance == nullptr || !(*balance >= 0.0)) return false;
      payoff.emplace(id, date_text(month.month));
      return true;
    });
  }
  return payoff;
}

WriteResult<StrategyOutcome> simulate_strategy(db::Connection& conn, const Clock& clock,
                                               std::span<const StrategyCard> cards, double budget) {
  if (cards.empty()) return std::unexpected(WriteError::invalid(std::string(kIneligibleCardsText)));
  const Date first = current_month_start(clock);
  const std::string month = date_text(first);
  // The horizon ends on a January whatever the starting month: a start in March 2026 projects
  // through January 2056.
  const Date last = make_date(static_cast<int>(first.year()) + kHorizonYears, 1, 1);

  // Both clearings come before the first projection, so that leftovers of an earlier strategy or
  // schedule cannot shape the new one. They also come before the budget check, so a caller that
  // gets a refusal must roll back to keep the old schedules.
  if (auto removed = remove_prune_changes_from(conn, month); !removed)
    return std::unexpected(removed.error());
  for (const StrategyCard& card : cards) {
    if (auto cleared = clear_bill_schedule_from(conn, card.bill_id, month); !cleared)
      return std::unexpected(cleared.error());
  }

  const double minimums = sum_of_minimums(cards);
  if (minimums > budget + kBudgetTolerance) {
    return std::unexpected(
        WriteError::invalid(format("monthly budget ${} is below the cards' combined minimum payments ${}",
                                   two_decimals(budget), two_decimals(minimums))));
  }
  // A budget whose cents overflow would store an infinite payment, which no month can project.
  if (!std::isfinite(strategy_cents(budget))) return std::unexpected(WriteError::invalid(std::string(kBudgetTooLargeText)));

  StrategyOutcome outcome;
  const StrategyCard& target = cards.front();
  // The target receives its own minimum plus the whole surplus. With a budget of 500 and minimums
  // of 45 for the target and 33 for another card, that is 500 - (78 - 45) = 467.
  if (auto written = write_payment(conn, outcome, target.bill_id, month, "Prune: attack payment",
                                   strategy_cents(budget - (minimums - target.min_payment)));
      !written) {
    return std::unexpected(written.error());
  }

  std::vector<StrategyCard> remaining(cards.begin(), cards.end());
  // With a single card left nobody remains to inherit a payment. Each pass that does not break
  // removes at least the paid card, so the loop ends.
  while (remaining.size() > 1) {
    auto run = project_written_plan(conn, first, last);
    if (!run) return std::unexpected(run.error());
    const std::map<int64_t, std::string> payoff = find_payoff_months(account_ids(remaining), *run);
    const StrategyCard* paid = nullptr;
    const std::string* paid_month = nullptr;
    for (const StrategyCard& card : remaining) {
      auto found = payoff.find(card.acct_id);
      if (found == payoff.end()) continue;
      // The strict comparison lets the card earlier in the attack order win when two are paid off
      // in the same month.
      if (paid_month == nullptr || found->second < *paid_month) {
        paid = &card;
        paid_month = &found->second;
      }
    }
    // No remaining card is paid off within the horizon, so no payment is freed and the cascade
    // ends.
    if (paid == nullptr) break;

    // The label and the id must be copied before the erase below, because the pointer to the paid
    // card leads into the vector being changed.
    const std::string label = format("Cascade: {} paid off", paid->name);
    const std::string next = next_month_text(*paid_month);
    const int64_t paid_id = paid->acct_id;
    std::erase_if(remaining, [&](const StrategyCard& card) { return card.acct_id == paid_id; });
    // An attack order that named the paid card more than once may leave no card to take its payment.
    if (remaining.empty()) break;

    // The list is not empty here, so skipping its first card is valid. That card gets what the
    // others' minimums leave: with a budget of 500 and minimums of 45 and 25 remaining, 500 - 25 =
    // 475.
    const double others = sum_of_minimums(std::span(remaining).subspan(1));
    const double payment = strategy_cents(remaining.size() == 1 ? budget : budget - others);
    if (auto written = write_payment(conn, outcome, remaining.front().bill_id, next, label, payment);
        !written)
      return std::unexpected(written.error());
  }

  // The last projection in the loop may predate the last cascade payment, so the reported figures
  // need a new run. They cover all the cards passed in, not just those still remaining.
  auto run = project_written_plan(conn, first, last);
  if (!run) return std::unexpected(run.error());
  outcome.payoff_months = find_payoff_months(account_ids(cards), *run);
  outcome.total_interest = total_interest(cards, *run);
  return outcome;
}

}  // namespace qm
