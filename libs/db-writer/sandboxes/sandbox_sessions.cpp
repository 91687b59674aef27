/*
 * Reads and writes the rows of sandbox_sessions and clears out what a session owns. Each write
 * runs as a lambda inside in_write_transaction and uses the connection handed to it. Create and
 * update end with the same read-back that callers use, so their answer is the row as stored;
 * update and delete also begin with it, which turns an unknown id into an error before anything is
 * written.
 */
#include "db-writer/sandboxes/sandbox_sessions.h"

#include <array>
#include <string_view>

#include "db-writer/base/refusals.h"
#include "db-writer/base/write_transaction.h"

namespace qm {

namespace {

// The trailing true stands on the two columns that may be NULL, the same two that create binds
// through nullable().
constexpr std::array<RecordField, 7> kSessionFields{{
    {"id", FieldType::kInteger},
    {"label", FieldType::kText},
    {"notes", FieldType::kText, true},
    {"is_archived", FieldType::kInteger},
    {"color", FieldType::kText, true},
    {"created_at", FieldType::kText},
    {"updated_at", FieldType::kText},
}};

// The tables whose rows a session owns directly, in the order they are emptied. The names come from this
// list only, never from input.
constexpr std::array<std::string_view, 7> kOwnedTables{
    "income_streams",     "amount_changes",    "bills", "one_time_income", "one_time_expenses",
    "one_time_transfers", "scenario_switches",
};

}  // namespace

// The SQL begins at FROM; which columns are read, and how, is decided by kSessionFields.
WriteResult<RecordObject> get_sandbox_session(db::Connection& conn, int64_t sandbox_id) {
  return record_by_id(conn, kSessionFields, "FROM sandbox_sessions WHERE id = ?1", "sandbox_session",
                      sandbox_id);
}

WriteResult<RecordObject> create_sandbox_session(db::Connection& conn, const std::string& label,
                                                 const std::optional<std::string>& notes, int64_t is_archived,
                                                 const std::optional<std::string>& color) {
  return in_write_transaction(conn, [&](db::Connection& c) -> WriteResult<RecordObject> {
    const std::array<db::Value, 4> params{label, nullable(notes), is_archived, nullable(color)};
    if (auto written = done_or_sqlite(c.execute(
            "INSERT INTO sandbox_sessions (label, notes, is_archived, color) VALUES (?1, ?2, ?3, ?4)",
            params));
        !written) {
      return std::unexpected(written.error());
    }
    // The insert leaves the id and both dates to the table, so the record has to be read back. The
    // rowid is taken before another insert on this connection could replace it.
    return get_sandbox_session(c, c.last_insert_rowid());
  });
}

WriteResult<RecordObject> update_sandbox_session(db::Connection& conn, int64_t sandbox_id,
                                                 const SandboxSessionFields& fields) {
  return in_write_transaction(conn, [&](db::Connection& c) -> WriteResult<RecordObject> {
    if (auto found = get_sandbox_session(c, sandbox_id); !found) return found;
    const std::array<db::Value, 5> params{nullable(fields.label), nullable(fields.notes),
                                          nullable(fields.is_archived), nullable(fields.color), sandbox_id};
    // An absent field is bound as NULL and COALESCE then picks the stored value: with only a color
    // given, label 'A' stays 'A'. For the same reason this call cannot set notes or color back to
    // NULL.
    if (auto updated = done_or_sqlite(
            c.execute("UPDATE sandbox_sessions SET label = COALESCE(?1, label), notes = COALESCE(?2, notes), "
                      "is_archived = COALESCE(?3, is_archived), color = COALESCE(?4, color) WHERE id = ?5",
                      params));
        !updated) {
      return std::unexpected(updated.error());
    }
    return get_sandbox_session(c, sandbox_id);
  });
}

WriteResult<void> delete_sandbox_session(db::Connection& conn, int64_t sandbox_id) {
  return in_write_transaction(conn, [&](db::Connection& c) -> WriteResult<void> {
    if (auto found = get_sandbox_session(c, sandbox_id); !found) return std::unexpected(found.error());
    const std::array<db::Value, 1> params{sandbox_id};
    for (std::string_view table : kOwnedTables) {
      // SQLite cannot bind a table name, so it is joined into the text; the session id stays a
      // parameter.
      const std::string sql = "DELETE FROM " + std::string(table) + " WHERE sandbox_session_id = ?1";
      // The first failure leaves the loop, so the later tables and the session row are not
      // reached.
      if (auto deleted = done_or_sqlite(c.execute(sql, params)); !deleted) return deleted;
    }
    // The session goes last, after the rows of the listed tables that point at it.
    return done_or_sqlite(c.execute("DELETE FROM sandbox_sessions WHERE id = ?1", params));
  });
}

}  // namespace qm
