// The upgrade of an older database file to the supported schema version: a chain of steps, each for the
// versions below the one that introduced its change, run in one transaction with the new version.
#pragma once

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>

#include "core/clock.h"
#include "core/errors.h"
#include "db-loader/connection.h"

namespace qm::migrate {

// One link of the chain: it runs on a file whose user_version is below `version`, the version that brought
// its change.
struct Step {
  int64_t version;
  WriteResult<void> (*apply)(db::Connection& conn, const Clock& clock);
};

// The steps in order; the last one brings a file to kSupportedSchemaVersion.
std::span<const Step> steps();

// Runs upgrade(conn, clock, steps(), kSupportedSchemaVersion).
WriteResult<void> run(db::Connection& conn, const Clock& clock);

// Runs every step that the file's user_version needs, then sets it to `version`, all in one transaction that
// is rolled back on the first error. A file at `version` or above is left alone. The connection must not be
// inside a transaction. Tests hand it a longer chain to stand for the next version.
WriteResult<void> upgrade(db::Connection& conn, const Clock& clock, std::span<const Step> chain,
                          int64_t version);

// "{alias}.created_at" when the table has that column, else "date('now')".
WriteResult<std::string> created_at_expr(db::Connection& conn, std::string_view table,
                                         std::string_view alias);

// The condition that keeps live rows and rows of sandbox sessions that still exist.
std::string sandbox_filter_sql(std::string_view alias, bool sessions_exist);

// Whether the bill has a non-zero escalation rate; false when bills has no such column or no such bill.
WriteResult<bool> bill_escalates(db::Connection& conn, int64_t bill_id);

}  // namespace qm::migrate
