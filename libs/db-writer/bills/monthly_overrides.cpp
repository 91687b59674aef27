/*
 * Stores a bill's amount for one month number with a single insert-or-update and answers the
 * stored row. The month range is checked before a transaction is opened; the bill check, the write
 * and the read-back then share one.
 */
#include "db-writer/bills/monthly_overrides.h"

#include <array>

#include "db-writer/base/refusals.h"
#include "db-writer/base/write_transaction.h"

namespace qm {

namespace {

constexpr std::array<RecordField, 6> kMonthlyOverrideFields{{
    {"id", FieldType::kInteger},
    {"bill_id", FieldType::kInteger},
    {"month_number", FieldType::kInteger},
    {"amount", FieldType::kNumber},
    {"notes", FieldType::kText, true},
    {"updated_at", FieldType::kText},
}};

}  // namespace

WriteResult<RecordObject> upsert_monthly_override(db::Connection& conn, int64_t bill_id, int64_t month_number,
                                                  double amount, const std::optional<std::string>& notes) {
  if (month_number < 1 || month_number > 12) {
    return std::unexpected(WriteError::invalid("month_number must be 1–12"));
  }
  return in_write_transaction(conn, [&](db::Connection& c) -> WriteResult<RecordObject> {
    // Looking the bill up first gives "bill 9 not found" instead of a bare foreign key error.
    if (auto parent = check_parent(c, "SELECT id FROM bills WHERE id = ?1", "bill", bill_id); !parent) {
      return std::unexpected(parent.error());
    }
    const std::array<db::Value, 4> params{bill_id, month_number, amount, nullable(notes)};
    // ON CONFLICT needs a unique key on exactly bill_id and month_number. Notes are overwritten
    // even when the new value is NULL, and updated_at is left to the database.
    auto written = c.execute(
        "INSERT INTO monthly_overrides (bill_id, month_number, amount, notes) VALUES (?1, ?2, ?3, ?4) "
        "ON CONFLICT(bill_id, month_number) DO UPDATE SET amount=excluded.amount, notes=excluded.notes",
        params);
    if (!written) return std::unexpected(sqlite_error(written.error()));
    // The upsert keeps an existing row's id, so the row is found again by its key.
    const std::array<db::Value, 2> key{bill_id, month_number};
    return or_sqlite(query_record(c, kMonthlyOverrideFields,
                                  "FROM monthly_overrides WHERE bill_id = ?1 AND month_number = ?2", key));
  });
}

}  // namespace qm
