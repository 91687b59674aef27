/*
 * Duplicates a sandbox inside one write transaction. The new session comes first, because the
 * copied rows need its id; then all amount changes are copied in one statement, still naming the
 * source's items. Streams and bills follow one by one, and after each the copied changes that name
 * the old item are moved to its copy. The changes therefore have to be copied before the items.
 * The first error ends the work and is returned.
 */
#include "db-writer/sandboxes/sandbox_copy.h"

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "db-writer/base/refusals.h"
#include "db-writer/base/write_transaction.h"
#include "db-writer/sandboxes/sandbox_sessions.h"

namespace qm {

namespace {

// ?1 the new sandbox, ?2 the source.
constexpr std::string_view kCopyChanges =
    "INSERT INTO amount_changes (item_type, item_id, effective_month, kind, value, one_month, source, label, "
    "sandbox_session_id) SELECT item_type, item_id, effective_month, kind, value, one_month, source, label, "
    "?1 "
    "FROM amount_changes WHERE sandbox_session_id = ?2";

// The items are copied one row at a time, in ascending id, so that each copy's id is known. ?1 the new
// sandbox, ?2 the source row.
struct ItemCopy {
  // Has to equal the text stored in amount_changes; with another one the repointing would match
  // nothing and report no error.
  std::string_view item_type;  // of amount_changes
  std::string_view select_ids;
  std::string_view copy_row;
};

// The columns are written out here and in the bill copy, so a column missing from the list takes
// its default in the copy. The id is left out on purpose, to let the database assign a new one.
constexpr ItemCopy kStreamCopy{
    "income",
    "SELECT id FROM income_streams WHERE sandbox_session_id = ?1 ORDER BY id",
    "INSERT INTO income_streams (scenario_id, label, amount, frequency, start_month, end_month, "
    "deposit_account_id, escalation_rate, raise_month, sandbox_session_id) SELECT scenario_id, label, "
    "amount, "
    "frequency, start_month, end_month, deposit_account_id, escalation_rate, raise_month, ?1 FROM "
    "income_streams WHERE id = ?2",
};

constexpr ItemCopy kBillCopy{
    "bill",
    "SELECT id FROM bills WHERE sandbox_session_id = ?1 ORDER BY id",
    "INSERT INTO bills (label, category, default_amount, frequency, start_month, end_month, "
    "pay_from_account_id, is_active, raise_month, sandbox_session_id) SELECT label, category, "
    "default_amount, "
    "frequency, start_month, end_month, pay_from_account_id, is_active, raise_month, ?1 FROM bills WHERE id "
    "= "
    "?2",
};

// ?1 the copy's item, ?2 the new sandbox, ?3 the item type, ?4 the source's item. A copy's id is new, so it
// is never a source item's id and no change is moved twice.
constexpr std::string_view kRepointChanges =
    "UPDATE amount_changes SET item_id = ?1 WHERE sandbox_session_id = ?2 AND item_type = ?3 AND item_id = "
    "?4";

// Collects the ids before anything is copied, so that no query is still walking the table while
// rows are inserted into it. A sandbox without such items gives an empty list, not an error.
WriteResult<std::vector<int64_t>> source_ids(db::Connection& conn, const ItemCopy& copy, int64_t source_id) {
  auto stmt = conn.prepare(copy.select_ids);
  if (!stmt) return std::unexpected(sqlite_error(stmt.error()));
  const std::array<db::Value, 1> params{source_id};
  if (auto bound = stmt->bind_all(params); !bound) return std::unexpected(sqlite_error(bound.error()));
  std::vector<int64_t> ids;
  while (true) {
    auto more = stmt->step();
    if (!more) return std::unexpected(sqlite_error(more.error()));
    if (!*more) return ids;
    auto id = stmt->required_int(0);
    if (!id) return std::unexpected(sqlite_error(id.error()));
    ids.push_back(*id);
  }
}

// Copies the source's items of one table and points the copied changes of each at its copy.
WriteResult<void> copy_items(db::Connection& conn, const ItemCopy& copy, int64_t new_id, int64_t source_id) {
  auto ids = source_ids(conn, copy, source_id);
  if (!ids) return std::unexpected(ids.error());
  for (int64_t old_item : *ids) {
    const std::array<db::Value, 2> params{new_id, old_item};
    if (auto copied = done_or_sqlite(conn.execute(copy.copy_row, params)); !copied) return copied;
    // The copy's id is read right after its insert. If item 4 of sandbox 2 is copied into sandbox
    // 5 as item 9, the changes of sandbox 5 that name item 4 now name 9, while those of sandbox 2
    // keep 4. An item without changes matches no row, which is no error.
    const std::array<db::Value, 4> repoint{conn.last_insert_rowid(), new_id, std::string(copy.item_type),
                                           old_item};
    if (auto moved = done_or_sqlite(conn.execute(kRepointChanges, repoint)); !moved) return moved;
  }
  return {};
}

}  // namespace

WriteResult<RecordObject> duplicate_sandbox_session(db::Connection& conn, int64_t source_id,
                                                    const std::string& label,
                                                    const std::optional<std::string>& notes,
                                                    const std::optional<std::string>& color) {
  return in_write_transaction(conn, [&](db::Connection& c) -> WriteResult<RecordObject> {
    // A missing source is refused before anything is written.
    if (auto source = get_sandbox_session(c, source_id); !source) return source;
    const std::array<db::Value, 3> session{label, nullable(notes), nullable(color)};
    if (auto made = done_or_sqlite(
            c.execute("INSERT INTO sandbox_sessions (label, notes, color) VALUES (?1, ?2, ?3)", session));
        !made) {
      return std::unexpected(made.error());
    }
    // Kept in a variable because each item inserted later changes last_insert_rowid.
    const int64_t new_id = c.last_insert_rowid();
    const std::array<db::Value, 2> params{new_id, source_id};
    if (auto copied = done_or_sqlite(c.execute(kCopyChanges, params)); !copied) {
      return std::unexpected(copied.error());
    }
    // Either order works: a stream and a bill may share an id, but the item type in the repointing
    // keeps their changes apart.
    for (const ItemCopy* copy : {&kStreamCopy, &kBillCopy}) {
      if (auto items = copy_items(c, *copy, new_id, source_id); !items) return std::unexpected(items.error());
    }
    return get_sandbox_session(c, new_id);
  });
}

}  // namespace qm
