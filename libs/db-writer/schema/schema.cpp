/*
 * Holds the SQL that builds a new database and runs it as one transaction. fresh_schema_batch
 * joins the three texts with BEGIN, the version stamp and COMMIT; apply_fresh_schema executes the
 * result and rolls back on failure, so a file ends up either complete or as it was. Order matters:
 * the triggers text needs bills and income_streams to exist, while the amount_changes text creates
 * its own parent table when that is missing. A table, column, index or trigger changed here must
 * also be changed in the lists of schema_test.cpp.
 */
#include "db-writer/schema/schema.h"

namespace qm::schema {

// A table may name a parent created further down, as bills does with sandbox_sessions, because
// SQLite looks for the parent when rows are written, not when the table is created.
// pay_to_account_id has no ON DELETE action, so an account cannot be deleted while a surviving
// bill pays into it; the other foreign keys to accounts clear themselves or cascade. The
// updated_at triggers write to their own table, which does not loop because SQLite's recursive
// triggers are off by default, and they overwrite a stamp set by the statement itself.
const std::string_view kFreshSchemaSql = R"sql(
CREATE TABLE accounts (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT NOT NULL,
  type TEXT NOT NULL DEFAULT 'checking'
    CHECK (type IN ('checking', 'savings', 'credit_card', 'investment', 'other', 'line_of_credit')),
  current_balance REAL NOT NULL DEFAULT 0.00,
  credit_limit REAL,
  balance_updated_at TEXT NOT NULL DEFAULT (date('now')),
  is_active INTEGER NOT NULL DEFAULT 1,
  sort_order INTEGER NOT NULL DEFAULT 0,
  notes TEXT,
  cc_closing_day INTEGER,
  cc_payment_day INTEGER,
  cc_payment_account_id INTEGER REFERENCES accounts(id) ON DELETE SET NULL,
  cc_is_autopay INTEGER NOT NULL DEFAULT 0,
  cc_payment_type TEXT NOT NULL DEFAULT 'full' CHECK (cc_payment_type IN ('full', 'fixed', 'minimum')),
  cc_fixed_amount REAL,
  loc_payment_type TEXT,
  created_at TEXT NOT NULL DEFAULT (date('now')),
  updated_at TEXT NOT NULL DEFAULT (date('now')),
  interest_rate REAL,
  cc_monthly_payment REAL
);

CREATE TABLE balance_history (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  balance REAL NOT NULL,
  recorded_on TEXT NOT NULL DEFAULT (date('now'))
);

CREATE TABLE bills (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  label TEXT NOT NULL,
  category TEXT,
  default_amount REAL NOT NULL,
  frequency TEXT NOT NULL DEFAULT 'monthly'
    CHECK (frequency IN ('monthly', 'bimonthly', 'quarterly', 'semiannual', 'annual')),
  start_month TEXT NOT NULL,
  end_month TEXT,
  is_seasonal INTEGER NOT NULL DEFAULT 0,
  pay_from_account_id INTEGER REFERENCES accounts(id) ON DELETE SET NULL,
  is_active INTEGER NOT NULL DEFAULT 1,
  sort_order INTEGER NOT NULL DEFAULT 0,
  loan_is_amortized INTEGER NOT NULL DEFAULT 0,
  loan_original_principal REAL,
  loan_annual_rate REAL,
  loan_term_months INTEGER,
  loan_origination_date TEXT,
  notes TEXT,
  created_at TEXT NOT NULL DEFAULT (date('now')),
  updated_at TEXT NOT NULL DEFAULT (date('now')),
  is_auto_generated INTEGER NOT NULL DEFAULT 0,
  auto_source_account_id INTEGER,
  is_user_edited INTEGER NOT NULL DEFAULT 0,
  escalation_rate REAL,
  raise_month INTEGER,
  is_locked INTEGER NOT NULL DEFAULT 0,
  pay_to_account_id INTEGER REFERENCES accounts(id),
  is_envelope INTEGER NOT NULL DEFAULT 0,
  sandbox_session_id INTEGER REFERENCES sandbox_sessions(id) ON DELETE CASCADE,
  applied_from_sandbox_id INTEGER,
  parent_account_id INTEGER REFERENCES accounts(id) ON DELETE CASCADE
);

CREATE TABLE bill_amount_schedule (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  bill_id INTEGER NOT NULL REFERENCES bills(id) ON DELETE CASCADE,
  effective_month TEXT NOT NULL,
  amount REAL NOT NULL,
  label TEXT,
  created_at TEXT NOT NULL DEFAULT (date('now')),
  sandbox_session_id INTEGER,
  is_terminator INTEGER NOT NULL DEFAULT 0,
  source TEXT NOT NULL DEFAULT 'user'
);

CREATE TABLE monthly_overrides (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  bill_id INTEGER NOT NULL REFERENCES bills(id) ON DELETE CASCADE,
  month_number INTEGER NOT NULL CHECK (month_number BETWEEN 1 AND 12),
  amount REAL NOT NULL,
  notes TEXT,
  updated_at TEXT NOT NULL DEFAULT (date('now')),
  UNIQUE (bill_id, month_number)
);

CREATE TABLE spending_entries (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  bill_id INTEGER NOT NULL REFERENCES bills(id) ON DELETE CASCADE,
  month TEXT NOT NULL,
  amount REAL NOT NULL,
  label TEXT,
  recorded_at TEXT NOT NULL DEFAULT (datetime('now'))
);

CREATE TABLE income_streams (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  scenario_id INTEGER NOT NULL REFERENCES scenarios(id) ON DELETE CASCADE,
  label TEXT NOT NULL,
  amount REAL NOT NULL,
  frequency TEXT NOT NULL DEFAULT 'monthly'
    CHECK (frequency IN ('weekly', 'biweekly', 'monthly', 'bimonthly', 'quarterly', 'semiannual', 'annual')),
  start_month TEXT NOT NULL,
  end_month TEXT,
  deposit_account_id INTEGER REFERENCES accounts(id) ON DELETE SET NULL,
  notes TEXT,
  created_at TEXT NOT NULL DEFAULT (datetime('now')),
  updated_at TEXT NOT NULL DEFAULT (datetime('now')),
  sandbox_session_id INTEGER REFERENCES sandbox_sessions(id) ON DELETE CASCADE,
  applied_from_sandbox_id INTEGER,
  escalation_rate REAL,
  raise_month INTEGER
);

CREATE TABLE income_adjustments (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  income_stream_id INTEGER NOT NULL REFERENCES income_streams(id) ON DELETE CASCADE,
  effective_month TEXT NOT NULL,
  new_amount REAL NOT NULL,
  label TEXT,
  sandbox_session_id INTEGER REFERENCES sandbox_sessions(id) ON DELETE CASCADE,
  created_at TEXT NOT NULL DEFAULT (date('now')),
  applied_from_sandbox_id INTEGER
);

CREATE TABLE one_time_income (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  label TEXT NOT NULL,
  amount REAL NOT NULL,
  planned_month TEXT NOT NULL,
  deposit_account_id INTEGER REFERENCES accounts(id) ON DELETE SET NULL,
  sandbox_session_id INTEGER REFERENCES sandbox_sessions(id) ON DELETE CASCADE,
  notes TEXT,
  created_at TEXT NOT NULL DEFAULT (date('now')),
  is_milestone INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE one_time_expenses (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  label TEXT NOT NULL,
  amount REAL NOT NULL,
  planned_month TEXT NOT NULL,
  pay_from_account_id INTEGER REFERENCES accounts(id) ON DELETE SET NULL,
  sandbox_session_id INTEGER REFERENCES sandbox_sessions(id) ON DELETE CASCADE,
  notes TEXT,
  created_at TEXT NOT NULL DEFAULT (date('now')),
  is_milestone INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE one_time_transfers (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  label TEXT NOT NULL,
  amount REAL NOT NULL,
  planned_month TEXT NOT NULL,
  from_account_id INTEGER REFERENCES accounts(id) ON DELETE SET NULL,
  to_account_id INTEGER REFERENCES accounts(id) ON DELETE SET NULL,
  sandbox_session_id INTEGER REFERENCES sandbox_sessions(id) ON DELETE CASCADE,
  notes TEXT,
  created_at TEXT NOT NULL DEFAULT (date('now'))
);

CREATE TABLE scenarios (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT NOT NULL,
  description TEXT,
  is_baseline INTEGER NOT NULL DEFAULT 0,
  created_at TEXT NOT NULL DEFAULT (date('now')),
  updated_at TEXT NOT NULL DEFAULT (date('now'))
);

CREATE TABLE scenario_switches (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  from_scenario_id INTEGER REFERENCES scenarios(id) ON DELETE SET NULL,
  to_scenario_id INTEGER NOT NULL REFERENCES scenarios(id) ON DELETE CASCADE,
  switch_month TEXT NOT NULL,
  sandbox_session_id INTEGER REFERENCES sandbox_sessions(id) ON DELETE CASCADE,
  notes TEXT,
  created_at TEXT NOT NULL DEFAULT (date('now'))
);

CREATE TABLE sandbox_sessions (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  label TEXT NOT NULL,
  notes TEXT,
  is_archived INTEGER NOT NULL DEFAULT 0,
  created_at TEXT NOT NULL DEFAULT (date('now')),
  updated_at TEXT NOT NULL DEFAULT (date('now')),
  color TEXT
);

CREATE TABLE milestones (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  label TEXT NOT NULL,
  planned_month TEXT NOT NULL,
  planned_date TEXT,
  sandbox_session_id INTEGER REFERENCES sandbox_sessions(id) ON DELETE CASCADE,
  emoji TEXT,
  notes TEXT,
  created_at TEXT NOT NULL DEFAULT (date('now'))
);

CREATE TABLE chart_configurations (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  label TEXT NOT NULL,
  chart_type TEXT NOT NULL DEFAULT 'line' CHECK (chart_type IN ('line', 'bar', 'stacked_area')),
  date_range_months INTEGER,
  is_default INTEGER NOT NULL DEFAULT 0,
  sandbox_session_id INTEGER REFERENCES sandbox_sessions(id) ON DELETE SET NULL,
  notes TEXT,
  created_at TEXT NOT NULL DEFAULT (date('now')),
  updated_at TEXT NOT NULL DEFAULT (date('now'))
);

CREATE TABLE chart_series (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  chart_id INTEGER NOT NULL REFERENCES chart_configurations(id) ON DELETE CASCADE,
  series_type TEXT NOT NULL
    CHECK (series_type IN ('account', 'income_stream', 'bill', 'net_worth', 'total_income', 'total_expenses')),
  source_id INTEGER,
  label_override TEXT,
  color_hex TEXT,
  show_sandbox_overlay INTEGER NOT NULL DEFAULT 0,
  sort_order INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE cc_cycle_snapshots (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  cycle_closing_date TEXT NOT NULL,
  sealed_balance REAL NOT NULL,
  bill_id INTEGER REFERENCES bills(id) ON DELETE SET NULL,
  created_at TEXT NOT NULL DEFAULT (datetime('now')),
  UNIQUE (account_id, cycle_closing_date)
);

CREATE TABLE event_completions (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  event_type TEXT NOT NULL
    CHECK (event_type IN ('bill', 'income', 'one_time_income', 'one_time_expense', 'one_time_transfer')),
  event_id INTEGER NOT NULL,
  month TEXT NOT NULL,
  completed_at TEXT NOT NULL DEFAULT (datetime('now')),
  UNIQUE (event_type, event_id, month)
);

CREATE TABLE strategy_config (
  id INTEGER PRIMARY KEY CHECK (id = 1),
  attack_order TEXT NOT NULL,
  monthly_budget REAL,
  applied_at TEXT NOT NULL,
  debt_free_month TEXT
);

CREATE TABLE user_settings (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  birth_year INTEGER,
  projection_end_year INTEGER NOT NULL,
  default_account_id INTEGER REFERENCES accounts(id) ON DELETE SET NULL,
  created_at TEXT NOT NULL DEFAULT (date('now')),
  updated_at TEXT NOT NULL DEFAULT (date('now'))
);

CREATE INDEX idx_balance_history_account_date ON balance_history (account_id, recorded_on);
CREATE INDEX idx_income_adjustments_stream ON income_adjustments (income_stream_id, effective_month);
CREATE INDEX idx_scenario_switches_month ON scenario_switches (switch_month);
CREATE INDEX idx_bills_active ON bills (is_active);
CREATE INDEX idx_bills_category ON bills (category);
CREATE INDEX idx_one_time_income_month ON one_time_income (planned_month);
CREATE INDEX idx_one_time_expenses_month ON one_time_expenses (planned_month);
CREATE INDEX idx_chart_series_chart ON chart_series (chart_id, sort_order);
CREATE INDEX idx_income_streams_scenario ON income_streams (scenario_id);
CREATE INDEX idx_one_time_transfers_month ON one_time_transfers (planned_month);
CREATE INDEX idx_spending_entries_bill_month ON spending_entries (bill_id, month);
CREATE UNIQUE INDEX idx_bas_live ON bill_amount_schedule (bill_id, effective_month)
  WHERE sandbox_session_id IS NULL;
CREATE UNIQUE INDEX idx_bas_sandbox ON bill_amount_schedule (bill_id, effective_month, sandbox_session_id)
  WHERE sandbox_session_id IS NOT NULL;
CREATE INDEX idx_bill_amount_schedule_bill ON bill_amount_schedule (bill_id, effective_month);
CREATE INDEX idx_milestones_month ON milestones (planned_month);
CREATE INDEX idx_milestones_sandbox ON milestones (sandbox_session_id);
CREATE INDEX idx_event_completions_month ON event_completions (month);
CREATE INDEX idx_event_completions_lookup ON event_completions (event_type, event_id, month);

CREATE TRIGGER trg_accounts_updated AFTER UPDATE ON accounts
BEGIN
  UPDATE accounts SET updated_at = date('now') WHERE id = NEW.id;
END;
CREATE TRIGGER trg_bills_updated AFTER UPDATE ON bills
BEGIN
  UPDATE bills SET updated_at = date('now') WHERE id = NEW.id;
END;
CREATE TRIGGER trg_scenarios_updated AFTER UPDATE ON scenarios
BEGIN
  UPDATE scenarios SET updated_at = date('now') WHERE id = NEW.id;
END;
CREATE TRIGGER trg_sandbox_sessions_updated AFTER UPDATE ON sandbox_sessions
BEGIN
  UPDATE sandbox_sessions SET updated_at = date('now') WHERE id = NEW.id;
END;
CREATE TRIGGER trg_monthly_overrides_updated AFTER UPDATE ON monthly_overrides
BEGIN
  UPDATE monthly_overrides SET updated_at = date('now') WHERE id = NEW.id;
END;
CREATE TRIGGER trg_chart_configurations_updated AFTER UPDATE ON chart_configurations
BEGIN
  UPDATE chart_configurations SET updated_at = date('now') WHERE id = NEW.id;
END;
CREATE TRIGGER trg_user_settings_updated AFTER UPDATE ON user_settings
BEGIN
  UPDATE user_settings SET updated_at = date('now') WHERE id = NEW.id;
END;

INSERT INTO scenarios (name, description, is_baseline)
  VALUES ('Current', 'My current income and employment', 1);
INSERT INTO user_settings (birth_year, projection_end_year)
  VALUES (NULL, CAST(strftime('%Y', 'now') AS INTEGER) + 40);
INSERT INTO chart_configurations (label, chart_type, date_range_months, is_default)
  VALUES ('Net worth overview', 'line', NULL, 1);
INSERT INTO chart_series (chart_id, series_type, source_id, label_override, sort_order)
  VALUES (1, 'net_worth', NULL, 'Net worth', 1);
)sql";

// item_id points at a bill or an income stream depending on item_type, so no foreign key can cover
// it; the triggers text does the clean-up instead. Uniqueness is split over two partial indexes
// because a unique index treats NULLs as distinct: a single index that included sandbox_session_id
// would let two live rows share a slot. For one month a bill can thus hold one lasting and one
// one-month live change, plus the same pair in each sandbox. kind is outside the key, so a set and
// a percent compete for one slot.
const std::string_view kAmountChangesSql = R"sql(
CREATE TABLE IF NOT EXISTS sandbox_sessions (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  label TEXT NOT NULL,
  notes TEXT,
  is_archived INTEGER NOT NULL DEFAULT 0,
  created_at TEXT NOT NULL DEFAULT (date('now')),
  updated_at TEXT NOT NULL DEFAULT (date('now')),
  color TEXT
);

CREATE TABLE amount_changes (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  item_type TEXT NOT NULL CHECK (item_type IN ('income', 'bill')),
  item_id INTEGER NOT NULL,
  effective_month TEXT NOT NULL,
  kind TEXT NOT NULL CHECK (kind IN ('set', 'percent', 'ends', 'resume')),
  value REAL,
  one_month INTEGER NOT NULL DEFAULT 0,
  source TEXT NOT NULL DEFAULT 'user',
  label TEXT,
  sandbox_session_id INTEGER REFERENCES sandbox_sessions(id) ON DELETE CASCADE,
  created_at TEXT NOT NULL DEFAULT (date('now'))
);

CREATE UNIQUE INDEX idx_ac_live ON amount_changes (item_type, item_id, effective_month, one_month)
  WHERE sandbox_session_id IS NULL;
CREATE UNIQUE INDEX idx_ac_sandbox
  ON amount_changes (item_type, item_id, effective_month, one_month, sandbox_session_id)
  WHERE sandbox_session_id IS NOT NULL;
)sql";

// Each trigger filters on item_type as well as item_id, since bills and income streams number
// their rows separately: deleting income stream 2 must leave the changes of bill 2 alone. The
// triggers also run for rows removed by a foreign key cascade, so deleting an account that is the
// parent of a bill takes that bill's changes too.
const std::string_view kTriggersSql = R"sql(
CREATE TRIGGER trg_ac_bill_deleted AFTER DELETE ON bills
BEGIN
  DELETE FROM amount_changes WHERE item_type = 'bill' AND item_id = OLD.id;
END;
CREATE TRIGGER trg_ac_income_deleted AFTER DELETE ON income_streams
BEGIN
  DELETE FROM amount_changes WHERE item_type = 'income' AND item_id = OLD.id;
END;
)sql";

// The texts are joined as they are. Each closes its last statement with a semicolon, so the
// newlines only keep them readable; a text that lost its final semicolon would run into the next
// statement and break the batch.
std::string fresh_schema_batch() {
  // One transaction covers the whole build, since SQLite can roll back CREATE statements like
  // other writes. Without it each statement would commit by itself, and a failure half way would
  // leave some of the tables in the file.
  std::string batch = "BEGIN;\n";
  // The seeds run at the end of this text. The chart_series row refers to chart 1 by number, which
  // holds because the first AUTOINCREMENT id of a new table is 1. The settings row gets the
  // current UTC year plus 40, so a file made in 2026 projects to 2066.
  batch += kFreshSchemaSql;
  batch += '\n';
  // sandbox_sessions exists by now, so the IF NOT EXISTS statement at the top of this text does
  // nothing here. The two definitions of that table have to stay alike, or files in which this
  // text creates it would differ from new ones.
  batch += kAmountChangesSql;
  batch += '\n';
  batch += kTriggersSql;
  batch += "\nPRAGMA user_version = " + std::to_string(kSupportedSchemaVersion) + ";\nCOMMIT;";
  return batch;
}

// Call it with no transaction open: SQLite refuses a nested BEGIN, and the rollback below would
// then end the caller's transaction. A file that already holds an accounts table fails at the
// first CREATE and comes out unchanged.
WriteResult<void> apply_fresh_schema(db::Connection& conn) {
  auto done = conn.execute_batch(fresh_schema_batch());
  // An empty WriteResult<void> is the success value; by now COMMIT has run and the transaction is
  // closed.
  if (done) return {};
  // The batch stops at the failing statement with its transaction still open.
  if (conn.in_transaction()) (void)conn.execute_batch("ROLLBACK");
  // The message is the one from the statement that stopped the build. The rollback's own result is
  // dropped so that it cannot replace that reason, and the rollback is tried only inside a
  // transaction because SQLite ends it by itself on some errors, such as a full disk, after which
  // ROLLBACK would be an error.
  return std::unexpected(WriteError::sqlite(done.error().message));
}

}  // namespace qm::schema
