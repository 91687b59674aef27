/*
 * Edits or deletes one bill schedule entry found by its id, where a terminator is a 'resume' row
 * that ends an earlier 'set'. The update normalizes the month, confirms the entry exists, writes
 * through a guarded UPDATE and reads the record back. The delete has a fixed order: it copies the
 * entry's facts, removes the row, finds the next terminator, and only then asks
 * bill_schedule_state what is in force without the entry. That answer decides whether the
 * terminator goes too.
 */
#include "db-writer/bills/bill_schedule_edits.h"

#include <array>

#include "core/date.h"
#include "db-writer/base/refusals.h"
#include "db-writer/base/write_transaction.h"
#include "db-writer/bills/bill_schedule.h"

namespace qm {

namespace {

// The entry as the delete needs it.
struct DeletedEntry {
  int64_t bill_id = 0;
  std::string month;
  bool is_resume = false;
  // True when the row carries no sandbox_session_id.
  bool is_live = false;
  bool one_month = false;
};

// A missing entry gives an empty optional and not an error, which lets the delete treat it as
// nothing to do.
WriteResult<std::optional<DeletedEntry>> read_entry(db::Connection& conn, int64_t entry_id) {
  const std::array<db::Value, 1> params{entry_id};
  auto row =
      query_first_row(conn,
                      "SELECT item_id, effective_month, kind = 'resume', sandbox_session_id, one_month "
                      "FROM amount_changes WHERE id = ?1 AND item_type = 'bill'",
                      params);
  if (!row) return std::unexpected(sqlite_error(row.error()));
  if (!*row) return std::optional<DeletedEntry>();
  db::Statement& stmt = ***row;
  auto bill_id = stmt.required_int(0);
  if (!bill_id) return std::unexpected(sqlite_error(bill_id.error()));
  auto month = stmt.text(1);
  if (!month) return std::unexpected(sqlite_error(month.error()));
  auto is_resume = stmt.required_int(2);
  if (!is_resume) return std::unexpected(sqlite_error(is_resume.error()));
  auto sandbox = stmt.optional_int(3);
  if (!sandbox) return std::unexpected(sqlite_error(sandbox.error()));
  auto one_month = stmt.required_int(4);
  if (!one_month) return std::unexpected(sqlite_error(one_month.error()));
  // The values are copied out, so the statement behind the row is released on return, before the
  // caller deletes that row.
  return std::optional<DeletedEntry>(
      DeletedEntry{*bill_id, std::move(*month), *is_resume != 0, !sandbox->has_value(), *one_month != 0});
}

// The id of the bill's next live permanent entry after the month when that entry is a terminator.
WriteResult<std::optional<int64_t>> next_terminator(db::Connection& conn, int64_t bill_id,
                                                    const std::string& month) {
  // Only the nearest later entry counts. After a deleted March 'set', a June 'set' followed by a
  // September 'resume' gives no terminator, because that 'resume' ends the June 'set'.
  const std::array<db::Value, 2> params{bill_id, month};
  auto row = query_first_row(
      conn,
      "SELECT id, kind = 'resume' FROM amount_changes WHERE item_type = 'bill' AND item_id = ?1 AND "
      "effective_month > ?2 AND sandbox_session_id IS NULL AND one_month = 0 AND kind IN ('set', 'resume') "
      "ORDER BY effective_month ASC LIMIT 1",
      params);
  if (!row) return std::unexpected(sqlite_error(row.error()));
  if (!*row) return std::optional<int64_t>();
  auto id = (**row)->required_int(0);
  if (!id) return std::unexpected(sqlite_error(id.error()));
  auto is_resume = (**row)->required_int(1);
  if (!is_resume) return std::unexpected(sqlite_error(is_resume.error()));
  if (*is_resume == 0) return std::optional<int64_t>();
  return std::optional<int64_t>(*id);
}

}  // namespace

WriteResult<RecordObject> update_bill_schedule_entry(db::Connection& conn, int64_t entry_id,
                                                     const BillScheduleEntryUpdate& update) {
  // Stays empty when no month is given, which binds NULL and lets COALESCE keep the stored month.
  std::optional<std::string> month;
  if (update.effective_month) {
    auto normalized = normalize_month(*update.effective_month);
    if (!normalized) return std::unexpected(normalized.error());
    month = std::move(*normalized);
  }
  return in_write_transaction(conn, [&](db::Connection& c) -> WriteResult<RecordObject> {
    // The guarded UPDATE may match no row even for an entry that exists, so its outcome could not
    // tell a missing entry from a protected one.
    if (auto parent = check_parent(c, "SELECT id FROM amount_changes WHERE id = ?1 AND item_type = 'bill'",
                                   "bill schedule entry", entry_id);
        !parent) {
      return std::unexpected(parent.error());
    }
    // The amount, ?1, also steers kind and source: a new amount on a 'prune' row makes it a 'user'
    // row, which remove_prune_changes_from then leaves alone, while a change of label or month
    // keeps both. Unlike the upsert, this UPDATE has no conflict clause, so moving a live entry
    // onto a month already taken by a row with the same one_month flag fails on the unique index.
    const std::array<db::Value, 4> params{nullable(update.amount), nullable(update.label), nullable(month),
                                          entry_id};
    // An amount turns a terminator into a 'set'; the guard keeps it off 'percent' and 'ends' rows.
    auto updated = done_or_sqlite(c.execute(
        "UPDATE amount_changes SET value = COALESCE(?1, value), "
        "kind = CASE WHEN ?1 IS NOT NULL THEN 'set' ELSE kind END, "
        "source = CASE WHEN ?1 IS NOT NULL THEN 'user' ELSE source END, label = COALESCE(?2, label), "
        "effective_month = COALESCE(?3, effective_month) "
        "WHERE id = ?4 AND item_type = 'bill' AND (?1 IS NULL OR kind IN ('set', 'resume'))",
        params));
    if (!updated) return std::unexpected(updated.error());
    return get_bill_schedule_entry(c, entry_id);
  });
}

WriteResult<void> delete_bill_schedule_entry(db::Connection& conn, int64_t entry_id) {
  return in_write_transaction(conn, [&](db::Connection& c) -> WriteResult<void> {
    // Read before the delete, since the bill and month are needed afterwards to find the
    // terminator.
    auto entry = read_entry(c, entry_id);
    if (!entry) return std::unexpected(entry.error());
    const std::array<db::Value, 1> params{entry_id};
    if (auto deleted = done_or_sqlite(
            c.execute("DELETE FROM amount_changes WHERE id = ?1 AND item_type = 'bill'", params));
        !deleted) {
      return deleted;
    }
    // Only a live permanent 'set' can leave a terminator behind that ends nothing.
    if (!*entry || !(*entry)->is_live || (*entry)->one_month || (*entry)->is_resume) return {};
    const DeletedEntry& gone = **entry;
    auto terminator = next_terminator(c, gone.bill_id, gone.month);
    if (!terminator) return std::unexpected(terminator.error());
    if (!*terminator) return {};
    // Asked after the delete, so the answer comes from the remaining rows. Take a 'set' in March,
    // now deleted, and a 'resume' in June: with no earlier entry the June row ends nothing and
    // goes, but with a 'set' in January that one now runs on to June and the 'resume' stays.
    auto state = bill_schedule_state(c, gone.bill_id, gone.month);
    if (!state) return std::unexpected(state.error());
    // A 'set' still in force at the month is what the terminator now ends.
    if (*state && !(*state)->is_resume) return {};
    // The id alone is enough here, because next_terminator has already limited it to a live
    // permanent row of this bill.
    const std::array<db::Value, 1> terminator_id{**terminator};
    return done_or_sqlite(c.execute("DELETE FROM amount_changes WHERE id = ?1", terminator_id));
  });
}

}  // namespace qm
