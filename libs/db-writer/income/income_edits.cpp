/*
 * Updates and deletes income streams and income changes by id. Updates check their input first,
 * then in one write transaction require the row, run one fixed UPDATE and read the record back. An
 * absent value is bound as NULL, and the SQL turns that into keeping the stored value. Deletes
 * also require the row first, because a DELETE that matches nothing still succeeds in SQLite.
 */
#include "db-writer/income/income_edits.h"

#include <array>

#include "db-writer/base/optional_month.h"
#include "db-writer/base/refusals.h"
#include "db-writer/base/write_transaction.h"
#include "db-writer/income/income_adjustments.h"
#include "db-writer/income/income_streams.h"

namespace qm {

namespace {

constexpr std::string_view kSelectStreamId = "SELECT id FROM income_streams WHERE id = ?1";
// This check is what keeps a bill's change from being edited here, as the UPDATE and DELETE after
// it go by id alone.
constexpr std::string_view kSelectIncomeChangeId =
    "SELECT id FROM amount_changes WHERE id = ?1 AND item_type = 'income'";

// The nullable columns follow their flags (?9 to ?11) instead of COALESCE, so that an update can clear them.
constexpr std::string_view kUpdateStream =
    "UPDATE income_streams SET\n"
    "label = COALESCE(?1, label),\n"
    "amount = COALESCE(?2, amount),\n"
    "frequency = COALESCE(?3, frequency),\n"
    "start_month = COALESCE(?4, start_month),\n"
    "end_month = CASE WHEN ?9 THEN ?5 ELSE end_month END,\n"
    "deposit_account_id = CASE WHEN ?10 THEN ?6 ELSE deposit_account_id END,\n"
    "notes = CASE WHEN ?11 THEN ?7 ELSE notes END\n"
    "WHERE id = ?8";

// A new_amount of 0.0 is a value and not NULL, so COALESCE writes it.
constexpr std::string_view kUpdateChange =
    "UPDATE amount_changes SET\n"
    "effective_month = COALESCE(?1, effective_month),\n"
    "value = COALESCE(?2, value),\n"
    "label = CASE WHEN ?5 THEN ?3 ELSE label END\n"
    "WHERE id = ?4";

}  // namespace

WriteResult<RecordObject> update_income_stream(db::Connection& conn, int64_t stream_id,
                                               const IncomeStreamUpdate& update) {
  if (update.frequency) {
    if (auto ok = check_income_frequency(*update.frequency); !ok) return std::unexpected(ok.error());
  }
  auto start_month = normalize_opt_month(update.start_month);
  if (!start_month) return std::unexpected(start_month.error());
  // An end month to be cleared has no value to normalise; it passes as empty, and its flag later
  // makes the statement write the NULL.
  auto end_month = normalize_opt_month(update.end_month.value);
  if (!end_month) return std::unexpected(end_month.error());

  return in_write_transaction(conn, [&](db::Connection& c) -> WriteResult<RecordObject> {
    if (auto parent = check_parent(c, kSelectStreamId, "income_stream", stream_id); !parent) {
      return std::unexpected(parent.error());
    }
    // The position in the array is the parameter number, so the order must follow kUpdateStream.
    // Clearing end_month binds ?5 as NULL with ?9 true and the column becomes NULL; leaving it out
    // binds the same NULL with ?9 false and the column stays.
    const std::array<db::Value, 11> params{
        nullable(update.label),
        nullable(update.amount),
        nullable(update.frequency),
        nullable(*start_month),
        nullable(*end_month),
        nullable(update.deposit_account_id),
        nullable(update.notes),
        stream_id,
        given_flag(update.end_month),
        given_flag(update.deposit_account_id),
        given_flag(update.notes),
    };
    if (auto updated = done_or_sqlite(c.execute(kUpdateStream, params)); !updated) {
      return std::unexpected(updated.error());
    }
    // Reads inside the transaction, so the record shows exactly what this update left.
    return get_income_stream(c, stream_id);
  });
}

WriteResult<void> delete_income_stream(db::Connection& conn, int64_t stream_id) {
  return in_write_transaction(conn, [&](db::Connection& c) -> WriteResult<void> {
    if (auto parent = check_parent(c, kSelectStreamId, "income_stream", stream_id); !parent) return parent;
    const std::array<db::Value, 1> params{stream_id};
    return done_or_sqlite(c.execute("DELETE FROM income_streams WHERE id = ?1", params));
  });
}

WriteResult<RecordObject> update_income_adjustment(db::Connection& conn, int64_t change_id,
                                                   const IncomeAdjustmentUpdate& update) {
  auto month = normalize_opt_month(update.effective_month);
  if (!month) return std::unexpected(month.error());

  return in_write_transaction(conn, [&](db::Connection& c) -> WriteResult<RecordObject> {
    if (auto parent = check_parent(c, kSelectIncomeChangeId, "income_adjustment", change_id); !parent) {
      return std::unexpected(parent.error());
    }
    // The id stands at ?4, between the label and its flag, as kUpdateChange expects.
    const std::array<db::Value, 5> params{nullable(*month), nullable(update.new_amount),
                                          nullable(update.label), change_id, given_flag(update.label)};
    if (auto updated = done_or_sqlite(c.execute(kUpdateChange, params)); !updated) {
      return std::unexpected(updated.error());
    }
    // This read needs a number in value. For an 'ends' row given only a new label the UPDATE
    // succeeds and the read then fails, which is why it must run before the transaction ends.
    return get_income_adjustment(c, change_id);
  });
}

// The row is required first so that an unknown id, or the id of a bill's change, is refused and
// not reported as deleted.
WriteResult<void> delete_income_adjustment(db::Connection& conn, int64_t change_id) {
  return in_write_transaction(conn, [&](db::Connection& c) -> WriteResult<void> {
    if (auto parent = check_parent(c, kSelectIncomeChangeId, "income_adjustment", change_id); !parent) {
      return parent;
    }
    const std::array<db::Value, 1> params{change_id};
    return done_or_sqlite(c.execute("DELETE FROM amount_changes WHERE id = ?1", params));
  });
}

}  // namespace qm
