// The steps that every update and delete of one row by id shares: the existence check inside the transaction
// and the delete of a row that must exist. The table names come from the callers' fixed constants only.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string_view>

#include "core/errors.h"
#include "db-loader/connection.h"

namespace qm {

// "SELECT id FROM {table} WHERE id = ?1" must yield a row; no row, or any failure of the query, is Invalid
// "{entity} {id} not found". Runs inside the caller's transaction.
WriteResult<void> check_row_exists(db::Connection& conn, std::string_view table, std::string_view entity,
                                   int64_t id);

// Nothing when no sandbox is named or the named one exists, else Invalid "sandbox_session {id} not found":
// checked here, not left to the foreign key, so that the refusal says which sandbox is missing.
WriteResult<void> check_sandbox_named(db::Connection& conn, const std::optional<int64_t>& sandbox_id);

// In a write transaction of its own: the existence check, then "DELETE FROM {table} WHERE id = ?1".
WriteResult<void> delete_existing_row(db::Connection& conn, std::string_view table, std::string_view entity,
                                      int64_t id);

}  // namespace qm
