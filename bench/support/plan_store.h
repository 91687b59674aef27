// Writes a generated plan into a database file through SQL, so that benchmarks can time whole commands that
// load the plan from disk.
#pragma once

#include <cstdint>
#include <expected>
#include <string>

#include "core/date.h"
#include "engine/plan_model.h"

namespace qm::bench {

// Creates a fresh database at the supported schema version at `path` holding the plan's rows (live, no
// sandbox): the spending totals as one entry per bill in `load_month`, and `end_year` as the end of the default
// horizon. The error is the engine's message. The file reads back as the plan but where the schema rules: an
// account without a card mode reads as 'full', and of two changes with one item, month and one-month flag the
// first is kept.
std::expected<void, std::string> store_plan(const std::string& path, const PlanModel& plan, Date load_month,
                                            int end_year);

// Adds `count` credit cards to the database at `path`, in "fixed" mode, owing 1000, 1500, ... at 12 %, each paid
// from account 1 by a user-made bill of 60 a month from `start`; the cards' ids count up from `first_id`, the
// n-th is named "Card n". Every card is paid off within a few years, so a debt strategy over them has work to do.
std::expected<void, std::string> add_paid_cards(const std::string& path, int count, int64_t first_id, Date start);

// Adds `count` sandboxes to the database at `path`, named "What if 1", "What if 2", ..., without a colour of their
// own; the n-th holds one income stream of its own, n x 100 a month into account 1 in scenario 1 from `start`, so
// that every sandbox's net worth differs from the live plan's and from the others'.
std::expected<void, std::string> add_sandboxes(const std::string& path, int count, Date start);

}  // namespace qm::bench
