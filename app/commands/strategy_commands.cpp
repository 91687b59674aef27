/*
 * Runs the debt strategy commands. Preview and apply share one path that parses the attack order,
 * loads its cards, simulates the payoff and builds the answer inside a write transaction; only an
 * apply stores the strategy and commits. Clearing and reading the stored strategy go straight to
 * their database functions.
 */
#include "app/commands/strategy_commands.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "app/commands/body_fields.h"
#include "app/commands/command_steps.h"
#include "db-writer/base/write_transaction.h"
#include "db-writer/strategy/strategy_cards.h"
#include "db-writer/strategy/strategy_config.h"
#include "db-writer/strategy/strategy_result.h"
#include "db-writer/strategy/strategy_simulation.h"

namespace qm::commands {
namespace {

// Decides two steps of run_strategy: kApply stores the configuration and commits, kPreview skips
// both.
enum class StrategyRun { kPreview, kApply };

// The body's attack order: an array of 64-bit integers, negative ones included.
std::expected<std::vector<int64_t>, CommandError> parse_attack_order(const Json& body) {
  if (!body.is_object()) return std::unexpected(command_error_from_str("attack_order required"));
  auto field = body.find("attack_order");
  if (field == body.end() || !field->is_array())
    return std::unexpected(command_error_from_str("attack_order required"));
  std::vector<int64_t> ids;
  ids.reserve(field->size());
  for (const Json& element : *field) {
    // One bad element refuses the whole order; 1.0, "3" and 9223372036854775808 are all turned
    // down.
    auto id = json_int64(element);
    if (!id) return std::unexpected(command_error_from_str("attack_order must be integers"));
    ids.push_back(*id);
  }
  return ids;
}

CommandResult run_strategy(const Context& context, const CallArgs& args, std::string_view command,
                           StrategyRun mode) {
  const Json& body = args.json("body");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    // Parsing waits until the connection is open, so a missing file is reported ahead of a bad
    // body.
    auto ids = parse_attack_order(body);
    if (!ids) return std::unexpected(std::move(ids.error()));
    const std::optional<double> given_budget = body_number(body, "monthly_budget");

    // The transaction begins before the cards are read, so the cards, the simulation and the
    // stored configuration belong together, and an early return commits none of it.
    auto tx = WriteTransaction::begin(conn);
    if (!tx) return std::unexpected(work_error(command, tx.error()));
    auto cards = load_strategy_cards(conn, *ids);
    // An empty order yields no cards, and with no attack target there is nothing to simulate.
    if (!cards || cards->empty())
      return std::unexpected(work_error(command, WriteError::invalid(std::string(kIneligibleCardsText))));
    double budget = 0.0;
    if (given_budget) {
      budget = *given_budget;
    } else {
      // A card named twice counts twice: the order [3, 2, 3] with minimums of 50 gives a budget of
      // 150.
      for (const StrategyCard& card : *cards) budget += card.min_payment;
    }

    auto outcome = simulate_strategy(conn, context.clock, *cards, budget);
    if (!outcome) return std::unexpected(work_error(command, outcome.error()));
    if (mode == StrategyRun::kApply) {
      // The order is stored as it was given, repeats included, in the same transaction as the
      // simulation's schedule.
      auto stored = store_strategy_config(conn, *ids, budget, date_text(context.clock.today()),
                                          debt_free_month(outcome->payoff_months));
      if (!stored) return std::unexpected(work_error(command, stored.error()));
    }
    // The answer is built the same way in both modes, but an apply returns it only after the
    // commit succeeds.
    Json result = strategy_result_json(*cards, outcome->payoff_months, budget, outcome->schedule_entries,
                                       outcome->total_interest);
    if (mode == StrategyRun::kApply) {
      if (auto committed = tx->commit(); !committed)
        return std::unexpected(work_error(command, committed.error()));
    }
    // A preview leaves with the transaction still open, which rolls it back.
    return result;
  });
}

}  // namespace

CommandResult strategy_preview_command(const Context& context, const CallArgs& args) {
  return run_strategy(context, args, "strategy_preview", StrategyRun::kPreview);
}

CommandResult strategy_apply_command(const Context& context, const CallArgs& args) {
  return run_strategy(context, args, "strategy_apply", StrategyRun::kApply);
}

CommandResult strategy_clear_command(const Context& context, const CallArgs& /*args*/) {
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    // The clear takes effect from the first day of the current month, so payments of earlier
    // months stay as they were.
    return null_answer("strategy_clear", clear_strategy(conn, date_text(current_month_start(context.clock))));
  });
}

CommandResult get_strategy_config_command(const Context& context, const CallArgs& /*args*/) {
  return on_read_only(context, [&](db::Connection& conn) -> CommandResult {
    // With no strategy stored the answer is a JSON null, not an error.
    auto config = read_strategy_config(conn);
    if (!config) return std::unexpected(work_error("get_strategy_config", config.error()));
    return std::move(*config);
  });
}

}  // namespace qm::commands
