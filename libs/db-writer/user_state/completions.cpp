/*
 * Marks checklist items done and takes the marks away, keyed by event type, event id and month
 * text. Both writers first pass the type through check_event_type, then build one key array whose
 * order fits the placeholders ?1 to ?3 of their statements, and run inside in_write_transaction.
 * Inserting reads the row back by that key, so a new mark and a repeated one are answered the same
 * way.
 */
#include "db-writer/user_state/completions.h"

#include <array>

#include "core/text.h"

#include "db-writer/base/refusals.h"
#include "db-writer/base/write_transaction.h"

namespace qm {

namespace {

// The query text given to query_record starts at FROM, so this table alone names the columns of
// the answer.
constexpr std::array<RecordField, 5> kCompletionFields{{
    {"id", FieldType::kInteger},
    {"event_type", FieldType::kText},
    {"event_id", FieldType::kInteger},
    {"month", FieldType::kText},
    {"completed_at", FieldType::kText},
}};

}  // namespace

WriteResult<void> check_event_type(std::string_view event_type) {
  if (is_one_of(event_type, {"bill", "income", "one_time_income", "one_time_expense", "one_time_transfer"})) {
    return {};
  }
  return std::unexpected(WriteError::invalid("Invalid event_type: " + quoted_prefix(event_type)));
}

WriteResult<RecordObject> insert_completion(db::Connection& conn, std::string_view event_type,
                                            int64_t event_id, std::string_view month) {
  if (auto checked = check_event_type(event_type); !checked) return std::unexpected(checked.error());
  const std::array<db::Value, 3> key{std::string(event_type), event_id, std::string(month)};
  return in_write_transaction(conn, [&](db::Connection& c) -> WriteResult<RecordObject> {
    // A second mark of the same key keeps the first row, its id and its completed_at.
    auto written = c.execute(
        "INSERT OR IGNORE INTO event_completions (event_type, event_id, month) VALUES (?1, ?2, ?3)", key);
    if (!written) return std::unexpected(sqlite_error(written.error()));
    // INSERT OR IGNORE may have written nothing, and then the connection's last row id would
    // belong to some other insert. Looking the row up by its key finds it in both cases.
    return or_sqlite(
        query_record(c, kCompletionFields,
                     "FROM event_completions WHERE event_type = ?1 AND event_id = ?2 AND month = ?3", key));
  });
}

WriteResult<void> delete_completion(db::Connection& conn, std::string_view event_type, int64_t event_id,
                                    std::string_view month) {
  if (auto checked = check_event_type(event_type); !checked) return std::unexpected(checked.error());
  const std::array<db::Value, 3> key{std::string(event_type), event_id, std::string(month)};
  return in_write_transaction(conn, [&](db::Connection& c) -> WriteResult<void> {
    return done_or_sqlite(c.execute(
        "DELETE FROM event_completions WHERE event_type = ?1 AND event_id = ?2 AND month = ?3", key));
  });
}

}  // namespace qm
