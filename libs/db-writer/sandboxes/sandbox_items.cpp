/*
 * Creates, saves, deletes and reads the bills and income streams of a sandbox. Inserts and saves
 * first bring both months into their stored form, outside the transaction, then write and read the
 * row back within it. An insert looks the sandbox up before writing, while saves and deletes put
 * the sandbox id in their WHERE clause, so that they cannot touch a live row or one of another
 * sandbox. Bills and streams follow the same steps with different columns.
 */
#include "db-writer/sandboxes/sandbox_items.h"

#include <array>
#include <string_view>

#include "core/date.h"
#include "db-writer/base/optional_month.h"
#include "db-writer/base/refusals.h"
#include "db-writer/base/write_transaction.h"
#include "db-writer/sandboxes/sandbox_sessions.h"

namespace qm {

namespace {

// The columns of a bill that the record shows; a trailing true marks those that may be NULL.
// is_active is written by the insert but is not part of the record.
constexpr std::array<RecordField, 9> kSandboxBillFields{{
    {"id", FieldType::kInteger},
    {"label", FieldType::kText},
    {"default_amount", FieldType::kNumber},
    {"frequency", FieldType::kText},
    {"start_month", FieldType::kText},
    {"end_month", FieldType::kText, true},
    {"pay_from_account_id", FieldType::kInteger, true},
    {"category", FieldType::kText, true},
    {"sandbox_session_id", FieldType::kInteger, true},
}};

// scenario_id is written by the insert but is not part of the record.
constexpr std::array<RecordField, 9> kStreamFields{{
    {"id", FieldType::kInteger},
    {"label", FieldType::kText},
    {"amount", FieldType::kNumber},
    {"frequency", FieldType::kText},
    {"start_month", FieldType::kText},
    {"end_month", FieldType::kText, true},
    {"deposit_account_id", FieldType::kInteger, true},
    {"sandbox_session_id", FieldType::kInteger, true},
    {"escalation_rate", FieldType::kNumber, true},
}};

// A stored month that the plan loader cannot read would break every projection of the sandbox, so the
// months are stored in their one form.
struct ItemMonths {
  std::string start_month;
  // Absent is stored as NULL.
  std::optional<std::string> end_month;
};

// The start month is handled first, so its error is the one returned when both are bad. An absent
// end month passes and stays absent. The two are not compared with each other.
WriteResult<ItemMonths> item_months(const std::string& start_month,
                                    const std::optional<std::string>& end_month) {
  auto start = normalize_month(start_month);
  if (!start) return std::unexpected(start.error());
  auto end = normalize_opt_month(end_month);
  if (!end) return std::unexpected(end.error());
  return ItemMonths{std::move(*start), std::move(*end)};
}

// The scenario of a new sandbox stream; 1 when no scenario is the baseline or the query fails.
int64_t stream_scenario(db::Connection& conn) {
  // The order makes the choice fixed when several scenarios are marked: with baselines 3 and 5 the
  // answer is 3.
  return conn.query_int("SELECT id FROM scenarios WHERE is_baseline = 1 ORDER BY id LIMIT 1").value_or(1);
}

}  // namespace

// Looks at the id alone, so it reads a live bill as well as a sandbox's. It begins no transaction,
// which lets the writers call it inside theirs.
WriteResult<RecordObject> get_sandbox_bill(db::Connection& conn, int64_t bill_id) {
  return record_by_id(conn, kSandboxBillFields, "FROM bills WHERE id = ?1", "bill", bill_id);
}

// The refusal names the singular income_stream, although the table is income_streams.
WriteResult<RecordObject> get_sandbox_stream(db::Connection& conn, int64_t stream_id) {
  return record_by_id(conn, kStreamFields, "FROM income_streams WHERE id = ?1", "income_stream", stream_id);
}

WriteResult<RecordObject> insert_sandbox_bill(db::Connection& conn, int64_t sandbox_id,
                                              const SandboxBillFields& fields) {
  auto months = item_months(fields.start_month, fields.end_month);
  if (!months) return std::unexpected(months.error());
  return in_write_transaction(conn, [&](db::Connection& c) -> WriteResult<RecordObject> {
    // Only the sandbox's existence matters here; the record is dropped, and a refusal is passed on
    // unchanged.
    if (auto sandbox = get_sandbox_session(c, sandbox_id); !sandbox) return sandbox;
    // In the order of the INSERT's columns, with the category second; save_sandbox_bill binds it
    // seventh, so the two lists cannot be swapped.
    const std::array<db::Value, 8> params{fields.label,
                                          nullable(fields.category),
                                          fields.default_amount,
                                          fields.frequency,
                                          months->start_month,
                                          nullable(months->end_month),
                                          nullable(fields.pay_from_account_id),
                                          sandbox_id};
    // A new bill starts active through the literal 1. Columns not named here, such as raise_month,
    // take their defaults.
    if (auto written = done_or_sqlite(c.execute(
            "INSERT INTO bills (label, category, default_amount, frequency, start_month, end_month, "
            "pay_from_account_id, is_active, sandbox_session_id) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, 1, ?8)",
            params));
        !written) {
      return std::unexpected(written.error());
    }
    return get_sandbox_bill(c, c.last_insert_rowid());
  });
}

// Replaces all seven editable columns at once, unlike the partial update of one-time items: an
// optional field left absent is written as NULL, so a caller has to pass the values it wants to
// keep.
WriteResult<RecordObject> save_sandbox_bill(db::Connection& conn, int64_t sandbox_id, int64_t bill_id,
                                            const SandboxBillFields& fields) {
  auto months = item_months(fields.start_month, fields.end_month);
  if (!months) return std::unexpected(months.error());
  return in_write_transaction(conn, [&](db::Connection& c) -> WriteResult<RecordObject> {
    const std::array<db::Value, 9> params{fields.label,
                                          fields.default_amount,
                                          fields.frequency,
                                          months->start_month,
                                          nullable(months->end_month),
                                          nullable(fields.pay_from_account_id),
                                          nullable(fields.category),
                                          bill_id,
                                          sandbox_id};
    // An update that matches no row is not an error in SQLite. is_active and raise_month are not
    // named and stay as stored.
    if (auto updated = done_or_sqlite(
            c.execute("UPDATE bills SET label = ?1, default_amount = ?2, frequency = ?3, start_month = ?4, "
                      "end_month = ?5, pay_from_account_id = ?6, category = ?7 "
                      "WHERE id = ?8 AND sandbox_session_id = ?9",
                      params));
        !updated) {
      return std::unexpected(updated.error());
    }
    // Finds the row by id alone, so an id that names no bill is refused here.
    return get_sandbox_bill(c, bill_id);
  });
}

WriteResult<RecordObject> insert_sandbox_stream(db::Connection& conn, int64_t sandbox_id,
                                                const SandboxStreamFields& fields) {
  auto months = item_months(fields.start_month, fields.end_month);
  if (!months) return std::unexpected(months.error());
  return in_write_transaction(conn, [&](db::Connection& c) -> WriteResult<RecordObject> {
    if (auto sandbox = get_sandbox_session(c, sandbox_id); !sandbox) return sandbox;
    // The scenario is looked up inside the transaction, on the connection that writes the stream.
    // Its fallback means that a failed lookup does not stop the insert by itself.
    const std::array<db::Value, 9> params{stream_scenario(c),
                                          fields.label,
                                          fields.amount,
                                          fields.frequency,
                                          months->start_month,
                                          nullable(months->end_month),
                                          nullable(fields.deposit_account_id),
                                          sandbox_id,
                                          nullable(fields.escalation_rate)};
    if (auto written = done_or_sqlite(
            c.execute("INSERT INTO income_streams (scenario_id, label, amount, frequency, start_month, "
                      "end_month, deposit_account_id, sandbox_session_id, escalation_rate) "
                      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
                      params));
        !written) {
      return std::unexpected(written.error());
    }
    // The insert has to be the last one on this connection, or the id would name another row.
    return get_sandbox_stream(c, c.last_insert_rowid());
  });
}

// Like the bill's save, this overwrites each editable column, and an absent end month, account or
// escalation rate becomes NULL. The stream keeps the scenario it was created in.
WriteResult<RecordObject> save_sandbox_stream(db::Connection& conn, int64_t sandbox_id, int64_t stream_id,
                                              const SandboxStreamFields& fields) {
  auto months = item_months(fields.start_month, fields.end_month);
  if (!months) return std::unexpected(months.error());
  return in_write_transaction(conn, [&](db::Connection& c) -> WriteResult<RecordObject> {
    // The escalation rate is ?7 here, ahead of the two ids, whereas the insert binds it last as
    // ?9.
    const std::array<db::Value, 9> params{fields.label,
                                          fields.amount,
                                          fields.frequency,
                                          months->start_month,
                                          nullable(months->end_month),
                                          nullable(fields.deposit_account_id),
                                          nullable(fields.escalation_rate),
                                          stream_id,
                                          sandbox_id};
    if (auto updated = done_or_sqlite(
            c.execute("UPDATE income_streams SET label = ?1, amount = ?2, frequency = ?3, start_month = ?4, "
                      "end_month = ?5, deposit_account_id = ?6, escalation_rate = ?7 "
                      "WHERE id = ?8 AND sandbox_session_id = ?9",
                      params));
        !updated) {
      return std::unexpected(updated.error());
    }
    return get_sandbox_stream(c, stream_id);
  });
}

// Both ids have to match. A live bill has a NULL sandbox, which equals no number in SQL, so it is
// never deleted here.
WriteResult<void> delete_sandbox_bill(db::Connection& conn, int64_t sandbox_id, int64_t bill_id) {
  const std::array<db::Value, 2> params{bill_id, sandbox_id};
  return execute_in_write_transaction(conn, "DELETE FROM bills WHERE id = ?1 AND sandbox_session_id = ?2",
                                      params);
}

// Keeps to the sandbox in the same way as the bill's delete; the stream id is ?1 and the sandbox
// ?2, the reverse of the argument order.
WriteResult<void> delete_sandbox_stream(db::Connection& conn, int64_t sandbox_id, int64_t stream_id) {
  const std::array<db::Value, 2> params{stream_id, sandbox_id};
  return execute_in_write_transaction(
      conn, "DELETE FROM income_streams WHERE id = ?1 AND sandbox_session_id = ?2", params);
}

}  // namespace qm
