// Database rows as JSON for the list commands and the writers' read-backs, and the projection's end year.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.h"
#include "db-loader/connection.h"
#include "db-loader/read_only_open.h"

namespace qm {

// The current row of stmt under the given column names, in column order.
db::DbResult<RecordObject> row_to_json(const db::Statement& stmt, const std::vector<std::string>& names);

// Runs one statement (prepared on its own, outside the cache) and converts every row; all or nothing.
LoadResult<std::vector<RecordObject>> query_json_rows(db::Connection& conn, std::string_view sql,
                                                      std::span<const db::Value> params);

// projection_end_year of the first settings row by id; 2069 when there is no row.
LoadResult<int32_t> read_projection_end_year(db::Connection& conn);
}  // namespace qm
