// The rows the read commands answer with, as JSON objects under their column names: one fixed SELECT each,
// prepared on its own (see query_json_rows), in the order the page shows them. None of them writes.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/json.h"
#include "db-loader/connection.h"
#include "db-loader/read_only_open.h"

namespace qm {

using ListedRows = std::vector<RecordObject>;

// The first settings row by id; Sqlite "Query returned no rows" when there is none.
LoadResult<RecordObject> read_settings_row(db::Connection& conn);

// Active accounts by sort order, then name.
LoadResult<ListedRows> read_listed_accounts(db::Connection& conn);

// Active live bills by sort order, then label.
LoadResult<ListedRows> read_listed_bills(db::Connection& conn);

// The live amount entries of every bill ("set" and "resume" changes) by bill, month, and a standing entry
// before a month's own; a resume reads as amount 0 with is_terminator 1.
LoadResult<ListedRows> read_listed_bill_schedules(db::Connection& conn);

// One bill's monthly overrides by month number.
LoadResult<ListedRows> read_listed_overrides(db::Connection& conn, int64_t bill_id);

// One bill's spending entries of the month, compared as the exact text given, by when they were recorded.
LoadResult<ListedRows> read_listed_spending(db::Connection& conn, int64_t bill_id, std::string_view month);

// Live income streams by label.
LoadResult<ListedRows> read_listed_income_streams(db::Connection& conn);

// One scenario's live income streams by label.
LoadResult<ListedRows> read_listed_scenario_streams(db::Connection& conn, int64_t scenario_id);

// One stream's amount adjustments (its "set" changes, in any sandbox) by month, then id.
LoadResult<ListedRows> read_listed_adjustments(db::Connection& conn, int64_t stream_id);

// Every scenario by name.
LoadResult<ListedRows> read_listed_scenarios(db::Connection& conn);

// Live scenario switches by month; with a sandbox, its own switches among them.
LoadResult<ListedRows> read_listed_switches(db::Connection& conn, std::optional<int64_t> sandbox_id);

// Sandboxes that are not archived, newest first.
LoadResult<ListedRows> read_listed_sandboxes(db::Connection& conn);

// A sandbox's own income streams, in stored order.
LoadResult<ListedRows> read_listed_sandbox_streams(db::Connection& conn, int64_t sandbox_id);

// A sandbox's own bills, in stored order.
LoadResult<ListedRows> read_listed_sandbox_bills(db::Connection& conn, int64_t sandbox_id);

// A sandbox's ends of income streams by month.
LoadResult<ListedRows> read_listed_sandbox_cutoffs(db::Connection& conn, int64_t sandbox_id);

// A sandbox's ends of bills by month.
LoadResult<ListedRows> read_listed_sandbox_bill_stops(db::Connection& conn, int64_t sandbox_id);

// Every milestone by planned month, then label.
LoadResult<ListedRows> read_listed_milestones(db::Connection& conn);

}  // namespace qm
