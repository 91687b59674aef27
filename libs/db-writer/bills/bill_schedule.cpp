/*
 * Stores and reads the dated changes of a bill's amount, where the latest permanent 'set' or
 * 'resume' at or before a month is the one in force. The two user entry points normalize the
 * month, then upsert, find the row's id and read the record back in one transaction. The other
 * functions open no transaction and bind the month as given; months are compared as text, so
 * callers must pass the form normalize_month gives. The two removals that work from a month on
 * delete first, then look at what is still in force and end it with a 'resume' where needed.
 */
#include "db-writer/bills/bill_schedule.h"

#include <array>
#include <vector>

#include "core/date.h"
#include "db-writer/base/refusals.h"
#include "db-writer/base/write_transaction.h"

namespace qm {

namespace {

// The column item_id is answered under the key bill_id, and a 'resume' answers a NULL amount
// whatever its value column holds.
constexpr std::array<RecordField, 7> kScheduleEntryFields{{
    {"id", FieldType::kInteger},
    {"bill_id", FieldType::kInteger, false, "item_id"},
    {"effective_month", FieldType::kText},
    {"amount", FieldType::kNumber, true, "CASE WHEN kind = 'resume' THEN NULL ELSE value END"},
    {"label", FieldType::kText, true},
    {"created_at", FieldType::kText},
    {"one_month", FieldType::kInteger},
}};

// The user's entry at (month, one_month) in a transaction of its own, answered as its record.
WriteResult<RecordObject> write_user_entry(db::Connection& conn, int64_t bill_id, std::string_view month,
                                           std::optional<double> amount,
                                           const std::optional<std::string>& label, bool one_month) {
  // Normalized before the transaction opens, so a bad month is refused without touching the
  // database.
  auto month_text = normalize_month(month);
  if (!month_text) return std::unexpected(month_text.error());
  return in_write_transaction(conn, [&](db::Connection& c) -> WriteResult<RecordObject> {
    if (auto ok =
            upsert_bill_change(c, bill_id, AmountChangeSource::kUser, *month_text, amount, label, one_month);
        !ok) {
      return std::unexpected(ok.error());
    }
    // The id is looked up by key because the upsert may have updated a standing row, and SQLite's
    // last insert rowid does not report that case.
    auto id = find_bill_change_id(c, bill_id, *month_text, one_month);
    if (!id) return std::unexpected(id.error());
    return get_bill_schedule_entry(c, *id);
  });
}

// Ends a 'set' still in force at the month, when `ends` says it should, with a 'system' 'resume' there.
template <typename Ends>
WriteResult<void> resume_if_set_in_force(db::Connection& conn, int64_t bill_id, std::string_view month,
                                         Ends ends) {
  // Callers delete their rows before this call; otherwise a row about to go could still count as
  // the one in force.
  auto state = bill_schedule_state(conn, bill_id, month);
  if (!state) return std::unexpected(state.error());
  // With nothing in force, or a 'resume' already there, nothing is left to end. The predicate is
  // therefore asked only about a 'set'.
  if (!*state || (*state)->is_resume || !ends(**state)) return {};
  // This cannot overwrite a 'set' or 'resume' that should stay at the month: such a row would
  // itself be the state just read. For a 'set' made in March and ended in June, the March row is
  // kept and a 'resume' is written at June.
  return upsert_bill_change(conn, bill_id, AmountChangeSource::kSystem, month, std::nullopt, std::nullopt,
                            false);
}

}  // namespace

// These texts are stored in the source column and matched again by remove_prune_changes_from, so
// changing one would cut existing rows off from that match. The final return covers a value
// outside the enumerators.
std::string_view amount_change_source_text(AmountChangeSource source) {
  switch (source) {
    case AmountChangeSource::kUser:
      return "user";
    case AmountChangeSource::kPrune:
      return "prune";
    case AmountChangeSource::kStatement:
      return "statement";
    case AmountChangeSource::kSystem:
      return "system";
  }
  return "user";
}

WriteResult<void> upsert_bill_change(db::Connection& conn, int64_t bill_id, AmountChangeSource source,
                                     std::string_view month, std::optional<double> value,
                                     const std::optional<std::string>& label, bool one_month) {
  // The presence of the value, not its size, decides the kind: 0.0 is written as a 'set' of zero,
  // and an absent value as a 'resume' with a NULL value.
  const std::array<db::Value, 7> params{
      bill_id,
      std::string(month),
      std::string(value ? "set" : "resume"),
      nullable(value),
      nullable(label),
      std::string(amount_change_source_text(source)),
      int64_t{one_month ? 1 : 0},
  };
  // The conflict target names the live index's WHERE clause so that sandbox rows never collide.
  return done_or_sqlite(conn.execute(
      "INSERT INTO amount_changes (item_type, item_id, effective_month, kind, value, label, source, "
      "one_month) VALUES ('bill', ?1, ?2, ?3, ?4, ?5, ?6, ?7) ON CONFLICT(item_type, item_id, "
      "effective_month, one_month) WHERE sandbox_session_id IS NULL DO UPDATE SET kind = "
      "excluded.kind, value = excluded.value, label = excluded.label, source = excluded.source",
      params));
}

WriteResult<int64_t> find_bill_change_id(db::Connection& conn, int64_t bill_id, std::string_view month,
                                         bool one_month) {
  const std::array<db::Value, 3> params{bill_id, std::string(month), int64_t{one_month ? 1 : 0}};
  return or_sqlite(conn.query_int(
      "SELECT id FROM amount_changes WHERE item_type = 'bill' AND item_id = ?1 AND effective_month = ?2 AND "
      "sandbox_session_id IS NULL AND one_month = ?3",
      params));
}

WriteResult<RecordObject> get_bill_schedule_entry(db::Connection& conn, int64_t change_id) {
  const std::array<db::Value, 1> params{change_id};
  // The item_type condition keeps the id of another item's change from being answered as a bill
  // entry.
  auto record = query_record(conn, kScheduleEntryFields,
                             "FROM amount_changes WHERE id = ?1 AND item_type = 'bill'", params);
  if (!record) return std::unexpected(not_found("bill schedule entry", change_id));
  return std::move(*record);
}

WriteResult<RecordObject> add_bill_schedule_entry(db::Connection& conn, const NewBillScheduleEntry& entry) {
  // A 'resume' is written without a label, whatever the request carries.
  const std::optional<std::string> label = entry.amount ? entry.label : std::nullopt;
  return write_user_entry(conn, entry.bill_id, entry.effective_month, entry.amount, label, false);
}

WriteResult<RecordObject> set_one_month_amount(db::Connection& conn, const OneMonthAmount& amount) {
  // The one_month flag is part of the key, so a permanent entry at the same month stays as it is
  // beside this one.
  return write_user_entry(conn, amount.bill_id, amount.month, amount.amount, amount.label, true);
}

WriteResult<std::optional<BillScheduleState>> bill_schedule_state(db::Connection& conn, int64_t bill_id,
                                                                  std::string_view month) {
  const std::array<db::Value, 2> params{bill_id, std::string(month)};
  // The live index allows one permanent row per month, so the newest month gives a single answer.
  // With a 'set' of 50 in January and a 'resume' in April, March answers the 'set' of 50, and
  // April or later answers the 'resume'.
  auto row = query_first_row(
      conn,
      "SELECT kind = 'resume', source, value FROM amount_changes WHERE item_type = 'bill' AND item_id = ?1 "
      "AND "
      "effective_month <= ?2 AND sandbox_session_id IS NULL AND one_month = 0 AND kind IN ('set', 'resume') "
      "ORDER BY effective_month DESC LIMIT 1",
      params);
  if (!row) return std::unexpected(sqlite_error(row.error()));
  if (!*row) return std::optional<BillScheduleState>();
  // The dereferences go through the result, the optional and the row handle; the reference is
  // usable only while row lives.
  db::Statement& stmt = ***row;

  auto is_resume = stmt.required_int(0);
  if (!is_resume) return std::unexpected(sqlite_error(is_resume.error()));
  auto source = stmt.text(1);
  if (!source) return std::unexpected(sqlite_error(source.error()));
  BillScheduleState state{*is_resume != 0, std::move(*source), std::nullopt};
  if (!state.is_resume) {
    // A 'set' whose stored value is NULL is answered with an absent value instead of an error.
    auto value = stmt.optional_real(2);
    if (!value) return std::unexpected(sqlite_error(value.error()));
    state.value = *value;
  }
  return std::optional<BillScheduleState>(std::move(state));
}

WriteResult<void> clear_bill_schedule_from(db::Connection& conn, int64_t bill_id, std::string_view month) {
  const std::array<db::Value, 2> params{bill_id, std::string(month)};
  // There is no condition on kind, source or one_month, so one-month rows from the month on go
  // too. The delete and the 'resume' that may follow are separate statements, atomic only inside a
  // transaction of the caller.
  auto deleted = done_or_sqlite(conn.execute(
      "DELETE FROM amount_changes WHERE item_type = 'bill' AND item_id = ?1 AND effective_month >= ?2 AND "
      "sandbox_session_id IS NULL",
      params));
  if (!deleted) return deleted;
  return resume_if_set_in_force(conn, bill_id, month, [](const BillScheduleState&) { return true; });
}

WriteResult<void> remove_prune_changes_from(db::Connection& conn, std::string_view month) {
  const std::string prune(amount_change_source_text(AmountChangeSource::kPrune));
  // Every id is collected before the first deletion changes what the query would return.
  std::vector<int64_t> bill_ids;
  {
    // The query has no month condition on purpose: a bill whose 'prune' rows all lie before the
    // month has nothing to delete, yet its last 'set' may still be in force and need ending. The
    // statement handle leaves scope before the first deletion.
    auto stmt = conn.prepare_cached(
        "SELECT DISTINCT item_id FROM amount_changes WHERE item_type = 'bill' AND source = ?1 AND "
        "sandbox_session_id IS NULL");
    if (!stmt) return std::unexpected(sqlite_error(stmt.error()));
    const std::array<db::Value, 1> params{prune};
    if (auto bound = (*stmt)->bind_all(params); !bound) return std::unexpected(sqlite_error(bound.error()));
    while (true) {
      auto row = (*stmt)->step();
      if (!row) return std::unexpected(sqlite_error(row.error()));
      if (!*row) break;
      auto id = (*stmt)->required_int(0);
      if (!id) return std::unexpected(sqlite_error(id.error()));
      bill_ids.push_back(*id);
    }
  }
  for (int64_t bill_id : bill_ids) {
    // With 'prune' sets in February and May and a removal from April, the May row is deleted, the
    // February one is found in force and a 'resume' is written at April.
    const std::array<db::Value, 3> params{bill_id, prune, std::string(month)};
    auto deleted = done_or_sqlite(conn.execute(
        "DELETE FROM amount_changes WHERE item_type = 'bill' AND item_id = ?1 AND source = ?2 AND "
        "effective_month >= ?3 AND sandbox_session_id IS NULL",
        params));
    if (!deleted) return deleted;
    // Only the strategy's own amount is ended; a 'set' of another source in force is left to act.
    auto ended = resume_if_set_in_force(
        conn, bill_id, month, [&](const BillScheduleState& state) { return state.source == prune; });
    if (!ended) return ended;
  }
  return {};
}

WriteResult<void> delete_one_month_change(db::Connection& conn, int64_t bill_id, std::string_view month) {
  const std::array<db::Value, 2> params{bill_id, std::string(month)};
  return done_or_sqlite(
      conn.execute("DELETE FROM amount_changes WHERE item_type = 'bill' AND item_id = ?1 AND "
                   "effective_month = ?2 AND sandbox_session_id IS NULL AND one_month = 1",
                   params));
}

WriteResult<bool> bill_change_exists(db::Connection& conn, int64_t bill_id, std::string_view month) {
  const std::array<db::Value, 2> params{bill_id, std::string(month)};
  // SELECT EXISTS yields one row holding 0 or 1, so an absent change is a plain 0 and not a
  // no-rows error.
  auto exists = conn.query_int(
      "SELECT EXISTS(SELECT 1 FROM amount_changes WHERE item_type = 'bill' AND "
      "item_id = ?1 AND effective_month = ?2 AND sandbox_session_id IS NULL AND "
      "one_month = 0)",
      params);
  if (!exists) return std::unexpected(sqlite_error(exists.error()));
  return *exists != 0;
}

WriteResult<std::optional<double>> scheduled_bill_amount(db::Connection& conn, int64_t bill_id,
                                                         std::string_view month) {
  const std::array<db::Value, 2> params{bill_id, std::string(month)};
  // Sorting one_month downwards puts 1 before 0: with a permanent 80 and a one-month 95 at the
  // same month, 95 is answered. A 'resume' at the month is filtered out and gives no amount.
  auto row = query_first_row(conn,
                             "SELECT value FROM amount_changes WHERE item_type = 'bill' AND item_id = ?1 AND "
                             "effective_month = ?2 AND "
                             "sandbox_session_id IS NULL AND kind = 'set' ORDER BY one_month DESC LIMIT 1",
                             params);
  if (!row) return std::unexpected(sqlite_error(row.error()));
  if (!*row) return std::optional<double>();
  // A NULL value fails the read rather than reading as no amount.
  auto value = (**row)->required_real(0);
  if (!value) return std::unexpected(sqlite_error(value.error()));
  return std::optional<double>(*value);
}

}  // namespace qm
