// Database contents as text lines, so that tests can compare query results and whole files with EXPECT_EQ.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "db-loader/connection.h"

namespace qm::testing {

// Each result row as its cells joined by "|": NULL as "NULL", reals in shortest round-trip form, texts and
// blobs as their bytes. A failing query gives one line "error: " and the engine's message.
std::vector<std::string> query_rows(db::Connection& conn, std::string_view sql);

// Every table's rows (sqlite_sequence included) in name order, each line prefixed by its table name, then
// the user_version: compare before and after to show that a refused write changed nothing.
std::vector<std::string> database_snapshot(db::Connection& conn);

}  // namespace qm::testing
