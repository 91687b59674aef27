// Writes a generated plan into a database file through SQL, so that benchmarks can time whole commands that
// load the plan from disk.
#pragma once

#include <expected>
#include <string>

#include "core/date.h"
#include "engine/plan_model.h"

namespace qm::bench {

// Creates a fresh schema-v6 database at `path` holding the plan's rows (live, no sandbox): the spending
// totals as one entry per bill in `load_month`, and `end_year` as the end of the default horizon. The error
// is the engine's message. The file reads back as the plan but where the schema rules: an account without a
// card mode reads as 'full', and of two changes with one item, month and one-month flag the first is kept.
std::expected<void, std::string> store_plan(const std::string& path, const PlanModel& plan, Date load_month,
                                            int end_year);

}  // namespace qm::bench
