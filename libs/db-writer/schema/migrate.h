// The upgrade of an older database file to schema version 6: a chain of six steps, each for the versions
// below the one that introduced its change, run in one transaction with the new version.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

#include "core/clock.h"
#include "core/errors.h"
#include "db-loader/connection.h"

namespace qm::migrate {

// Runs every step that the file's user_version needs, then sets it to 6, all in one transaction that is
// rolled back on the first error. A file at version 6 or above is left alone. The connection must not be
// inside a transaction.
WriteResult<void> run(db::Connection& conn, const Clock& clock);

// Sets user_version to 6.
WriteResult<void> set_schema_version(db::Connection& conn);

// "{alias}.created_at" when the table has that column, else "date('now')".
WriteResult<std::string> created_at_expr(db::Connection& conn, std::string_view table,
                                         std::string_view alias);

// The condition that keeps live rows and rows of sandbox sessions that still exist.
std::string sandbox_filter_sql(std::string_view alias, bool sessions_exist);

// Whether the bill has a non-zero escalation rate; false when bills has no such column or no such bill.
WriteResult<bool> bill_escalates(db::Connection& conn, int64_t bill_id);

}  // namespace qm::migrate
