/*
 * Brings a database file of an older user_version up to the supported schema. run reads the
 * version, opens one transaction and hands over to run_steps, which does the steps the file still
 * lacks in ascending order, then writes the new version number and commits; a failure on the way
 * rolls all of it back. The order matters because steps feed each other: step 2 gives payment
 * bills the owner that step 3 joins on, step 5 copies the sources set by step 3 into
 * amount_changes, and step 6 folds the rows found there. Small helpers turn database errors into
 * WriteError, so that each step can stop at its first failure.
 */
#include "db-writer/migrate.h"

#include <optional>
#include <set>
#include <vector>

#include "core/date.h"
#include "core/format.h"
#include "db-writer/ensure_payment_bill.h"
#include "db-writer/one_month_folding.h"
#include "db-writer/schema.h"
#include "db-writer/schema_probe.h"
#include "db-writer/sqlite_error.h"

namespace qm::migrate {

namespace {

using Status = std::expected<void, WriteError>;

// Drops the connection's result and keeps only success or the translated error, which lets the
// steps chain statements as "if (auto ok = ...; !ok) return ok".
Status exec(db::Connection& conn, std::string_view sql, std::span<const db::Value> params = {}) {
  auto done = conn.execute(sql, params);
  if (!done) return std::unexpected(sqlite_error(done.error()));
  return {};
}

Status exec_batch(db::Connection& conn, std::string_view sql) {
  auto done = conn.execute_batch(sql);
  if (!done) return std::unexpected(sqlite_error(done.error()));
  return {};
}

// Expects a query that yields one integer, such as SELECT EXISTS(...), which answers 0 or 1 even
// when nothing matches.
std::expected<bool, WriteError> query_flag(db::Connection& conn, std::string_view sql,
                                           std::span<const db::Value> params = {}) {
  auto value = conn.query_int(sql, params);
  if (!value) return std::unexpected(sqlite_error(value.error()));
  return *value != 0;
}

// The first column of every row, read in full before the caller changes anything.
std::expected<std::vector<int64_t>, WriteError> collect_ids(db::Connection& conn, std::string_view sql) {
  auto stmt = conn.prepare_cached(sql);
  if (!stmt) return std::unexpected(sqlite_error(stmt.error()));
  std::vector<int64_t> ids;
  while (true) {
    auto row = (*stmt)->step();
    if (!row) return std::unexpected(sqlite_error(row.error()));
    if (!*row) return ids;
    auto id = (*stmt)->required_int(0);
    if (!id) return std::unexpected(sqlite_error(id.error()));
    ids.push_back(*id);
  }
}

// Step 1 (version 0 or lower): automatic payment bills become ordinary bills, and every card and every
// interest-only line of credit gets one live payment bill.
Status card_payment_bills(db::Connection& conn, const Clock& clock) {
  // The prefix "Auto: " is six characters long, so the label is kept from the seventh on: 'Auto:
  // Main card' becomes 'Main card'. Labels without the prefix stay as they are. Bills of autopay
  // cards aren't touched here.
  if (auto ok =
          exec(conn,
               "UPDATE bills SET is_auto_generated = 0, label = CASE WHEN label LIKE 'Auto: %' THEN "
               "substr(label, 7) ELSE label END WHERE is_auto_generated = 1 AND sandbox_session_id IS NULL "
               "AND auto_source_account_id IN (SELECT id FROM accounts WHERE type = 'credit_card' AND "
               "cc_is_autopay = 0)");
      !ok) {
    return ok;
  }
  // Credit line bills are found by the account they pay, not by auto_source_account_id, and keep
  // their labels.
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
  // Must come after the first update of this step, which picks its cards by cc_is_autopay = 0.
  // With the flag cleared earlier, the bills of autopay cards would be converted and relabelled
  // there too.
  return exec(
      conn,
      "UPDATE accounts SET cc_payment_type = 'full', cc_is_autopay = 0 WHERE type = 'credit_card' AND "
      "cc_is_autopay = 1");
}

// Step 2 (version 1 or lower): one live bill that pays each card or line of credit becomes its own.
Status payment_bill_owners(db::Connection& conn) {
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
    // An account that already owns a live bill paying it is left alone, so this step changes
    // nothing where ownership is already set.
    if (*owned) continue;

    // The bill made for the account wins; among equals the lowest id.
    auto stmt = conn.prepare_cached(
        "SELECT id FROM bills WHERE pay_to_account_id = ?1 AND sandbox_session_id IS NULL ORDER BY CASE WHEN "
        "auto_source_account_id = ?1 THEN 0 ELSE 1 END, id LIMIT 1");
    if (!stmt) return std::unexpected(sqlite_error(stmt.error()));
    if (auto bound = (*stmt)->bind_all(params); !bound) return std::unexpected(sqlite_error(bound.error()));
    // At most one row comes back. If bills 4 and 9 both pay account 2 and only 9 has
    // auto_source_account_id 2, the CASE sorts 9 first; if both have it or neither does, 4 is
    // taken.
    auto row = (*stmt)->step();
    if (!row) return std::unexpected(sqlite_error(row.error()));
    // No live bill pays this account. That is no error: the account simply stays without one of
    // its own.
    if (!*row) continue;
    auto bill = (*stmt)->required_int(0);
    if (!bill) return std::unexpected(sqlite_error(bill.error()));
    const db::Value update[] = {account, *bill};
    if (auto ok = exec(conn, "UPDATE bills SET parent_account_id = ?1 WHERE id = ?2", update); !ok) return ok;
  }
  return {};
}

// A live bill owned by the credit card it pays, with that card's cc_payment_type. An absent mode
// stands for a NULL in the column and counts as different from "full".
struct CardBill {
  int64_t bill_id = 0;
  std::optional<std::string> mode;
};

// Whether the bill's latest live schedule row at or before the month is a strategy amount still in force.
std::expected<bool, WriteError> strategy_amount_in_force(db::Connection& conn, int64_t bill_id,
                                                         const std::string& month) {
  // Months are compared as text, which gives calendar order as long as the stored month and the
  // parameter have the same year-first form.
  auto stmt = conn.prepare_cached(
      "SELECT is_terminator, source FROM bill_amount_schedule WHERE bill_id = ?1 AND effective_month <= ?2 "
      "AND "
      "sandbox_session_id IS NULL ORDER BY effective_month DESC LIMIT 1");
  if (!stmt) return std::unexpected(sqlite_error(stmt.error()));
  const db::Value params[] = {bill_id, month};
  if (auto bound = (*stmt)->bind_all(params); !bound) return std::unexpected(sqlite_error(bound.error()));
  auto row = (*stmt)->step();
  if (!row) return std::unexpected(sqlite_error(row.error()));
  // Nothing is scheduled up to this month, so there is no strategy amount to stop. Rows of later
  // months don't count.
  if (!*row) return false;
  // The storage class is tested before the raw value is read, so a NULL or text is_terminator,
  // like a NULL source below, makes the answer false instead of raising an error.
  const bool not_terminator =
      (*stmt)->column_type(0) == db::StorageClass::kInteger && (*stmt)->raw_int(0) == 0;
  const bool prune = (*stmt)->column_type(1) == db::StorageClass::kText && (*stmt)->raw_text(1) == "prune";
  return not_terminator && prune;
}

// Step 3 (version 2 or lower): schedule sources, and a stop to strategy amounts of card payment bills that no
// applied strategy stands behind any more.
Status schedule_sources(db::Connection& conn, const Clock& clock) {
  // Has to run before the loop at the end of this step: strategy_amount_in_force recognizes a
  // strategy amount by source = 'prune' alone and doesn't look at labels.
  if (auto ok =
          exec(conn,
               "UPDATE bill_amount_schedule SET source = 'prune' WHERE label LIKE 'Prune: %' OR label LIKE "
               "'Cascade: %'");
      !ok) {
    return ok;
  }
  // Only stops without a label that still say 'user' are changed; a stop with a label of its own
  // keeps its source, as does one just marked 'prune'.
  if (auto ok =
          exec(conn,
               "UPDATE bill_amount_schedule SET source = 'system' WHERE is_terminator = 1 AND label IS NULL "
               "AND source = 'user'");
      !ok) {
    return ok;
  }
  const std::string month = current_month_text(clock);
  // One flag for the whole database: a single row in strategy_config, whatever it holds, counts as
  // an applied strategy.
  auto has_strategy = query_flag(conn, "SELECT EXISTS(SELECT 1 FROM strategy_config)");
  if (!has_strategy) return std::unexpected(has_strategy.error());

  // Filled to the end before the loop below writes, so the card query is no longer stepping when
  // the schedule changes.
  std::vector<CardBill> cards;
  {
    auto stmt = conn.prepare_cached(
        "SELECT b.id, a.cc_payment_type FROM bills b JOIN accounts a ON a.id = b.pay_to_account_id WHERE "
        "b.sandbox_session_id IS NULL AND b.parent_account_id = a.id AND a.type = 'credit_card'");
    if (!stmt) return std::unexpected(sqlite_error(stmt.error()));
    while (true) {
      auto row = (*stmt)->step();
      if (!row) return std::unexpected(sqlite_error(row.error()));
      if (!*row) break;
      auto bill = (*stmt)->required_int(0);
      if (!bill) return std::unexpected(sqlite_error(bill.error()));
      auto mode = (*stmt)->optional_text(1);
      if (!mode) return std::unexpected(sqlite_error(mode.error()));
      cards.push_back({*bill, std::move(*mode)});
    }
  }

  for (const CardBill& card : cards) {
    // With a strategy present only cards in "full" mode are looked at, and a card with a NULL mode
    // is skipped like the other modes. Without a strategy every card is looked at.
    if (*has_strategy && card.mode != "full") continue;
    auto stale = strategy_amount_in_force(conn, card.bill_id, month);
    if (!stale) return std::unexpected(stale.error());
    if (!*stale) continue;
    const db::Value params[] = {card.bill_id, month};
    // The stop goes into the current month, so earlier months keep their amounts. With a strategy
    // amount from January and March as the current month, January and February stay and a stop is
    // added in March. If the strategy amount itself starts in March, the insert conflicts and that
    // row is turned into the stop. The WHERE after the conflict columns is needed to match the
    // unique index over live rows only.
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
std::expected<std::optional<std::string>, WriteError> table_sql(db::Connection& conn,
                                                                std::string_view table) {
  auto stmt = conn.prepare_cached("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1");
  if (!stmt) return std::unexpected(sqlite_error(stmt.error()));
  const db::Value params[] = {std::string(table)};
  if (auto bound = (*stmt)->bind_all(params); !bound) return std::unexpected(sqlite_error(bound.error()));
  auto row = (*stmt)->step();
  if (!row) return std::unexpected(sqlite_error(row.error()));
  if (!*row || (*stmt)->column_type(0) == db::StorageClass::kNull) return std::optional<std::string>();
  return std::optional<std::string>(std::string((*stmt)->raw_text(0)));
}

// Step 4 (version 3 or lower): event_completions is rebuilt when its CHECK list lacks 'one_time_transfer'.
Status event_completion_types(db::Connection& conn) {
  auto sql = table_sql(conn, "event_completions");
  if (!sql) return std::unexpected(sql.error());
  // A missing table is left missing. Otherwise the stored CREATE text is searched for the newer
  // type, so a table that already allows it isn't rebuilt.
  if (!*sql || (*sql)->find("one_time_transfer") != std::string::npos) return {};

  // SQLite can't change a CHECK in place, so the rows are copied, ids included, into a new table
  // that then takes over the old name. Dropping the old table drops its indexes too, which is why
  // they are created again, and only after the DROP, when their names are free.
  return exec_batch(conn, R"sql(
CREATE TABLE event_completions_v4 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  event_type TEXT NOT NULL CHECK (event_type IN ('bill', 'income', 'one_time_income', 'one_time_expense', 'one_time_transfer')),
  event_id INTEGER NOT NULL,
  month TEXT NOT NULL,
  completed_at TEXT NOT NULL DEFAULT (datetime('now')),
  UNIQUE (event_type, event_id, month)
);
INSERT INTO event_completions_v4 (id, event_type, event_id, month, completed_at)
  SELECT id, event_type, event_id, month, completed_at FROM event_completions;
DROP TABLE event_completions;
ALTER TABLE event_completions_v4 RENAME TO event_completions;
CREATE INDEX idx_event_completions_month ON event_completions (month);
CREATE INDEX idx_event_completions_lookup ON event_completions (event_type, event_id, month);
)sql");
}

// Step 5 (version 4 or lower): amount_changes with its delete triggers, filled from the two older tables.
Status amount_changes_table(db::Connection& conn) {
  if (auto ok = exec_batch(conn, schema::kAmountChangesSql); !ok) return ok;
  auto has_bills = table_exists(conn, "bills");
  if (!has_bills) return std::unexpected(has_bills.error());
  auto has_streams = table_exists(conn, "income_streams");
  if (!has_streams) return std::unexpected(has_streams.error());
  // The triggers come as one script, so it runs only when both item tables exist; SQLite refuses
  // to create a trigger on a missing table, and that would fail the whole migration.
  if (*has_bills && *has_streams) {
    if (auto ok = exec_batch(conn, schema::kTriggersSql); !ok) return ok;
  }
  // Picks the form of the row filter in both copies below: without a sandbox_sessions table only
  // live rows are carried over.
  auto sessions = table_exists(conn, "sandbox_sessions");
  if (!sessions) return std::unexpected(sessions.error());

  auto has_adjustments = table_exists(conn, "income_adjustments");
  if (!has_adjustments) return std::unexpected(has_adjustments.error());
  if (*has_adjustments && *has_streams) {
    auto created = created_at_expr(conn, "income_adjustments", "a");
    if (!created) return std::unexpected(created.error());
    // Adjustments whose stream is gone are left out. Rows go in by id, so on a conflict the later
    // value wins, while its label replaces the earlier one only if it has one: id 3 with 100 and
    // 'Bonus', then id 7 with 120 and no label, leave 120 and 'Bonus'. created_at stays that of
    // the first row.
    const std::string sql = qm::format(
        "INSERT INTO amount_changes (item_type, item_id, effective_month, kind, value, source, label, "
        "sandbox_session_id, created_at) SELECT 'income', a.income_stream_id, a.effective_month, 'set', "
        "a.new_amount, 'user', a.label, a.sandbox_session_id, {} FROM income_adjustments a WHERE EXISTS "
        "(SELECT 1 "
        "FROM income_streams s WHERE s.id = a.income_stream_id) AND {} ORDER BY a.id ON CONFLICT DO UPDATE "
        "SET "
        "value = excluded.value, label = COALESCE(excluded.label, amount_changes.label)",
        *created, sandbox_filter_sql("a", *sessions));
    if (auto ok = exec_batch(conn, sql); !ok) return ok;
  }

  auto has_schedule = table_exists(conn, "bill_amount_schedule");
  if (!has_schedule) return std::unexpected(has_schedule.error());
  if (*has_schedule && *has_bills) {
    auto created = created_at_expr(conn, "bill_amount_schedule", "b");
    if (!created) return std::unexpected(created.error());
    // A terminator becomes 'resume' with a NULL value, whatever amount it carried: amount 0 with
    // is_terminator 1 is not copied as a 'set' of 0. On a conflict the later row replaces kind,
    // value, source and label, and unlike for income above a missing label clears the earlier one.
    const std::string sql = qm::format(
        "INSERT INTO amount_changes (item_type, item_id, effective_month, kind, value, source, label, "
        "sandbox_session_id, created_at) SELECT 'bill', b.bill_id, b.effective_month, CASE WHEN "
        "b.is_terminator = "
        "1 THEN 'resume' ELSE 'set' END, CASE WHEN b.is_terminator = 1 THEN NULL ELSE b.amount END, "
        "b.source, "
        "b.label, b.sandbox_session_id, {} FROM bill_amount_schedule b WHERE EXISTS (SELECT 1 FROM bills x "
        "WHERE "
        "x.id = b.bill_id) AND {} ORDER BY b.id ON CONFLICT DO UPDATE SET kind = excluded.kind, value = "
        "excluded.value, source = excluded.source, label = excluded.label",
        *created, sandbox_filter_sql("b", *sessions));
    if (auto ok = exec_batch(conn, sql); !ok) return ok;
  }
  return {};
}

// Anything not named here falls through to kSet. The query in fold_rows lets only four kinds pass,
// so in practice that is 'set'.
FoldKind fold_kind(std::string_view kind) {
  if (kind == "resume") return FoldKind::kResume;
  if (kind == "percent") return FoldKind::kPercent;
  if (kind == "ends") return FoldKind::kEnds;
  return FoldKind::kSet;
}

// The live lasting rows of bills, in walk order. 'percent' and 'ends' rows are read too: they change the
// amount in force, so a later row that would otherwise look like a repeat is not folded away.
std::expected<std::vector<FoldRow>, WriteError> fold_rows(db::Connection& conn) {
  // plan_one_month_folding compares each row with its direct neighbours, so the order is part of
  // the contract: grouped by bill, then by month. In another order it would miss pairs and forget
  // the amount in force halfway through a bill.
  auto stmt = conn.prepare(
      "SELECT id, item_id, effective_month, kind, value, source FROM amount_changes WHERE item_type = 'bill' "
      "AND "
      "sandbox_session_id IS NULL AND one_month = 0 AND kind IN ('set', 'resume', 'percent', 'ends') ORDER "
      "BY "
      "item_id, effective_month, id");
  if (!stmt) return std::unexpected(sqlite_error(stmt.error()));
  std::vector<FoldRow> rows;
  while (true) {
    auto row = stmt->step();
    if (!row) return std::unexpected(sqlite_error(row.error()));
    if (!*row) return rows;
    FoldRow r;
    auto id = stmt->required_int(0);
    if (!id) return std::unexpected(sqlite_error(id.error()));
    auto bill = stmt->required_int(1);
    if (!bill) return std::unexpected(sqlite_error(bill.error()));
    // A NULL value stays absent instead of turning into 0, which the walk would take for a real
    // amount in force.
    auto value = stmt->optional_real(4);
    if (!value) return std::unexpected(sqlite_error(value.error()));
    r.id = *id;
    r.bill_id = *bill;
    r.month = std::string(stmt->raw_text(2));
    r.kind = fold_kind(stmt->raw_text(3));
    r.value = *value;
    r.source = std::string(stmt->raw_text(5));
    rows.push_back(std::move(r));
  }
}

// Step 6.4: the older two-row form of a one-month bill amount becomes one row with one_month = 1.
Status fold_one_month_amounts(db::Connection& conn) {
  // Example of a bill that doesn't escalate, with 'set' rows of 50 in January, 80 in March and 50
  // in April: January becomes the amount in force. March is followed in the very next month by
  // that same 50, so it is marked as a one-month amount. April then only repeats the 50 and is
  // deleted. What remains is a lasting 50 and an 80 for March alone.
  auto rows = fold_rows(conn);
  if (!rows) return std::unexpected(rows.error());
  // Bills with an escalation rate. For these the plan doesn't delete a row just because it repeats
  // the amount in force.
  std::set<int64_t> escalating;
  for (size_t i = 0; i < rows->size(); ++i) {
    const int64_t bill = (*rows)[i].bill_id;
    // The rows are grouped by bill, so only the first row of each group asks the database.
    if (i > 0 && (*rows)[i - 1].bill_id == bill) continue;
    auto escalates = bill_escalates(conn, bill);
    if (!escalates) return std::unexpected(escalates.error());
    if (*escalates) escalating.insert(bill);
  }
  // The plan is complete before the first write and names rows by id, so the changes made here
  // can't affect later decisions.
  for (const FoldStep& step : plan_one_month_folding(*rows, escalating)) {
    const db::Value params[] = {step.id};
    const std::string_view sql = step.action == FoldAction::kMarkOneMonth
                                     ? "UPDATE amount_changes SET one_month = 1 WHERE id = ?1"
                                     : "DELETE FROM amount_changes WHERE id = ?1";
    if (auto ok = exec(conn, sql, params); !ok) return ok;
  }
  return {};
}

// Older files have the two amount_changes indexes without one_month; a sandbox 'set' of 0 was the older way
// of stopping an item.
constexpr std::string_view kOneMonthIndexesAndSandboxEnds = R"sql(
DROP INDEX IF EXISTS idx_ac_live;
DROP INDEX IF EXISTS idx_ac_sandbox;
CREATE UNIQUE INDEX idx_ac_live ON amount_changes (item_type, item_id, effective_month, one_month)
  WHERE sandbox_session_id IS NULL;
CREATE UNIQUE INDEX idx_ac_sandbox
  ON amount_changes (item_type, item_id, effective_month, one_month, sandbox_session_id)
  WHERE sandbox_session_id IS NOT NULL;
UPDATE amount_changes SET kind = 'ends', value = NULL
  WHERE sandbox_session_id IS NOT NULL AND kind = 'set' AND value = 0;
)sql";

// Step 6 (version 5 or lower): raise months, indexes with one_month, sandbox stops as 'ends', folding.
Status one_month_changes(db::Connection& conn) {
  // ADD COLUMN fails in SQLite when the column is already there, hence the check for each table.
  // The table name can't be a bound parameter; it comes from this fixed list.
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
  // Without amount_changes there are no indexes to rebuild and nothing to fold; the raise_month
  // columns above are still added.
  if (!*has_changes) return {};

  // The indexes come before the folding: with one_month in the key, a row about to be marked no
  // longer has to be unique together with the lasting rows of its month.
  if (auto ok = exec_batch(conn, kOneMonthIndexesAndSandboxEnds); !ok) return ok;
  return fold_one_month_amounts(conn);
}

// Each test uses <=, so a file enters at its own version and runs every later step: version 3
// skips the first three and does steps 4, 5 and 6. The last step has no test because run has
// already turned away versions above 5. COMMIT belongs to the chain, so a failed commit is
// returned like a failed step and run can still roll back.
Status run_steps(db::Connection& conn, int64_t version, const Clock& clock) {
  if (version <= 0) {
    if (auto ok = card_payment_bills(conn, clock); !ok) return ok;
  }
  if (version <= 1) {
    if (auto ok = payment_bill_owners(conn); !ok) return ok;
  }
  if (version <= 2) {
    if (auto ok = schedule_sources(conn, clock); !ok) return ok;
  }
  if (version <= 3) {
    if (auto ok = event_completion_types(conn); !ok) return ok;
  }
  if (version <= 4) {
    if (auto ok = amount_changes_table(conn); !ok) return ok;
  }
  if (auto ok = one_month_changes(conn); !ok) return ok;
  if (auto ok = set_schema_version(conn); !ok) return ok;
  return exec_batch(conn, "COMMIT");
}

}  // namespace

// Must be called outside a transaction, because SQLite refuses a nested BEGIN. A version above 5
// is answered with success, without opening a transaction or changing anything.
Status run(db::Connection& conn, const Clock& clock) {
  auto version = schema_version(conn);
  if (!version) return std::unexpected(version.error());
  if (*version > 5) return {};
  if (auto ok = exec_batch(conn, "BEGIN DEFERRED"); !ok) return ok;
  auto done = run_steps(conn, *version, clock);
  // Some SQLite errors, such as a full disk, may already have ended the transaction, and a
  // ROLLBACK would then fail itself. Its result is dropped so that the caller gets the error that
  // stopped the migration.
  if (!done && conn.in_transaction()) (void)conn.execute_batch("ROLLBACK");
  return done;
}

Status set_schema_version(db::Connection& conn) {
  return exec_batch(conn, qm::format("PRAGMA user_version = {}", kSupportedSchemaVersion));
}

std::expected<std::string, WriteError> created_at_expr(db::Connection& conn, std::string_view table,
                                                       std::string_view alias) {
  const db::Value params[] = {std::string(table), std::string("created_at")};
  auto has = query_flag(conn, "SELECT EXISTS(SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2)", params);
  if (!has) return std::unexpected(has.error());
  if (*has) return qm::format("{}.created_at", alias);
  return std::string("date('now')");
}

// Live rows pass in both forms; a sandbox row passes only if its session still exists. The outer
// parentheses are needed because callers put the text after an AND, where a bare OR would let in
// rows that fail the other conditions.
std::string sandbox_filter_sql(std::string_view alias, bool sessions_exist) {
  if (sessions_exist) {
    return qm::format(
        "({}.sandbox_session_id IS NULL OR EXISTS (SELECT 1 FROM sandbox_sessions x WHERE x.id = "
        "{}.sandbox_session_id))",
        alias, alias);
  }
  return qm::format("{}.sandbox_session_id IS NULL", alias);
}

std::expected<bool, WriteError> bill_escalates(db::Connection& conn, int64_t bill_id) {
  // The column is looked for first because a table without it would make the query below fail to
  // prepare; such a bill counts as not escalating.
  const db::Value probe[] = {std::string("bills"), std::string("escalation_rate")};
  auto has = query_flag(conn, "SELECT EXISTS(SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2)", probe);
  if (!has) return std::unexpected(has.error());
  if (!*has) return false;
  auto stmt = conn.prepare_cached("SELECT COALESCE(escalation_rate, 0) != 0 FROM bills WHERE id = ?1");
  if (!stmt) return std::unexpected(sqlite_error(stmt.error()));
  const db::Value params[] = {bill_id};
  if (auto bound = (*stmt)->bind_all(params); !bound) return std::unexpected(sqlite_error(bound.error()));
  auto row = (*stmt)->step();
  if (!row) return std::unexpected(sqlite_error(row.error()));
  // An unknown bill doesn't escalate, just like one whose rate is NULL or 0. A negative rate does
  // count as escalating.
  if (!*row) return false;
  return (*stmt)->raw_int(0) != 0;
}

}  // namespace qm::migrate
