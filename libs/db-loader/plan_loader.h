// Loading the plan: read_plan reads on a connection the caller holds (read-only or read-write, in autocommit
// or inside the caller's transaction).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/date.h"
#include "db-loader/connection.h"
#include "db-loader/read_only_open.h"
#include "engine/plan_model.h"

namespace qm {

// Runs the plan readers in their fixed order; the first failure ends the load and nothing is returned.
// Opens no transaction of its own. The sandbox id adds that session's rows beside the live ones; the load
// month picks the spending totals only.
LoadResult<PlanModel> read_plan(db::Connection& conn, Date load_month, std::optional<int64_t> sandbox_id);

}  // namespace qm
