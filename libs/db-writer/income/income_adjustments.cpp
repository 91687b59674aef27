/*
 * Stores an income stream's amount from a given month on as a 'set' row of amount_changes. A save
 * looks up the slot of stream, month and sandbox: an 'ends' row there refuses it, an existing
 * 'set' row is updated, and otherwise a row is inserted. Lookup, write and read back share one
 * write transaction, so the choice between update and insert still holds when the row is written.
 */
#include "db-writer/income/income_adjustments.h"

#include <array>

#include "core/date.h"
#include "db-writer/base/refusals.h"
#include "db-writer/base/write_transaction.h"

namespace qm {

namespace {

// The fourth member names the column where it differs from the key: new_amount is read from value.
// It is not marked nullable, so a row whose value is NULL does not read as an adjustment.
constexpr std::array<RecordField, 7> kIncomeAdjustmentFields{{
    {"id", FieldType::kInteger},
    {"income_stream_id", FieldType::kInteger, false, "item_id"},
    {"effective_month", FieldType::kText},
    {"new_amount", FieldType::kNumber, false, "value"},
    {"label", FieldType::kText, true},
    {"sandbox_session_id", FieldType::kInteger, true},
    {"created_at", FieldType::kText},
}};

// Both sandbox comparisons use IS, so that a live row (NULL) matches only a live adjustment.
constexpr std::string_view kSelectEnds =
    "SELECT id FROM amount_changes WHERE item_type = 'income' AND item_id = ?1 AND effective_month = ?2 "
    "AND kind = 'ends' AND sandbox_session_id IS ?3";

// one_month = 0 keeps a one-month 'set' at the same month from being found and overwritten.
constexpr std::string_view kSelectSetChange =
    "SELECT id FROM amount_changes WHERE item_type = 'income' AND item_id = ?1 AND effective_month = ?2 "
    "AND kind = 'set' AND one_month = 0 AND sandbox_session_id IS ?3 ORDER BY id DESC LIMIT 1";

// An absent label is bound as NULL and COALESCE keeps the stored one: saving 4600 without a label
// over 4500 'raise' leaves 'raise'. A label therefore cannot be cleared by this statement.
constexpr std::string_view kUpdateSetChange =
    "UPDATE amount_changes SET kind = 'set', value = ?1, label = COALESCE(?2, label) WHERE id = ?3";

// one_month, source and created_at are not given, so the table's defaults fill them.
constexpr std::string_view kInsertSetChange =
    "INSERT INTO amount_changes (item_type, item_id, effective_month, kind, value, label, "
    "sandbox_session_id) VALUES ('income', ?1, ?2, 'set', ?3, ?4, ?5)";

constexpr std::string_view kEndsRefusal = "this scenario ends the income that month; remove the end first";

// The id of the first row of a one-column SELECT, or none.
db::DbResult<std::optional<int64_t>> first_id(db::Connection& conn, std::string_view sql,
                                              std::span<const db::Value> params) {
  auto row = query_first_row(conn, sql, params);
  if (!row) return std::unexpected(row.error());
  // No row is a successful but empty answer, which callers must tell apart from a failed query.
  if (!*row) return std::optional<int64_t>();
  auto id = (**row)->required_int(0);
  if (!id) return std::unexpected(id.error());
  return std::optional<int64_t>(*id);
}

}  // namespace

db::DbResult<std::optional<int64_t>> find_income_change_id(db::Connection& conn, int64_t stream_id,
                                                           std::string_view month,
                                                           std::optional<int64_t> sandbox_id) {
  const std::array<db::Value, 3> params{stream_id, std::string(month), nullable(sandbox_id)};
  return first_id(conn, kSelectSetChange, params);
}

WriteResult<RecordObject> insert_income_adjustment(db::Connection& conn,
                                                   const NewIncomeAdjustment& adjustment) {
  auto month = normalize_month(adjustment.effective_month);
  if (!month) return std::unexpected(month.error());

  return in_write_transaction(conn, [&](db::Connection& c) -> WriteResult<RecordObject> {
    const int64_t stream_id = adjustment.income_stream_id;
    if (auto parent =
            check_parent(c, "SELECT id FROM income_streams WHERE id = ?1", "income_stream", stream_id);
        !parent) {
      return std::unexpected(parent.error());
    }
    // The order follows ?1 to ?3 of kSelectEnds.
    const std::array<db::Value, 3> slot{stream_id, *month, nullable(adjustment.sandbox_session_id)};
    auto ends = first_id(c, kSelectEnds, slot);
    if (!ends) return std::unexpected(sqlite_error(ends.error()));
    // kSelectEnds does not look at one_month, so an end for one month refuses the save just as a
    // lasting one does.
    if (*ends) return std::unexpected(WriteError::invalid(std::string(kEndsRefusal)));

    auto found = find_income_change_id(c, stream_id, *month, adjustment.sandbox_session_id);
    if (!found) return std::unexpected(sqlite_error(found.error()));
    int64_t change_id = 0;
    if (*found) {
      change_id = **found;
      const std::array<db::Value, 3> params{adjustment.new_amount, nullable(adjustment.label), change_id};
      if (auto updated = done_or_sqlite(c.execute(kUpdateSetChange, params)); !updated) {
        return std::unexpected(updated.error());
      }
    } else {
      const std::array<db::Value, 5> params{stream_id, *month, adjustment.new_amount,
                                            nullable(adjustment.label),
                                            nullable(adjustment.sandbox_session_id)};
      if (auto inserted = done_or_sqlite(c.execute(kInsertSetChange, params)); !inserted) {
        return std::unexpected(inserted.error());
      }
      // Valid only after the insert; an UPDATE does not change the last rowid, so the other branch
      // keeps the id it found.
      change_id = c.last_insert_rowid();
    }
    return get_income_adjustment(c, change_id);
  });
}

// The item_type condition matters because bill changes share the table and its ids.
WriteResult<RecordObject> get_income_adjustment(db::Connection& conn, int64_t change_id) {
  return record_by_id(conn, kIncomeAdjustmentFields,
                      "FROM amount_changes WHERE id = ?1 AND item_type = 'income'", "income_adjustment",
                      change_id);
}

}  // namespace qm
