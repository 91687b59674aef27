// A second, deliberately plain projection that the tests hold run_projection against: the calendar, amount,
// debt and savings rules written out one month at a time with ordinary maps, no slots, no caching and no
// shared code with the engine beyond the plan and result types.
#pragma once

#include <cstdint>
#include <optional>

#include "core/date.h"
#include "engine/plan_model.h"
#include "engine/projection.h"

namespace qm::reference {

// The projection of the plan from the first to the last month, as run_projection gives it, only slowly.
ProjectionResult reference_projection(const PlanModel& plan, Date first_month, Date last_month,
                                      std::optional<int64_t> sandbox_id);

}  // namespace qm::reference
