// The answer of a strategy preview or application: the cards with their payoff months, the payments
// written and the interest, as one JSON object. Nothing is rounded here.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>

#include "core/json.h"
#include "db-writer/strategy/strategy_cards.h"
#include "db-writer/strategy/strategy_simulation.h"

namespace qm {

// The latest payoff month, by byte order; none when no card is paid off.
std::optional<std::string> debt_free_month(const std::map<int64_t, std::string>& payoff_months);

// {attack_order, debt_free_month, monthly_budget, schedule_entries, total_interest}; each card of the
// attack order looks its payoff month up by account id.
Json strategy_result_json(std::span<const StrategyCard> cards,
                          const std::map<int64_t, std::string>& payoff_months, double budget,
                          std::span<const StrategyScheduleEntry> entries, double total_interest);

}  // namespace qm
