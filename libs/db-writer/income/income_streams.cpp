/*
 * Creates income streams and reads them back, and holds the list of frequencies a stream may have.
 * An insert checks frequency, start month and end month in that order before the database is used,
 * so the first bad one decides the error. One write transaction then requires the scenario,
 * inserts and answers the stored row.
 */
#include "db-writer/income/income_streams.h"

#include <array>

#include "core/date.h"
#include "db-writer/base/optional_month.h"
#include "db-writer/base/refusals.h"
#include "db-writer/base/write_transaction.h"

namespace qm {

namespace {

// These ten keys make up the record of both a new and an updated stream; those marked true may be
// NULL.
constexpr std::array<RecordField, 10> kIncomeStreamFields{{
    {"id", FieldType::kInteger},
    {"scenario_id", FieldType::kInteger},
    {"label", FieldType::kText},
    {"amount", FieldType::kNumber},
    {"frequency", FieldType::kText},
    {"start_month", FieldType::kText},
    {"end_month", FieldType::kText, true},
    {"deposit_account_id", FieldType::kInteger, true},
    {"notes", FieldType::kText, true},
    {"created_at", FieldType::kText},
}};

// id and created_at are left to the table and reach the caller through the read back.
constexpr std::string_view kInsertIncomeStream =
    "INSERT INTO income_streams (scenario_id, label, amount, frequency, start_month, end_month, "
    "deposit_account_id, notes) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)";

}  // namespace

// update_income_stream calls this too, so a frequency added here is accepted by both inserts and
// updates.
WriteResult<void> check_income_frequency(std::string_view frequency) {
  return check_one_of("frequency", frequency,
                      {"weekly", "biweekly", "monthly", "bimonthly", "quarterly", "semiannual", "annual"});
}

WriteResult<RecordObject> insert_income_stream(db::Connection& conn, const NewIncomeStream& stream) {
  if (auto ok = check_income_frequency(stream.frequency); !ok) return std::unexpected(ok.error());
  auto start_month = normalize_month(stream.start_month);
  if (!start_month) return std::unexpected(start_month.error());
  auto end_month = normalize_opt_month(stream.end_month);
  // This tests for a refused month, not an absent one: without an end month the result is a
  // success holding nothing, which is bound as NULL below.
  if (!end_month) return std::unexpected(end_month.error());

  return in_write_transaction(conn, [&](db::Connection& c) -> WriteResult<RecordObject> {
    if (auto parent =
            check_parent(c, "SELECT id FROM scenarios WHERE id = ?1", "scenario", stream.scenario_id);
        !parent) {
      return std::unexpected(parent.error());
    }
    const std::array<db::Value, 8> params{
        stream.scenario_id,
        stream.label,
        stream.amount,
        stream.frequency,
        *start_month,
        nullable(*end_month),
        nullable(stream.deposit_account_id),
        nullable(stream.notes),
    };
    if (auto written = done_or_sqlite(c.execute(kInsertIncomeStream, params)); !written) {
      return std::unexpected(written.error());
    }
    return get_income_stream(c, c.last_insert_rowid());
  });
}

// Opens no transaction of its own, so the insert and the update can call it inside theirs.
WriteResult<RecordObject> get_income_stream(db::Connection& conn, int64_t stream_id) {
  return record_by_id(conn, kIncomeStreamFields, "FROM income_streams WHERE id = ?1", "income_stream",
                      stream_id);
}

}  // namespace qm
