/*
 * Builds an older database by going backwards: a fresh file is made, then each step undoes what
 * one later version added, from the newest to the oldest, and user_version is lowered last. The
 * steps are SQL batches, except for the one that must edit the stored text of a table. The first
 * failing step ends the work and its error goes back to the caller, which for LegacyDb becomes a
 * test failure. The byte reader at the end stands apart from this and serves comparisons of whole
 * files.
 */
#include "tests/support/legacy_db.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/format.h"
#include "tests/support/fresh_db.h"

namespace qm::testing {

namespace {

WriteResult<void> run(db::Connection& conn, std::string_view sql) {
  if (auto ok = conn.execute_batch(sql); !ok) return std::unexpected(WriteError::sqlite(ok.error().message));
  return {};
}

// The old indexes carry the same names as the new ones, so the new ones must be dropped before
// these can be created.
constexpr std::string_view kOldAmountChangeIndexes = R"sql(
DROP INDEX idx_ac_live;
DROP INDEX idx_ac_sandbox;
CREATE UNIQUE INDEX idx_ac_live ON amount_changes (item_type, item_id, effective_month)
  WHERE sandbox_session_id IS NULL;
CREATE UNIQUE INDEX idx_ac_sandbox ON amount_changes (item_type, item_id, effective_month, sandbox_session_id)
  WHERE sandbox_session_id IS NOT NULL;
)sql";

constexpr std::string_view kNoRaiseMonth = R"sql(
ALTER TABLE bills DROP COLUMN raise_month;
ALTER TABLE income_streams DROP COLUMN raise_month;
)sql";

// The triggers belong to other tables, so dropping amount_changes would not take them along. They
// go first, or they would be left naming a table that no longer exists.
constexpr std::string_view kNoAmountChanges = R"sql(
DROP TRIGGER trg_ac_bill_deleted;
DROP TRIGGER trg_ac_income_deleted;
DROP TABLE amount_changes;
)sql";

// SQLite cannot alter a CHECK list in place, so the table is dropped and made again with its two
// indexes. Rows it held are not carried over.
constexpr std::string_view kFourEventTypes = R"sql(
DROP TABLE event_completions;
CREATE TABLE event_completions (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  event_type TEXT NOT NULL CHECK (event_type IN ('bill', 'income', 'one_time_income', 'one_time_expense')),
  event_id INTEGER NOT NULL,
  month TEXT NOT NULL,
  completed_at TEXT NOT NULL DEFAULT (datetime('now')),
  UNIQUE (event_type, event_id, month)
);
CREATE INDEX idx_event_completions_month ON event_completions (month);
CREATE INDEX idx_event_completions_lookup ON event_completions (event_type, event_id, month);
)sql";

// A column with a foreign key cannot be dropped: bills is made again from its own text without the column,
// with the indexes and the trigger that went with the old table.
WriteResult<void> drop_parent_account(db::Connection& conn) {
  // The text is read from the file itself, after the earlier steps have run, so it already lacks
  // raise_month when make_legacy_db gets here.
  auto stmt = conn.prepare("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'bills'");
  if (!stmt) return std::unexpected(WriteError::sqlite(stmt.error().message));
  if (auto row = stmt->step(); !row || !*row)
    return std::unexpected(WriteError::invalid("bills has no text"));
  std::string create(stmt->raw_text(0));
  // Ends the SELECT before the table is dropped: SQLite refuses DROP TABLE while a statement is
  // still reading on the same connection. The text was copied out above because the column's
  // memory goes with the statement.
  stmt = db::Statement();
  // This must match the schema text byte for byte, line break and indentation included. The
  // leading comma belongs to the match, so that the column list stays well formed once the piece
  // is cut out. A change of layout in the schema ends in the error below, not in a wrong table.
  const std::string column = ",\n  parent_account_id INTEGER REFERENCES accounts(id) ON DELETE CASCADE";
  const size_t at = create.find(column);
  if (at == std::string::npos)
    return std::unexpected(WriteError::invalid("bills text without parent_account_id"));
  create.erase(at, column.size());
  // SQLite stores the CREATE text without its closing semicolon, so the batch adds one after the
  // placeholder.
  return run(conn, format(R"sql(
DROP TABLE bills;
{};
CREATE INDEX idx_bills_active ON bills (is_active);
CREATE INDEX idx_bills_category ON bills (category);
CREATE TRIGGER trg_bills_updated AFTER UPDATE ON bills
BEGIN
  UPDATE bills SET updated_at = date('now') WHERE id = NEW.id;
END;
)sql",
                          create));
}

// Each shape is taken from a fresh file, which has the newest one: a new version needs the shape of the version
// before it added below, and its number here.
static_assert(kSupportedSchemaVersion == 6, "add the shape of the version before the new one");

}  // namespace

WriteResult<void> make_legacy_db(const std::filesystem::path& path, int version) {
  // Checked before the file is made, so a version out of range leaves nothing on disk.
  if (version < 0 || version > kSupportedSchemaVersion)
    return std::unexpected(WriteError::invalid("no legacy shape for this version"));
  if (auto made = make_fresh_db(path); !made) return made;
  auto conn = db::Connection::open(path.string(), db::OpenMode::kReadWrite);
  if (!conn) return std::unexpected(WriteError::sqlite(conn.error().message));

  // The tests are cumulative. Version 3, for example, loses amount_changes, raise_month and the
  // fifth event type, but keeps the source column and parent_account_id. Versions 0 and 1 get the
  // same shape and differ only in user_version.
  if (version <= 5) {
    // One or the other, never both: at version 5 the table stays and gets its old indexes, while
    // from 4 down the table goes and its indexes with it.
    if (auto ok = run(*conn, version <= 4 ? kNoAmountChanges : kOldAmountChangeIndexes); !ok) return ok;
    if (auto ok = run(*conn, kNoRaiseMonth); !ok) return ok;
  }
  if (version <= 3) {
    if (auto ok = run(*conn, kFourEventTypes); !ok) return ok;
  }
  if (version <= 2) {
    if (auto ok = run(*conn, "ALTER TABLE bill_amount_schedule DROP COLUMN source;"); !ok) return ok;
  }
  if (version <= 1) {
    if (auto ok = drop_parent_account(*conn); !ok) return ok;
  }
  return run(*conn, format("PRAGMA user_version = {};", version));
}

LegacyDb::LegacyDb(int version) : path_(dir_.file("quillmarsh.db")) {
  if (auto made = make_legacy_db(path_, version); !made)
    ADD_FAILURE() << "legacy database: " << made.error().text();
}

db::DbResult<db::Connection> LegacyDb::open() const {
  return db::Connection::open(path_, db::OpenMode::kReadWrite);
}

std::string file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  // Through the buffer in blocks: a character iterator is slow enough unoptimised to dominate the sweeps.
  std::ostringstream bytes;
  // An empty file inserts no characters, which sets the stream's failbit but still gives an empty
  // string. Callers therefore cannot tell an empty file from one that could not be opened.
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace qm::testing
