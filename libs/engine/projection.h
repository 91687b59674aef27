// The month-by-month projection of a loaded plan: every account's balance, what each stream paid and each
// bill took, the month's one-time items, its totals and the household's net worth.
// tests/projection_reference holds a plain, slow second projection of the same rules to check this one.
#pragma once

#include <cstdint>
#include <optional>

#include "core/date.h"
#include "engine/plan_model.h"
#include "engine/projection_month.h"

namespace qm {

// Projects the plan from the first to the last month (only their year and month count). Cannot fail: a
// reference to no account moves no balance, and paycheck k of a stream whose id × 10 + k lies outside the
// 64-bit range has no event id, so it is never complete.
ProjectionResult run_projection(const PlanModel& plan, Date first_month, Date last_month,
                                std::optional<int64_t> sandbox_id);

}  // namespace qm
