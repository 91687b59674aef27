// Questions about a database file's shape that the upgrade path asks before it changes anything: its schema
// version, whether a table or a column exists.
#pragma once

#include <cstdint>
#include <expected>
#include <string_view>

#include "core/errors.h"
#include "db-loader/connection.h"

namespace qm {

// PRAGMA user_version as a signed integer.
WriteResult<int64_t> schema_version(db::Connection& conn);

// Whether sqlite_master holds a table of that name.
WriteResult<bool> table_exists(db::Connection& conn, std::string_view table);

// Whether the table has a column of exactly that name (case-sensitive); a missing table has none. The table
// name is written into the pragma unquoted: callers pass fixed names only.
WriteResult<bool> column_exists(db::Connection& conn, std::string_view table, std::string_view column);

}  // namespace qm
