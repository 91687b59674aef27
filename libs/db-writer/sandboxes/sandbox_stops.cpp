#include "db-writer/sandboxes/sandbox_stops.h"

#include <array>
#include <string_view>

#include "core/date.h"
#include "db-writer/base/refusals.h"
#include "db-writer/base/write_transaction.h"
#include "db-writer/sandboxes/sandbox_sessions.h"

namespace qm {

namespace {

// One family of stops: its statements (item type and label written in) and its answer's keys.
struct StopFamily {
  // ?1 the item, ?2 the sandbox.
  std::string_view delete_stop;
  // ?1 the item, ?2 the month, ?3 the sandbox. The conflict target is left out, so that the sandbox index
  // of (item, month, one_month 0) is the one met: a lasting change of that month is taken over.
  std::string_view insert_stop;
  std::string_view item_key;
  std::string_view month_key;
};

constexpr StopFamily kCutoff{
    "DELETE FROM amount_changes WHERE item_type = 'income' AND item_id = ?1 AND sandbox_session_id = ?2 AND "
    "kind = 'ends'",
    "INSERT INTO amount_changes (item_type, item_id, effective_month, kind, value, label, "
    "sandbox_session_id) "
    "VALUES ('income', ?1, ?2, 'ends', NULL, 'Rudider: income ends', ?3) "
    "ON CONFLICT DO UPDATE SET kind = 'ends', value = NULL, label = excluded.label",
    "income_stream_id",
    "cutoff_month",
};

constexpr StopFamily kBillStop{
    "DELETE FROM amount_changes WHERE item_type = 'bill' AND item_id = ?1 AND sandbox_session_id = ?2 AND "
    "kind = 'ends'",
    "INSERT INTO amount_changes (item_type, item_id, effective_month, kind, value, label, "
    "sandbox_session_id) "
    "VALUES ('bill', ?1, ?2, 'ends', NULL, 'Rudider: expense ends', ?3) "
    "ON CONFLICT DO UPDATE SET kind = 'ends', value = NULL, label = excluded.label",
    "bill_id",
    "stop_month",
};

WriteResult<Json> set_stop(db::Connection& conn, const StopFamily& family, int64_t sandbox_id,
                           const std::string& month_text, int64_t item_id) {
  // A stored month that the plan loader cannot read would break every projection of the sandbox.
  auto month = normalize_month(month_text);
  if (!month) return std::unexpected(month.error());
  auto written = in_write_transaction(conn, [&](db::Connection& c) -> WriteResult<void> {
    if (auto sandbox = get_sandbox_session(c, sandbox_id); !sandbox) return std::unexpected(sandbox.error());
    const std::array<db::Value, 2> item{item_id, sandbox_id};
    if (auto removed = done_or_sqlite(c.execute(family.delete_stop, item)); !removed) return removed;
    const std::array<db::Value, 3> stop{item_id, *month, sandbox_id};
    return done_or_sqlite(c.execute(family.insert_stop, stop));
  });
  if (!written) return std::unexpected(written.error());
  Json answer = Json::object();
  answer[std::string(family.item_key)] = item_id;
  answer[std::string(family.month_key)] = *month;
  answer["sandbox_session_id"] = sandbox_id;
  return answer;
}

WriteResult<void> delete_stop(db::Connection& conn, const StopFamily& family, int64_t sandbox_id,
                              int64_t item_id) {
  const std::array<db::Value, 2> params{item_id, sandbox_id};
  return execute_in_write_transaction(conn, family.delete_stop, params);
}

}  // namespace

WriteResult<Json> set_sandbox_cutoff(db::Connection& conn, int64_t sandbox_id,
                                     const std::string& cutoff_month, int64_t income_stream_id) {
  return set_stop(conn, kCutoff, sandbox_id, cutoff_month, income_stream_id);
}

WriteResult<Json> set_sandbox_bill_stop(db::Connection& conn, int64_t sandbox_id,
                                        const std::string& stop_month, int64_t bill_id) {
  return set_stop(conn, kBillStop, sandbox_id, stop_month, bill_id);
}

WriteResult<void> delete_sandbox_cutoff(db::Connection& conn, int64_t sandbox_id, int64_t income_stream_id) {
  return delete_stop(conn, kCutoff, sandbox_id, income_stream_id);
}

WriteResult<void> delete_sandbox_bill_stop(db::Connection& conn, int64_t sandbox_id, int64_t bill_id) {
  return delete_stop(conn, kBillStop, sandbox_id, bill_id);
}

}  // namespace qm
