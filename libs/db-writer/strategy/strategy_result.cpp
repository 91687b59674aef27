/*
 * Turns the figures of a strategy run into the JSON object that is handed back. Cards and payoff
 * months arrive separately and are joined here by account id, while the schedule entries are
 * copied in the order given. The debt-free month is derived from the same payoff map, so it cannot
 * disagree with the months shown on the cards.
 */
#include "db-writer/strategy/strategy_result.h"

namespace qm {

namespace {

Json optional_text(const std::optional<std::string>& text) {
  return text ? Json(*text) : Json(nullptr);
}

}  // namespace

std::optional<std::string> debt_free_month(const std::map<int64_t, std::string>& payoff_months) {
  std::optional<std::string> latest;
  for (const auto& [id, month] : payoff_months) {
    // Months of the form "YYYY-MM-01" have a fixed width, so comparing them as text is also
    // comparing them in time: "2030-01-01" beats "2026-12-01". The first month seen is taken
    // unconditionally, and an empty map leaves the result empty.
    if (!latest || month > *latest) latest = month;
  }
  return latest;
}

Json strategy_result_json(std::span<const StrategyCard> cards,
                          const std::map<int64_t, std::string>& payoff_months, double budget,
                          std::span<const StrategyScheduleEntry> entries, double total_interest) {
  Json attack_order = Json::array();
  for (const StrategyCard& card : cards) {
    // A lookup that misses is an expected case, a card not paid off within the projection, and
    // gives a null payoff_month. Cards keep their attack order, and a card listed twice finds the
    // same month twice.
    auto payoff = payoff_months.find(card.acct_id);
    attack_order.push_back(
        Json{{"acct_id", card.acct_id},
             {"apr", card.apr},
             {"balance", card.balance},
             {"min_payment", card.min_payment},
             {"name", card.name},
             {"payoff_month", payoff == payoff_months.end() ? Json(nullptr) : Json(payoff->second)}});
  }
  Json schedule = Json::array();
  for (const StrategyScheduleEntry& entry : entries) {
    schedule.push_back(Json{{"amount", entry.amount},
                            {"bill_id", entry.bill_id},
                            {"effective_month", entry.effective_month},
                            {"label", entry.label}});
  }
  return Json{{"attack_order", std::move(attack_order)},
              {"debt_free_month", optional_text(debt_free_month(payoff_months))},
              {"monthly_budget", budget},
              {"schedule_entries", std::move(schedule)},
              {"total_interest", total_interest}};
}

}  // namespace qm
