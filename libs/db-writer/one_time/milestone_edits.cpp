/*
 * Inserts, updates and deletes milestones; insert and update answer the record read back by
 * get_milestone inside the same transaction as the write. The planned month is normalized before
 * that transaction starts, so a bad month is refused without touching the database. An update then
 * checks the milestone and the sandbox before it writes. Both statements take their parameters by
 * position, so the arrays must keep the order of the ?n numbers.
 */
#include "db-writer/one_time/milestone_edits.h"

#include <array>

#include "core/date.h"
#include "db-writer/base/existing_rows.h"
#include "db-writer/base/optional_month.h"
#include "db-writer/base/refusals.h"
#include "db-writer/base/write_transaction.h"
#include "db-writer/one_time/milestones.h"

namespace qm {

namespace {

constexpr std::string_view kInsertMilestone =
    "INSERT INTO milestones (label, planned_month, planned_date, sandbox_session_id, emoji, notes) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6)";

// COALESCE keeps the stored value for a NULL parameter; each nullable column follows its flag (?8 to ?11)
// instead, so that an update can clear it.
constexpr std::string_view kUpdateMilestone =
    "UPDATE milestones SET label = COALESCE(?1, label), planned_month = COALESCE(?2, planned_month), "
    "planned_date = CASE WHEN ?8 THEN ?3 ELSE planned_date END, "
    "sandbox_session_id = CASE WHEN ?9 THEN ?4 ELSE sandbox_session_id END, "
    "emoji = CASE WHEN ?10 THEN ?5 ELSE emoji END, notes = CASE WHEN ?11 THEN ?6 ELSE notes END WHERE id = "
    "?7";

}  // namespace

WriteResult<RecordObject> insert_milestone(db::Connection& conn, const NewMilestone& milestone) {
  auto month = normalize_month(milestone.planned_month);
  if (!month) return std::unexpected(month.error());

  return in_write_transaction(conn, [&](db::Connection& c) -> WriteResult<RecordObject> {
    const std::array<db::Value, 6> params{
        milestone.label,
        *month,
        nullable(milestone.planned_date),
        nullable(milestone.sandbox_session_id),
        nullable(milestone.emoji),
        nullable(milestone.notes),
    };
    if (auto written = done_or_sqlite(c.execute(kInsertMilestone, params)); !written) {
      return std::unexpected(written.error());
    }
    // The new id has to be read right after the insert on this same connection; another insert in
    // between would change it.
    return get_milestone(c, c.last_insert_rowid());
  });
}

WriteResult<RecordObject> update_milestone(db::Connection& conn, int64_t milestone_id,
                                           const MilestoneUpdate& update) {
  auto month = normalize_opt_month(update.planned_month);
  if (!month) return std::unexpected(month.error());

  return in_write_transaction(conn, [&](db::Connection& c) -> WriteResult<RecordObject> {
    // An UPDATE that matches no row is a success in SQLite, so without this check an unknown id
    // wouldn't be refused before the write.
    if (auto exists = check_row_exists(c, "milestones", "milestone", milestone_id); !exists) {
      return std::unexpected(exists.error());
    }
    if (auto found = check_sandbox_named(c, update.sandbox_session_id.value); !found) {
      return std::unexpected(found.error());
    }
    // The first seven are the values and the id, the last four the flags ?8 to ?11. A date given
    // as empty binds NULL to ?3 and a true ?8, which clears the column; a date not given binds
    // NULL with a false ?8, which keeps it. Label and month have no flag, so an update can replace
    // but not clear them.
    const std::array<db::Value, 11> params{
        nullable(update.label),
        nullable(*month),
        nullable(update.planned_date),
        nullable(update.sandbox_session_id),
        nullable(update.emoji),
        nullable(update.notes),
        milestone_id,
        given_flag(update.planned_date),
        given_flag(update.sandbox_session_id),
        given_flag(update.emoji),
        given_flag(update.notes),
    };
    if (auto updated = done_or_sqlite(c.execute(kUpdateMilestone, params)); !updated) {
      return std::unexpected(updated.error());
    }
    return get_milestone(c, milestone_id);
  });
}

WriteResult<void> delete_milestone(db::Connection& conn, int64_t milestone_id) {
  return delete_existing_row(conn, "milestones", "milestone", milestone_id);
}

}  // namespace qm
