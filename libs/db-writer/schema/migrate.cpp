/*
 * Upgrades a database file to the supported schema version by running numbered steps in order
 * within one write transaction. run hands the step table to upgrade, which skips the steps the
 * file already has, applies the rest, writes the new version and commits. Later steps build on
 * earlier ones: step 2 assigns owners to the payment bills step 1 prepares, step 3 finds card
 * bills by that owner, step 5 copies the schedule with the sources step 3 set, and step 6 folds
 * the copied rows. Errors are passed up as results, and an early return leaves the transaction
 * uncommitted.
 */
#include "db-writer/schema/migrate.h"

#include <iterator>
#include <optional>
#include <set>
#include <vector>

#include "core/date.h"
#include "core/format.h"
#include "db-writer/accounts/ensure_payment_bill.h"
#include "db-writer/base/record_reader.h"
#include "db-writer/base/refusals.h"
#include "db-writer/base/write_transaction.h"
#include "db-writer/schema/one_month_folding.h"
#include "db-writer/schema/schema.h"
#include "db-writer/schema/schema_probe.h"

namespace qm::migrate {

namespace {

using Status = WriteResult<void>;

Status exec(db::Connection& conn, std::string_view sql, std::span<const db::Value> params = {}) {
  return done_or_sqlite(conn.execute(sql, params));
}

// Takes a text of several statements but no bound parameters, so values and names have to be
// formatted into the text beforehand.
Status exec_batch(db::Connection& conn, std::string_view sql) {
  return or_sqlite(conn.execute_batch(sql));
}

// Meant for SELECT EXISTS queries, which give one row of 0 or 1 even when nothing matches. An
// error from here therefore points to a failed query, not to a missing record.
WriteResult<bool> query_flag(db::Connection& conn, std::string_view sql,
                             std::span<const db::Value> params = {}) {
  auto value = or_sqlite(conn.query_int(sql, params));
  if (!value) return std::unexpected(value.error());
  return *value != 0;
}

// The first column of every row, read in full before the caller changes anything.
WriteResult<std::vector<int64_t>> collect_ids(db::Connection& conn, std::string_view sql) {
  auto stmt = or_sqlite(conn.prepare_cached(sql));
  if (!stmt) return std::unexpected(stmt.error());
  std::vector<int64_t> ids;
  while (true) {
    auto row = or_sqlite((*stmt)->step());
    if (!row) return std::unexpected(row.error());
    if (!*row) return ids;
    auto id = or_sqlite((*stmt)->required_int(0));
    if (!id) return std::unexpected(id.error());
    ids.push_back(*id);
  }
}

// One statement of a schema text, from its opening words to its closing semicolon.
WriteResult<std::string> schema_statement(std::string_view text, std::string_view opening) {
  // The first match of the opening words is taken and the text is cut at the next semicolon, so
  // the words must single out the statement and it must hold no inner semicolon. In "x; CREATE A;"
  // with the opening "CREATE A", start is 3 and end is 11, which gives the 9 characters "CREATE
  // A;". A missing opening is passed on as npos, so one test covers both failures.
  const size_t start = text.find(opening);
  const size_t end = start == std::string_view::npos ? start : text.find(';', start);
  if (end == std::string_view::npos) {
    return std::unexpected(WriteError::invalid(qm::format("the schema has no statement {}", opening)));
  }
  return std::string(text.substr(start, end + 1 - start));
}

// Step 1 (version 0 or lower): automatic payment bills become ordinary bills, and every card and every
// interest-only line of credit gets one live payment bill.
Status card_payment_bills(db::Connection& conn, const Clock& clock) {
  // Live automatic bills of cards that are not on autopay become ordinary ones. The prefix 'Auto:
  // ' has six characters and substr counts from 1, so 'Auto: Card' becomes 'Card'. This has to run
  // before the last statement of the step, which sets cc_is_autopay to 0 and would make the
  // autopay cards match here too.
  if (auto ok =
          exec(conn,
               "UPDATE bills SET is_auto_generated = 0, label = CASE WHEN label LIKE 'Auto: %' THEN "
               "substr(label, 7) ELSE label END WHERE is_auto_generated = 1 AND sandbox_session_id IS NULL "
               "AND auto_source_account_id IN (SELECT id FROM accounts WHERE type = 'credit_card' AND "
               "cc_is_autopay = 0)");
      !ok) {
    return ok;
  }
  // Lines of credit are found by the account the bill pays, not by its automatic source, and their
  // labels are left alone.
  if (auto ok =
          exec(conn,
               "UPDATE bills SET is_auto_generated = 0 WHERE is_auto_generated = 1 AND sandbox_session_id IS "
               "NULL AND pay_to_account_id IN (SELECT id FROM accounts WHERE type = 'line_of_credit')");
      !ok) {
    return ok;
  }
  auto accounts =
      collect_ids(conn,
                  "SELECT id FROM accounts WHERE type = 'credit_card' OR (type = 'line_of_credit' AND "
                  "loc_payment_type = 'interest_only')");
  if (!accounts) return std::unexpected(accounts.error());
  for (int64_t account : *accounts) {
    if (auto bill = ensure_payment_bill(conn, clock, account); !bill) return std::unexpected(bill.error());
  }
  // Autopay cards become cards in 'full' mode. It comes last because the first statement, and the
  // bills ensured in the loop, must see the autopay flag as the file had it.
  return exec(
      conn,
      "UPDATE accounts SET cc_payment_type = 'full', cc_is_autopay = 0 WHERE type = 'credit_card' AND "
      "cc_is_autopay = 1");
}

// Step 2 (version 1 or lower): one live bill that pays each card or line of credit becomes its own.
Status payment_bill_owners(db::Connection& conn) {
  // Lines of credit of every payment type are taken here, while step 1 ensured bills for the
  // interest-only ones alone.
  auto accounts =
      collect_ids(conn, "SELECT id FROM accounts WHERE type IN ('credit_card', 'line_of_credit')");
  if (!accounts) return std::unexpected(accounts.error());
  for (int64_t account : *accounts) {
    const db::Value params[] = {account};
    auto owned =
        query_flag(conn,
                   "SELECT EXISTS(SELECT 1 FROM bills WHERE pay_to_account_id = ?1 AND parent_account_id = "
                   "?1 AND sandbox_session_id IS NULL)",
                   params);
    if (!owned) return std::unexpected(owned.error());
    // An account that already owns a live payment bill keeps it, and no second bill is given to
    // it.
    if (*owned) continue;

    // The bill made for the account wins; among equals the lowest id.
    auto row =
        or_sqlite(query_first_row(conn,
                                  "SELECT id FROM bills WHERE pay_to_account_id = ?1 AND sandbox_session_id "
                                  "IS NULL ORDER BY CASE WHEN auto_source_account_id = ?1 THEN 0 ELSE 1 END, "
                                  "id LIMIT 1",
                                  params));
    if (!row) return std::unexpected(row.error());
    // An account that no live bill pays is left without one; this step assigns bills but does not
    // create them.
    if (!*row) continue;
    auto bill = or_sqlite((**row)->required_int(0));
    if (!bill) return std::unexpected(bill.error());
    const db::Value update[] = {account, *bill};
    if (auto ok = exec(conn, "UPDATE bills SET parent_account_id = ?1 WHERE id = ?2", update); !ok) return ok;
  }
  return {};
}

// The mode is empty when the card's cc_payment_type is NULL, and an empty mode compares unequal to
// "full" in schedule_sources.
struct CardBill {
  int64_t bill_id = 0;
  std::optional<std::string> mode;
};

// Each card's own live payment bill with the card's payment mode.
WriteResult<std::vector<CardBill>> card_bills(db::Connection& conn) {
  // The condition on parent_account_id relies on step 2, which sets that column; a live bill that
  // pays a card without belonging to it is left out.
  auto stmt = or_sqlite(conn.prepare_cached(
      "SELECT b.id, a.cc_payment_type FROM bills b JOIN accounts a ON a.id = b.pay_to_account_id WHERE "
      "b.sandbox_session_id IS NULL AND b.parent_account_id = a.id AND a.type = 'credit_card'"));
  if (!stmt) return std::unexpected(stmt.error());
  std::vector<CardBill> cards;
  while (true) {
    auto row = or_sqlite((*stmt)->step());
    if (!row) return std::unexpected(row.error());
    if (!*row) return cards;
    auto bill = or_sqlite((*stmt)->required_int(0));
    if (!bill) return std::unexpected(bill.error());
    auto mode = or_sqlite((*stmt)->optional_text(1));
    if (!mode) return std::unexpected(mode.error());
    cards.push_back({*bill, std::move(*mode)});
  }
}

// Whether the bill's latest live schedule row at or before the month is a strategy amount still in force.
WriteResult<bool> strategy_amount_in_force(db::Connection& conn, int64_t bill_id, const std::string& month) {
  // Months are compared and sorted as text, which follows the calendar for dates written like
  // 2026-03-01. With a prune row in January and a terminator in March, February finds the January
  // row and gives true, while April finds the March row and gives false.
  const db::Value params[] = {bill_id, month};
  auto row =
      or_sqlite(query_first_row(conn,
                                "SELECT is_terminator, source FROM bill_amount_schedule WHERE bill_id = ?1 "
                                "AND effective_month <= ?2 AND sandbox_session_id IS NULL ORDER BY "
                                "effective_month DESC LIMIT 1",
                                params));
  if (!row) return std::unexpected(row.error());
  // A bill with no live row up to this month has nothing in force.
  if (!*row) return false;
  const db::Statement& r = ***row;
  // The storage class is tested before the raw value is read, so a NULL or a value of another type
  // makes the answer false instead of raising an error.
  const bool not_terminator = r.column_type(0) == db::StorageClass::kInteger && r.raw_int(0) == 0;
  const bool prune = r.column_type(1) == db::StorageClass::kText && r.raw_text(1) == "prune";
  return not_terminator && prune;
}

// Step 3 (version 2 or lower): schedule sources, and a stop to strategy amounts of card payment bills that no
// applied strategy stands behind any more.
Status schedule_sources(db::Connection& conn, const Clock& clock) {
  // Sources are worked out from the labels first, because strategy_amount_in_force below
  // recognises a strategy amount by the source 'prune'.
  if (auto ok =
          exec(conn,
               "UPDATE bill_amount_schedule SET source = 'prune' WHERE label LIKE 'Prune: %' OR label LIKE "
               "'Cascade: %'");
      !ok) {
    return ok;
  }
  // Terminators with a label keep their source, so rows just marked 'prune' by their label are not
  // touched again.
  if (auto ok =
          exec(conn,
               "UPDATE bill_amount_schedule SET source = 'system' WHERE is_terminator = 1 AND label IS NULL "
               "AND source = 'user'");
      !ok) {
    return ok;
  }
  const std::string month = current_month_text(clock);
  auto has_strategy = query_flag(conn, "SELECT EXISTS(SELECT 1 FROM strategy_config)");
  if (!has_strategy) return std::unexpected(has_strategy.error());
  auto cards = card_bills(conn);
  if (!cards) return std::unexpected(cards.error());

  for (const CardBill& card : *cards) {
    // When a strategy is configured, cards in a mode other than "full" are skipped, since it may
    // still stand behind their amounts. With no strategy configured, cards in every mode are
    // checked.
    if (*has_strategy && card.mode != "full") continue;
    auto stale = strategy_amount_in_force(conn, card.bill_id, month);
    if (!stale) return std::unexpected(stale.error());
    if (!*stale) continue;
    const db::Value params[] = {card.bill_id, month};
    // The stop begins in the current month and leaves earlier months as they were: a prune amount
    // from March, upgraded in May, still holds for March and April. If the bill already has a live
    // row in the current month, the upsert turns that row into the stop. The WHERE in the conflict
    // target is needed to match a unique index that covers live rows alone.
    if (auto ok =
            exec(conn,
                 "INSERT INTO bill_amount_schedule (bill_id, effective_month, amount, label, is_terminator, "
                 "source) VALUES (?1, ?2, 0, NULL, 1, 'system') ON CONFLICT(bill_id, effective_month) WHERE "
                 "sandbox_session_id IS NULL DO UPDATE SET amount = 0, label = NULL, is_terminator = 1, "
                 "source = 'system'",
                 params);
        !ok) {
      return ok;
    }
  }
  return {};
}

// The stored CREATE text of a table: none when the table is missing or its text is NULL.
WriteResult<std::optional<std::string>> table_sql(db::Connection& conn, std::string_view table) {
  const db::Value params[] = {std::string(table)};
  auto row = or_sqlite(
      query_first_row(conn, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1", params));
  if (!row) return std::unexpected(row.error());
  if (!*row || (**row)->column_type(0) == db::StorageClass::kNull) return std::optional<std::string>();
  return std::optional<std::string>(std::string((**row)->raw_text(0)));
}

// Step 4 (version 3 or lower): event_completions is rebuilt when its CHECK list lacks 'one_time_transfer'.
Status event_completion_types(db::Connection& conn) {
  auto sql = table_sql(conn, "event_completions");
  if (!sql) return std::unexpected(sql.error());
  // The check is a plain text search in the stored CREATE statement. A missing table, or one that
  // already names the type, needs no rebuild.
  if (!*sql || (*sql)->find("one_time_transfer") != std::string::npos) return {};

  // The new table is the fresh schema's, so both kinds of file end with the same columns and constraints.
  auto table = schema_statement(schema::kFreshSchemaSql, "CREATE TABLE event_completions (");
  if (!table) return std::unexpected(table.error());
  auto by_month = schema_statement(schema::kFreshSchemaSql, "CREATE INDEX idx_event_completions_month ");
  if (!by_month) return std::unexpected(by_month.error());
  auto lookup = schema_statement(schema::kFreshSchemaSql, "CREATE INDEX idx_event_completions_lookup ");
  if (!lookup) return std::unexpected(lookup.error());
  // The extracted text starts with the opening words, so replacing from position 0 changes just
  // the table name. The temporary name lets the new table exist beside the old one during the
  // copy.
  table->replace(0, std::string_view("CREATE TABLE event_completions").size(),
                 "CREATE TABLE event_completions_v4");
  // The order matters: rows are copied with their ids before the old table is dropped, and the
  // drop frees the table name for the rename. The indexes come last because their text names
  // event_completions, and their own names are taken until the old table and its indexes are gone.
  return exec_batch(conn, qm::format(R"sql({}
INSERT INTO event_completions_v4 (id, event_type, event_id, month, completed_at)
  SELECT id, event_type, event_id, month, completed_at FROM event_completions;
DROP TABLE event_completions;
ALTER TABLE event_completions_v4 RENAME TO event_completions;
{}
{}
)sql",
                                     *table, *by_month, *lookup));
}

// The two copies into amount_changes; the placeholders take created_at_expr and sandbox_filter_sql. Rows go
// in id order, so a later row of the same slot overwrites an earlier one.
constexpr std::string_view kCopyIncomeAdjustments =
    "INSERT INTO amount_changes (item_type, item_id, effective_month, kind, value, source, label, "
    "sandbox_session_id, created_at) SELECT 'income', a.income_stream_id, a.effective_month, 'set', "
    "a.new_amount, 'user', a.label, a.sandbox_session_id, {} FROM income_adjustments a WHERE EXISTS (SELECT "
    "1 FROM income_streams s WHERE s.id = a.income_stream_id) AND {} ORDER BY a.id ON CONFLICT DO UPDATE SET "
    "value = excluded.value, label = COALESCE(excluded.label, amount_changes.label)";
// A terminator becomes a 'resume' row without a value, and other rows become 'set' rows with their
// amount. If row 10 sets 50 and row 12 ends the same bill's slot, the result is one 'resume' row
// with a NULL value. Unlike the income copy, the later row's label wins even when it is NULL. Rows
// whose bill no longer exists are not copied.
constexpr std::string_view kCopyBillSchedule =
    "INSERT INTO amount_changes (item_type, item_id, effective_month, kind, value, source, label, "
    "sandbox_session_id, created_at) SELECT 'bill', b.bill_id, b.effective_month, CASE WHEN b.is_terminator "
    "= 1 THEN 'resume' ELSE 'set' END, CASE WHEN b.is_terminator = 1 THEN NULL ELSE b.amount END, b.source, "
    "b.label, b.sandbox_session_id, {} FROM bill_amount_schedule b WHERE EXISTS (SELECT 1 FROM bills x WHERE "
    "x.id = b.bill_id) AND {} ORDER BY b.id ON CONFLICT DO UPDATE SET kind = excluded.kind, value = "
    "excluded.value, source = excluded.source, label = excluded.label";

// The text must hold its two placeholders in this order, the created_at expression and then the
// row filter, both written for the alias that the text gives the older table.
Status copy_older_changes(db::Connection& conn, std::string_view table, std::string_view alias, bool sessions,
                          std::string_view insert) {
  auto created = created_at_expr(conn, table, alias);
  if (!created) return std::unexpected(created.error());
  return exec_batch(conn, qm::format(insert, *created, sandbox_filter_sql(alias, sessions)));
}

// Step 5 (version 4 or lower): amount_changes with its delete triggers, filled from the two older tables.
Status amount_changes_table(db::Connection& conn) {
  if (auto ok = exec_batch(conn, schema::kAmountChangesSql); !ok) return ok;
  auto has_bills = table_exists(conn, "bills");
  if (!has_bills) return std::unexpected(has_bills.error());
  auto has_streams = table_exists(conn, "income_streams");
  if (!has_streams) return std::unexpected(has_streams.error());
  // SQLite refuses to create a trigger on a table that does not exist, so the triggers are
  // installed only when both item tables are there.
  if (*has_bills && *has_streams) {
    if (auto ok = exec_batch(conn, schema::kTriggersSql); !ok) return ok;
  }
  // Whether sandbox_sessions exists decides if sandbox rows can be copied; see sandbox_filter_sql.
  auto sessions = table_exists(conn, "sandbox_sessions");
  if (!sessions) return std::unexpected(sessions.error());

  auto has_adjustments = table_exists(conn, "income_adjustments");
  if (!has_adjustments) return std::unexpected(has_adjustments.error());
  // The copy looks up income_streams in its EXISTS test, so having the adjustments table alone is
  // not enough. The bill copy below needs both its tables for the same reason.
  if (*has_adjustments && *has_streams) {
    if (auto ok = copy_older_changes(conn, "income_adjustments", "a", *sessions, kCopyIncomeAdjustments);
        !ok) {
      return ok;
    }
  }
  auto has_schedule = table_exists(conn, "bill_amount_schedule");
  if (!has_schedule) return std::unexpected(has_schedule.error());
  if (*has_schedule && *has_bills) {
    if (auto ok = copy_older_changes(conn, "bill_amount_schedule", "b", *sessions, kCopyBillSchedule); !ok) {
      return ok;
    }
  }
  return {};
}

// Other texts fall back to kSet. In this file the argument comes from fold_rows, whose query
// admits four kinds, so the fallback stands for 'set'.
FoldKind fold_kind(std::string_view kind) {
  if (kind == "resume") return FoldKind::kResume;
  if (kind == "percent") return FoldKind::kPercent;
  if (kind == "ends") return FoldKind::kEnds;
  return FoldKind::kSet;
}

// The live lasting rows of bills, in walk order. 'percent' and 'ends' rows are read too: they change the
// amount in force, so a later row that would otherwise look like a repeat is not folded away.
WriteResult<std::vector<FoldRow>> fold_rows(db::Connection& conn) {
  // Sorting by item_id first keeps the rows of one bill together, which the loop in
  // fold_one_month_amounts depends on. The column numbers read below follow the order of this
  // SELECT list.
  auto stmt =
      or_sqlite(conn.prepare("SELECT id, item_id, effective_month, kind, value, source FROM amount_changes "
                             "WHERE item_type = 'bill' AND sandbox_session_id IS NULL AND one_month = 0 AND "
                             "kind IN ('set', 'resume', 'percent', 'ends') ORDER BY item_id, "
                             "effective_month, id"));
  if (!stmt) return std::unexpected(stmt.error());
  std::vector<FoldRow> rows;
  while (true) {
    auto row = or_sqlite(stmt->step());
    if (!row) return std::unexpected(row.error());
    if (!*row) return rows;
    auto id = or_sqlite(stmt->required_int(0));
    if (!id) return std::unexpected(id.error());
    auto bill = or_sqlite(stmt->required_int(1));
    if (!bill) return std::unexpected(bill.error());
    // The value is read as optional because 'resume' and 'ends' rows are stored without one.
    auto value = or_sqlite(stmt->optional_real(4));
    if (!value) return std::unexpected(value.error());
    rows.push_back({*id, *bill, std::string(stmt->raw_text(2)), fold_kind(stmt->raw_text(3)), *value,
                    std::string(stmt->raw_text(5))});
  }
}

// Step 6.4: the older two-row form of a one-month bill amount becomes one row with one_month = 1.
Status fold_one_month_amounts(db::Connection& conn) {
  auto rows = fold_rows(conn);
  if (!rows) return std::unexpected(rows.error());
  std::set<int64_t> escalating;
  for (size_t i = 0; i < rows->size(); ++i) {
    const int64_t bill = (*rows)[i].bill_id;
    // Rows of a bill are adjacent, so comparing with the previous row is enough to look up each
    // bill once. For bills 7, 7, 9 the query runs at positions 0 and 2.
    if (i > 0 && (*rows)[i - 1].bill_id == bill) continue;
    auto escalates = bill_escalates(conn, bill);
    if (!escalates) return std::unexpected(escalates.error());
    if (*escalates) escalating.insert(bill);
  }
  // The plan is made from rows read in full beforehand, so the updates and deletes here do not
  // disturb a running read. A step either marks a row as lasting one month or removes it.
  for (const FoldStep& step : plan_one_month_folding(*rows, escalating)) {
    const db::Value params[] = {step.id};
    const std::string_view sql = step.action == FoldAction::kMarkOneMonth
                                     ? "UPDATE amount_changes SET one_month = 1 WHERE id = ?1"
                                     : "DELETE FROM amount_changes WHERE id = ?1";
    if (auto ok = exec(conn, sql, params); !ok) return ok;
  }
  return {};
}

// Step 6 (version 5 or lower): raise months, indexes with one_month, sandbox stops as 'ends', folding.
Status one_month_changes(db::Connection& conn) {
  // Files may lack either table, and adding a column that is already there would fail, so both are
  // checked first. The table name is formatted in because SQL parameters cannot stand for
  // identifiers.
  for (std::string_view table : {"income_streams", "bills"}) {
    auto exists = table_exists(conn, table);
    if (!exists) return std::unexpected(exists.error());
    if (!*exists) continue;
    auto has_column = column_exists(conn, table, "raise_month");
    if (!has_column) return std::unexpected(has_column.error());
    if (*has_column) continue;
    if (auto ok = exec_batch(conn, qm::format("ALTER TABLE {} ADD COLUMN raise_month INTEGER NULL;", table));
        !ok) {
      return ok;
    }
  }
  auto has_changes = table_exists(conn, "amount_changes");
  if (!has_changes) return std::unexpected(has_changes.error());
  // Without amount_changes there are no indexes to rebuild and nothing to fold, so the step ends
  // after the raise months.
  if (!*has_changes) return {};

  // Older files have both indexes without one_month; a sandbox 'set' of 0 was the older way of stopping an
  // item.
  auto live = schema_statement(schema::kAmountChangesSql, "CREATE UNIQUE INDEX idx_ac_live ");
  if (!live) return std::unexpected(live.error());
  auto sandbox = schema_statement(schema::kAmountChangesSql, "CREATE UNIQUE INDEX idx_ac_sandbox");
  if (!sandbox) return std::unexpected(sandbox.error());
  // The old indexes are dropped first because the new ones reuse their names. The update then
  // rewrites sandbox rows alone: a live 'set' of 0 stays an amount of 0.
  if (auto ok = exec_batch(conn, qm::format(R"sql(DROP INDEX IF EXISTS idx_ac_live;
DROP INDEX IF EXISTS idx_ac_sandbox;
{}
{}
UPDATE amount_changes SET kind = 'ends', value = NULL
  WHERE sandbox_session_id IS NOT NULL AND kind = 'set' AND value = 0;
)sql",
                                            *live, *sandbox));
      !ok) {
    return ok;
  }
  // Folding comes last, so that rows are marked with one_month = 1 under the new indexes and not
  // the older ones.
  return fold_one_month_amounts(conn);
}

// Step n brings a file to version n; the next version's step goes at the end.
constexpr Step kSteps[] = {
    {1, card_payment_bills},
    {2, [](db::Connection& conn, const Clock&) { return payment_bill_owners(conn); }},
    {3, schedule_sources},
    {4, [](db::Connection& conn, const Clock&) { return event_completion_types(conn); }},
    {5, [](db::Connection& conn, const Clock&) { return amount_changes_table(conn); }},
    {6, [](db::Connection& conn, const Clock&) { return one_month_changes(conn); }},
};
// This compares the last entry alone. The order of the entries before it is not checked, and
// upgrade runs them as listed.
static_assert(std::size(kSteps) > 0 && kSteps[std::size(kSteps) - 1].version == kSupportedSchemaVersion,
              "a new schema version needs its step, and a new step its version");

}  // namespace

// The span refers to a constant array with static lifetime, so callers may keep it.
std::span<const Step> steps() {
  return kSteps;
}

Status run(db::Connection& conn, const Clock& clock) {
  return upgrade(conn, clock, steps(), kSupportedSchemaVersion);
}

// The chain and target version are parameters, so the same logic can run with a table other than
// kSteps. A file at version 3 with target 6 skips steps 1 to 3 and runs 4, 5 and 6.
Status upgrade(db::Connection& conn, const Clock& clock, std::span<const Step> chain, int64_t version) {
  auto found = schema_version(conn);
  if (!found) return std::unexpected(found.error());
  // A file at the target version or above it is left as it is, without a transaction being opened.
  if (*found >= version) return {};
  // The version is written in the same transaction as the data: a file is either as it was or upgraded.
  auto transaction = WriteTransaction::begin(conn);
  if (!transaction) return std::unexpected(transaction.error());
  for (const Step& step : chain) {
    // The version read at the start is used throughout; it is not read again between steps.
    if (*found >= step.version) continue;
    if (auto ok = step.apply(conn, clock); !ok) return ok;  // leaving the scope rolls back
  }
  if (auto ok = exec_batch(conn, qm::format("PRAGMA user_version = {}", version)); !ok) return ok;
  return transaction->commit();
}

WriteResult<std::string> created_at_expr(db::Connection& conn, std::string_view table,
                                         std::string_view alias) {
  const db::Value params[] = {std::string(table), std::string("created_at")};
  auto has = query_flag(conn, "SELECT EXISTS(SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2)", params);
  if (!has) return std::unexpected(has.error());
  if (*has) return qm::format("{}.created_at", alias);
  return std::string("date('now')");
}

// With a sessions table, live rows and rows of existing sessions pass, and rows of a deleted
// session are dropped. Without one, live rows alone pass. The outer parentheses are needed because
// the text is placed after an AND, which binds more tightly than the OR inside.
std::string sandbox_filter_sql(std::string_view alias, bool sessions_exist) {
  if (sessions_exist) {
    return qm::format(
        "({}.sandbox_session_id IS NULL OR EXISTS (SELECT 1 FROM sandbox_sessions x WHERE x.id = "
        "{}.sandbox_session_id))",
        alias, alias);
  }
  return qm::format("{}.sandbox_session_id IS NULL", alias);
}

// A bill escalates when its rate is neither NULL nor 0, so a negative rate counts too. A missing
// column or a missing bill answers false. The column is probed first because a query naming an
// unknown column would fail.
WriteResult<bool> bill_escalates(db::Connection& conn, int64_t bill_id) {
  const db::Value probe[] = {std::string("bills"), std::string("escalation_rate")};
  auto has = query_flag(conn, "SELECT EXISTS(SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2)", probe);
  if (!has) return std::unexpected(has.error());
  if (!*has) return false;
  const db::Value params[] = {bill_id};
  auto row = or_sqlite(
      query_first_row(conn, "SELECT COALESCE(escalation_rate, 0) != 0 FROM bills WHERE id = ?1", params));
  if (!row) return std::unexpected(row.error());
  if (!*row) return false;
  // The comparison in the query gives 0 or 1, with COALESCE ruling out NULL, so the raw read needs
  // no type check.
  return (**row)->raw_int(0) != 0;
}

}  // namespace qm::migrate
