// The stored debt strategy: the single strategy_config row that an application writes, a clear deletes and
// the Prune view reads back.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/json.h"
#include "db-loader/connection.h"
#include "db-loader/read_only_open.h"

namespace qm {

// Replaces the stored strategy inside the caller's transaction; the ids are stored as compact JSON text
// ("[3,1,2]"), repeats kept.
WriteResult<void> store_strategy_config(db::Connection& conn, std::span<const int64_t> ids, double budget,
                                        std::string_view applied_at,
                                        const std::optional<std::string>& debt_free_month);

// In a transaction of its own: the strategy's 'prune' rows from the month on go (a 'prune' amount still in
// force is ended there), and the stored strategy with them. Nothing stored is no error.
WriteResult<void> clear_strategy(db::Connection& conn, std::string_view month);

// {applied_at, attack_order, debt_free_month, monthly_budget}, or JSON null when no strategy is stored (or
// the file has no table for one). Stored text that is not JSON gives attack_order null.
LoadResult<Json> read_strategy_config(db::Connection& conn);

}  // namespace qm
