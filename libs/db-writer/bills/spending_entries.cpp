/*
 * Adds one row to spending_entries and answers it as a record. The month is normalised first,
 * outside the transaction; one write transaction then checks the bill, inserts, and reads the row
 * back. The read back is needed because the INSERT does not give id and recorded_at, which the
 * table fills in.
 */
#include "db-writer/bills/spending_entries.h"

#include <array>

#include "core/date.h"
#include "db-writer/base/refusals.h"
#include "db-writer/base/write_transaction.h"

namespace qm {

namespace {

// The trailing true lets label be NULL, as it is when the caller passes none.
constexpr std::array<RecordField, 6> kSpendingEntryFields{{
    {"id", FieldType::kInteger},
    {"bill_id", FieldType::kInteger},
    {"month", FieldType::kText},
    {"amount", FieldType::kNumber},
    {"label", FieldType::kText, true},
    {"recorded_at", FieldType::kText},
}};

}  // namespace

WriteResult<RecordObject> insert_spending_entry(db::Connection& conn, int64_t bill_id, std::string_view month,
                                                double amount, const std::optional<std::string>& label) {
  // A month that is not month text would make every month view of the plan fail to load.
  auto stored_month = normalize_month(month);
  if (!stored_month) return std::unexpected(stored_month.error());

  return in_write_transaction(conn, [&](db::Connection& c) -> WriteResult<RecordObject> {
    if (auto parent = check_parent(c, "SELECT id FROM bills WHERE id = ?1", "bill", bill_id); !parent) {
      return std::unexpected(parent.error());
    }
    const std::array<db::Value, 4> params{bill_id, *stored_month, amount, nullable(label)};
    auto written = c.execute(
        "INSERT INTO spending_entries (bill_id, month, amount, label) VALUES (?1,?2,?3,?4)", params);
    if (!written) return std::unexpected(sqlite_error(written.error()));
    // Take the rowid before any other insert on this connection, since it answers for the latest
    // one only.
    const std::array<db::Value, 1> id{c.last_insert_rowid()};
    return or_sqlite(query_record(c, kSpendingEntryFields, "FROM spending_entries WHERE id = ?1", id));
  });
}

}  // namespace qm
