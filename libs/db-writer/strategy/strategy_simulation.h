// The debt strategy's simulation: it writes the attack payment and the cascade of freed payments as 'prune'
// changes of the cards' payment bills, projecting the plan on the same connection after each write to learn
// which card is paid off next.
#pragma once

#include <cstdint>
#include <expected>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/date.h"
#include "core/errors.h"
#include "db-loader/connection.h"
#include "db-writer/strategy/strategy_cards.h"
#include "engine/projection.h"

namespace qm {

struct StrategyScheduleEntry {
  std::string effective_month;  // "YYYY-MM-01"
  std::string label;
  int64_t bill_id = 0;
  double amount = 0.0;
  bool operator==(const StrategyScheduleEntry&) const = default;
};

struct StrategyOutcome {
  std::vector<StrategyScheduleEntry> schedule_entries;  // in the order written
  std::map<int64_t, std::string> payoff_months;         // account id → "YYYY-MM-01", paid-off cards only
  double total_interest = 0.0;
};

// The first day of the clock's current local month.
Date current_month_start(const Clock& clock);

// Each id's first month whose projected balance (unrounded) is zero or more, as "YYYY-MM-DD"; an id never
// paid off, or not carried by the run, has no entry.
std::map<int64_t, std::string> find_payoff_months(std::span<const int64_t> ids, const ProjectionResult& run);

// Runs inside the caller's open transaction on a read-write connection and neither commits nor rolls back.
// Clears the strategy's and the cards' schedules from the current month on, refuses a budget below the
// cards' combined minimums, then writes the attack payment and one cascade payment per card paid off,
// projecting from the current month through January of the year + 30 after every write. No cards is
// refused before any write.
WriteResult<StrategyOutcome> simulate_strategy(db::Connection& conn, const Clock& clock,
                                               std::span<const StrategyCard> cards, double budget);

}  // namespace qm
