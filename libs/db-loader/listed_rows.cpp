/*
 * Answers each read with a fixed SELECT whose rows query_json_rows turns into JSON objects. The
 * functions share no state: each passes its SQL and bound values on and returns the result as it
 * comes, except the settings read, which unpacks a single row. Column names and aliases become the
 * object keys, so changing an alias, or a table read with SELECT *, changes what callers receive.
 * A NULL sandbox_session_id marks a live row, and any other value names the sandbox that owns it.
 */
#include "db-loader/listed_rows.h"

#include <array>
#include <string>

#include "db-loader/row_json.h"

namespace qm {

LoadResult<RecordObject> read_settings_row(db::Connection& conn) {
  auto rows = query_json_rows(conn, "SELECT * FROM user_settings ORDER BY id LIMIT 1", {});
  if (!rows) return std::unexpected(std::move(rows.error()));
  // An empty list is a success for query_json_rows, so a missing row has to become an error here,
  // before front() is called on an empty vector.
  if (rows->empty()) return std::unexpected(LoaderError::sqlite("Query returned no rows"));
  return std::move(rows->front());
}

// Accounts are filtered by is_active alone; unlike the bills below, they have no sandbox
// condition.
LoadResult<ListedRows> read_listed_accounts(db::Connection& conn) {
  return query_json_rows(conn, "SELECT * FROM accounts WHERE is_active = 1 ORDER BY sort_order, name", {});
}

LoadResult<ListedRows> read_listed_bills(db::Connection& conn) {
  return query_json_rows(
      conn,
      "SELECT * FROM bills WHERE is_active = 1 AND sandbox_session_id IS NULL ORDER BY sort_order, label",
      {});
}

// Entries are stored in amount_changes together with those of income, and the aliases give them
// the shape of a bill schedule. The flag depends on kind alone, and the amount becomes 0.0 only
// where value is NULL: a "set" of 50 gives 50 and 0, a "resume" without a value gives 0.0 and 1.
// Changes of kind "ends" are left out.
LoadResult<ListedRows> read_listed_bill_schedules(db::Connection& conn) {
  return query_json_rows(
      conn,
      "SELECT id, item_id AS bill_id, effective_month, COALESCE(value, 0.0) AS amount, label, created_at, "
      "sandbox_session_id, CASE WHEN kind = 'resume' THEN 1 ELSE 0 END AS is_terminator, source, one_month "
      "FROM amount_changes WHERE item_type = 'bill' AND kind IN ('set', 'resume') AND sandbox_session_id IS "
      "NULL "
      "ORDER BY item_id, effective_month, one_month",
      {});
}

LoadResult<ListedRows> read_listed_overrides(db::Connection& conn, int64_t bill_id) {
  // The values are passed as a view of this array, which therefore has to live until the call
  // returns.
  const std::array<db::Value, 1> params{bill_id};
  return query_json_rows(conn, "SELECT * FROM monthly_overrides WHERE bill_id = ?1 ORDER BY month_number",
                         params);
}

LoadResult<ListedRows> read_listed_spending(db::Connection& conn, int64_t bill_id, std::string_view month) {
  // A bound value owns its text, so the month is copied out of the view. The comparison is by
  // characters: "2026-03" does not find rows stored as "2026-03-01".
  const std::array<db::Value, 2> params{bill_id, std::string(month)};
  return query_json_rows(
      conn, "SELECT * FROM spending_entries WHERE bill_id = ?1 AND month = ?2 ORDER BY recorded_at", params);
}

LoadResult<ListedRows> read_listed_income_streams(db::Connection& conn) {
  return query_json_rows(conn, "SELECT * FROM income_streams WHERE sandbox_session_id IS NULL ORDER BY label",
                         {});
}

LoadResult<ListedRows> read_listed_scenario_streams(db::Connection& conn, int64_t scenario_id) {
  const std::array<db::Value, 1> params{scenario_id};
  return query_json_rows(
      conn,
      "SELECT * FROM income_streams WHERE scenario_id = ?1 AND sandbox_session_id IS NULL ORDER BY label",
      params);
}

LoadResult<ListedRows> read_listed_adjustments(db::Connection& conn, int64_t stream_id) {
  const std::array<db::Value, 1> params{stream_id};
  // There is no sandbox condition, so live and sandbox changes come mixed; sandbox_session_id is
  // selected to let the caller tell them apart. The id settles the order within one month.
  return query_json_rows(
      conn,
      "SELECT id, item_id AS income_stream_id, effective_month, value AS new_amount, label, "
      "sandbox_session_id, created_at FROM amount_changes WHERE item_type = 'income' AND "
      "kind = 'set' AND item_id = ?1 ORDER BY effective_month, id",
      params);
}

LoadResult<ListedRows> read_listed_scenarios(db::Connection& conn) {
  return query_json_rows(conn, "SELECT * FROM scenarios ORDER BY name", {});
}

LoadResult<ListedRows> read_listed_switches(db::Connection& conn, std::optional<int64_t> sandbox_id) {
  // Live rows need IS NULL, since in SQL "=" never matches NULL. With sandbox 4, the second query
  // returns the live switches and those of 4 in one order by month, and leaves out those of other
  // sandboxes.
  if (!sandbox_id) {
    return query_json_rows(
        conn, "SELECT * FROM scenario_switches WHERE sandbox_session_id IS NULL ORDER BY switch_month", {});
  }
  const std::array<db::Value, 1> params{*sandbox_id};
  return query_json_rows(conn,
                         "SELECT * FROM scenario_switches WHERE sandbox_session_id IS NULL OR "
                         "sandbox_session_id = ?1 ORDER BY switch_month",
                         params);
}

LoadResult<ListedRows> read_listed_sandboxes(db::Connection& conn) {
  return query_json_rows(conn,
                         "SELECT * FROM sandbox_sessions WHERE is_archived = 0 ORDER BY created_at DESC", {});
}

LoadResult<ListedRows> read_listed_sandbox_streams(db::Connection& conn, int64_t sandbox_id) {
  const std::array<db::Value, 1> params{sandbox_id};
  return query_json_rows(
      conn,
      "SELECT id, label, amount, frequency, start_month, end_month, deposit_account_id, "
      "sandbox_session_id, escalation_rate FROM income_streams WHERE sandbox_session_id = ?1",
      params);
}

LoadResult<ListedRows> read_listed_sandbox_bills(db::Connection& conn, int64_t sandbox_id) {
  const std::array<db::Value, 1> params{sandbox_id};
  // Unlike read_listed_bills, this does not look at is_active, so a sandbox's inactive bills are
  // returned too.
  return query_json_rows(conn,
                         "SELECT id, label, default_amount, frequency, start_month, end_month, "
                         "pay_from_account_id, category, sandbox_session_id FROM bills "
                         "WHERE sandbox_session_id = ?1",
                         params);
}

LoadResult<ListedRows> read_listed_sandbox_cutoffs(db::Connection& conn, int64_t sandbox_id) {
  const std::array<db::Value, 1> params{sandbox_id};
  // item_id holds stream ids and bill ids alike, so the item_type condition is what keeps a bill
  // with the same number out. The bill stops below rely on it in the same way.
  return query_json_rows(
      conn,
      "SELECT id, item_id AS income_stream_id, effective_month, sandbox_session_id FROM "
      "amount_changes WHERE item_type = 'income' AND kind = 'ends' AND sandbox_session_id = "
      "?1 ORDER BY effective_month",
      params);
}

LoadResult<ListedRows> read_listed_sandbox_bill_stops(db::Connection& conn, int64_t sandbox_id) {
  const std::array<db::Value, 1> params{sandbox_id};
  return query_json_rows(conn,
                         "SELECT id, item_id AS bill_id, effective_month, sandbox_session_id FROM "
                         "amount_changes WHERE item_type = 'bill' AND kind = 'ends' AND sandbox_session_id = "
                         "?1 ORDER BY effective_month",
                         params);
}

LoadResult<ListedRows> read_listed_milestones(db::Connection& conn) {
  return query_json_rows(conn, "SELECT * FROM milestones ORDER BY planned_month, label", {});
}

}  // namespace qm
