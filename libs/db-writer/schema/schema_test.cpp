/*
 * Pins down the schema of a new database file, first by shape and then by behaviour. The shape
 * tests read SQLite's catalogue as lines of text and compare them with lists kept here, so a
 * table, column, index or trigger added to the schema fails until its list is updated. The
 * behaviour tests write rows, try statements that must be refused, and delete parents to see what
 * goes along. Ids in their SQL rest on insertion order: a table's first row is 1, and the seeds
 * already take id 1 in four tables.
 */
#include "db-writer/schema/schema.h"

#include <gtest/gtest.h>
#include <time.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/support/db_rows.h"
#include "tests/support/fresh_db.h"

namespace qm {
namespace {

using testing::FreshDb;
using testing::query_rows;
using Lines = std::vector<std::string>;

// Columns as "name TYPE [NN] [=default] [PK]", in table order.
Lines columns_of(db::Connection& conn, const std::string& table) {
  Lines out;
  // The name "notnull" is quoted because NOTNULL is also an SQL operator in SQLite. The default
  // goes through a CASE since joining NULL to a string gives NULL, which would wipe out the whole
  // line for a column without a default. An INTEGER PRIMARY KEY is not reported as NOT NULL, so an
  // id reads "id INTEGER PK" with no NN.
  for (const std::string& row : query_rows(
           conn, "SELECT name || ' ' || type || CASE WHEN \"notnull\" THEN ' NN' ELSE '' END || "
                 "CASE WHEN dflt_value IS NULL THEN '' ELSE ' =' || dflt_value END || "
                 "CASE WHEN pk THEN ' PK' ELSE '' END FROM pragma_table_info('" + table + "') ORDER BY cid")) {
    out.push_back(row);
  }
  return out;
}

// Foreign keys as "column -> table(column) ON DELETE action", sorted.
Lines foreign_keys_of(db::Connection& conn, const std::string& table) {
  // "from", "table" and "to" are SQL keywords, so they stand in double quotes to be read as column
  // names. A key declared without an action is reported as NO ACTION, as for pay_to_account_id in
  // bills.
  Lines out = query_rows(conn, "SELECT \"from\" || ' -> ' || \"table\" || '(' || \"to\" || ') ON DELETE ' || "
                               "on_delete FROM pragma_foreign_key_list('" + table + "')");
  std::sort(out.begin(), out.end());
  return out;
}

// What one table must look like. The columns have to be in table order, while the foreign keys may
// be in any order because the test sorts them before comparing.
struct TableShape {
  const char* name;
  Lines columns;
  Lines foreign_keys;
};

// Also serves as the full list of table names: the first test compares it with the catalogue, and
// the seed test walks it to find tables that must be empty. The order of the tables does not
// matter, as the names are sorted before use.
const std::vector<TableShape>& expected_tables() {
  // A function-local static is built once, at the first call, and lives to the end of the program,
  // so handing out a reference is sound and the tests share one copy.
  static const std::vector<TableShape> tables = {
      {"accounts",
       {"id INTEGER PK", "name TEXT NN", "type TEXT NN ='checking'", "current_balance REAL NN =0.00",
        "credit_limit REAL", "balance_updated_at TEXT NN =date('now')", "is_active INTEGER NN =1",
        "sort_order INTEGER NN =0", "notes TEXT", "cc_closing_day INTEGER", "cc_payment_day INTEGER",
        "cc_payment_account_id INTEGER", "cc_is_autopay INTEGER NN =0", "cc_payment_type TEXT NN ='full'",
        "cc_fixed_amount REAL", "loc_payment_type TEXT", "created_at TEXT NN =date('now')",
        "updated_at TEXT NN =date('now')", "interest_rate REAL", "cc_monthly_payment REAL"},
       {"cc_payment_account_id -> accounts(id) ON DELETE SET NULL"}},
      {"balance_history",
       {"id INTEGER PK", "account_id INTEGER NN", "balance REAL NN", "recorded_on TEXT NN =date('now')"},
       {"account_id -> accounts(id) ON DELETE CASCADE"}},
      {"bills",
       {"id INTEGER PK", "label TEXT NN", "category TEXT", "default_amount REAL NN",
        "frequency TEXT NN ='monthly'", "start_month TEXT NN", "end_month TEXT", "is_seasonal INTEGER NN =0",
        "pay_from_account_id INTEGER", "is_active INTEGER NN =1", "sort_order INTEGER NN =0",
        "loan_is_amortized INTEGER NN =0", "loan_original_principal REAL", "loan_annual_rate REAL",
        "loan_term_months INTEGER", "loan_origination_date TEXT", "notes TEXT",
        "created_at TEXT NN =date('now')", "updated_at TEXT NN =date('now')", "is_auto_generated INTEGER NN =0",
        "auto_source_account_id INTEGER", "is_user_edited INTEGER NN =0", "escalation_rate REAL",
        "raise_month INTEGER", "is_locked INTEGER NN =0", "pay_to_account_id INTEGER",
        "is_envelope INTEGER NN =0", "sandbox_session_id INTEGER", "applied_from_sandbox_id INTEGER",
        "parent_account_id INTEGER"},
       {"pay_from_account_id -> accounts(id) ON DELETE SET NULL", "pay_to_account_id -> accounts(id) ON DELETE NO ACTION",
        "parent_account_id -> accounts(id) ON DELETE CASCADE",
        "sandbox_session_id -> sandbox_sessions(id) ON DELETE CASCADE"}},
      {"bill_amount_schedule",
       {"id INTEGER PK", "bill_id INTEGER NN", "effective_month TEXT NN", "amount REAL NN", "label TEXT",
        "created_at TEXT NN =date('now')", "sandbox_session_id INTEGER", "is_terminator INTEGER NN =0",
        "source TEXT NN ='user'"},
       {"bill_id -> bills(id) ON DELETE CASCADE"}},
      {"amount_changes",
       {"id INTEGER PK", "item_type TEXT NN", "item_id INTEGER NN", "effective_month TEXT NN", "kind TEXT NN",
        "value REAL", "one_month INTEGER NN =0", "source TEXT NN ='user'", "label TEXT",
        "sandbox_session_id INTEGER", "created_at TEXT NN =date('now')"},
       {"sandbox_session_id -> sandbox_sessions(id) ON DELETE CASCADE"}},
      {"monthly_overrides",
       {"id INTEGER PK", "bill_id INTEGER NN", "month_number INTEGER NN", "amount REAL NN", "notes TEXT",
        "updated_at TEXT NN =date('now')"},
       {"bill_id -> bills(id) ON DELETE CASCADE"}},
      {"spending_entries",
       {"id INTEGER PK", "bill_id INTEGER NN", "month TEXT NN", "amount REAL NN", "label TEXT",
        "recorded_at TEXT NN =datetime('now')"},
       {"bill_id -> bills(id) ON DELETE CASCADE"}},
      {"income_streams",
       {"id INTEGER PK", "scenario_id INTEGER NN", "label TEXT NN", "amount REAL NN",
        "frequency TEXT NN ='monthly'", "start_month TEXT NN", "end_month TEXT", "deposit_account_id INTEGER",
        "notes TEXT", "created_at TEXT NN =datetime('now')", "updated_at TEXT NN =datetime('now')",
        "sandbox_session_id INTEGER", "applied_from_sandbox_id INTEGER", "escalation_rate REAL",
        "raise_month INTEGER"},
       {"deposit_account_id -> accounts(id) ON DELETE SET NULL",
        "sandbox_session_id -> sandbox_sessions(id) ON DELETE CASCADE",
        "scenario_id -> scenarios(id) ON DELETE CASCADE"}},
      {"income_adjustments",
       {"id INTEGER PK", "income_stream_id INTEGER NN", "effective_month TEXT NN", "new_amount REAL NN",
        "label TEXT", "sandbox_session_id INTEGER", "created_at TEXT NN =date('now')",
        "applied_from_sandbox_id INTEGER"},
       {"income_stream_id -> income_streams(id) ON DELETE CASCADE",
        "sandbox_session_id -> sandbox_sessions(id) ON DELETE CASCADE"}},
      {"one_time_income",
       {"id INTEGER PK", "label TEXT NN", "amount REAL NN", "planned_month TEXT NN", "deposit_account_id INTEGER",
        "sandbox_session_id INTEGER", "notes TEXT", "created_at TEXT NN =date('now')",
        "is_milestone INTEGER NN =0"},
       {"deposit_account_id -> accounts(id) ON DELETE SET NULL",
        "sandbox_session_id -> sandbox_sessions(id) ON DELETE CASCADE"}},
      {"one_time_expenses",
       {"id INTEGER PK", "label TEXT NN", "amount REAL NN", "planned_month TEXT NN",
        "pay_from_account_id INTEGER", "sandbox_session_id INTEGER", "notes TEXT",
        "created_at TEXT NN =date('now')", "is_milestone INTEGER NN =0"},
       {"pay_from_account_id -> accounts(id) ON DELETE SET NULL",
        "sandbox_session_id -> sandbox_sessions(id) ON DELETE CASCADE"}},
      {"one_time_transfers",
       {"id INTEGER PK", "label TEXT NN", "amount REAL NN", "planned_month TEXT NN", "from_account_id INTEGER",
        "to_account_id INTEGER", "sandbox_session_id INTEGER", "notes TEXT", "created_at TEXT NN =date('now')"},
       {"from_account_id -> accounts(id) ON DELETE SET NULL",
        "sandbox_session_id -> sandbox_sessions(id) ON DELETE CASCADE",
        "to_account_id -> accounts(id) ON DELETE SET NULL"}},
      {"scenarios",
       {"id INTEGER PK", "name TEXT NN", "description TEXT", "is_baseline INTEGER NN =0",
        "created_at TEXT NN =date('now')", "updated_at TEXT NN =date('now')"},
       {}},
      {"scenario_switches",
       {"id INTEGER PK", "from_scenario_id INTEGER", "to_scenario_id INTEGER NN", "switch_month TEXT NN",
        "sandbox_session_id INTEGER", "notes TEXT", "created_at TEXT NN =date('now')"},
       {"from_scenario_id -> scenarios(id) ON DELETE SET NULL",
        "sandbox_session_id -> sandbox_sessions(id) ON DELETE CASCADE",
        "to_scenario_id -> scenarios(id) ON DELETE CASCADE"}},
      {"sandbox_sessions",
       {"id INTEGER PK", "label TEXT NN", "notes TEXT", "is_archived INTEGER NN =0",
        "created_at TEXT NN =date('now')", "updated_at TEXT NN =date('now')", "color TEXT"},
       {}},
      {"milestones",
       {"id INTEGER PK", "label TEXT NN", "planned_month TEXT NN", "planned_date TEXT",
        "sandbox_session_id INTEGER", "emoji TEXT", "notes TEXT", "created_at TEXT NN =date('now')"},
       {"sandbox_session_id -> sandbox_sessions(id) ON DELETE CASCADE"}},
      {"chart_configurations",
       {"id INTEGER PK", "label TEXT NN", "chart_type TEXT NN ='line'", "date_range_months INTEGER",
        "is_default INTEGER NN =0", "sandbox_session_id INTEGER", "notes TEXT",
        "created_at TEXT NN =date('now')", "updated_at TEXT NN =date('now')"},
       {"sandbox_session_id -> sandbox_sessions(id) ON DELETE SET NULL"}},
      {"chart_series",
       {"id INTEGER PK", "chart_id INTEGER NN", "series_type TEXT NN", "source_id INTEGER",
        "label_override TEXT", "color_hex TEXT", "show_sandbox_overlay INTEGER NN =0",
        "sort_order INTEGER NN =0"},
       {"chart_id -> chart_configurations(id) ON DELETE CASCADE"}},
      {"cc_cycle_snapshots",
       {"id INTEGER PK", "account_id INTEGER NN", "cycle_closing_date TEXT NN", "sealed_balance REAL NN",
        "bill_id INTEGER", "created_at TEXT NN =datetime('now')"},
       {"account_id -> accounts(id) ON DELETE CASCADE", "bill_id -> bills(id) ON DELETE SET NULL"}},
      {"event_completions",
       {"id INTEGER PK", "event_type TEXT NN", "event_id INTEGER NN", "month TEXT NN",
        "completed_at TEXT NN =datetime('now')"},
       {}},
      {"strategy_config",
       {"id INTEGER PK", "attack_order TEXT NN", "monthly_budget REAL", "applied_at TEXT NN",
        "debt_free_month TEXT"},
       {}},
      {"user_settings",
       {"id INTEGER PK", "birth_year INTEGER", "projection_end_year INTEGER NN", "default_account_id INTEGER",
        "created_at TEXT NN =date('now')", "updated_at TEXT NN =date('now')"},
       {"default_account_id -> accounts(id) ON DELETE SET NULL"}},
  };
  return tables;
}

// GoogleTest makes a new fixture object for each test, so tests do not see each other's rows. The
// leading :: is needed because inside qm the plain name testing means the project's own helper
// namespace, where FreshDb lives.
class SchemaTest : public ::testing::Test {
 protected:
  // The opened database has to hold the schema already, since no test of this fixture applies it.
  void SetUp() override {
    auto opened = fresh_.open();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
    // connection that was never opened.
    ASSERT_TRUE(opened.has_value()) << opened.error().message;
    conn_ = std::move(*opened);
  }

  // Runs SQL that must succeed.
  void run(const std::string& sql) {
    auto done = conn_.execute_batch(sql);
    // ASSERT_TRUE returns from this helper only. A test whose set-up fails here is marked as
    // failed but goes on, so the first reported failure is the one to read.
    ASSERT_TRUE(done.has_value()) << sql << ": " << done.error().message;
  }
  // Runs SQL that must fail; gives the engine's message.
  std::string refused(const std::string& sql) {
    auto done = conn_.execute_batch(sql);
    // An unexpected success must not pass for a refusal. The marker text matches none of the
    // expected messages, so the comparison in the test fails and prints the statement that went
    // through.
    if (done) return "(succeeded) " + sql;
    return done.error().message;
  }
  // Each row comes back as one string: columns joined by '|', a null spelled NULL, and a REAL with
  // its decimal part, so 85 reads "85.0".
  Lines rows(const std::string& sql) { return query_rows(conn_, sql); }

  // Members are destroyed in reverse order of declaration, so the connection below goes before the
  // object that opened it. Keep the two in this order.
  FreshDb fresh_;
  db::Connection conn_;
};

TEST_F(SchemaTest, HasEveryTableWithItsColumnsAndForeignKeys) {
  // SQLite creates sqlite_sequence by itself as soon as a table uses AUTOINCREMENT, so it shows up
  // in the catalogue although the schema never names it.
  Lines want_tables = {"sqlite_sequence"};
  for (const auto& table : expected_tables()) want_tables.push_back(table.name);
  // std::sort compares bytes, as does ORDER BY under SQLite's default collation, so both lists end
  // up in the same order.
  std::sort(want_tables.begin(), want_tables.end());
  EXPECT_EQ(rows("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"), want_tables);

  // Runs after the name comparison. A listed table that is missing from the database gives empty
  // lists here, which the trace then ties to its name.
  for (const auto& table : expected_tables()) {
    SCOPED_TRACE(table.name);
    EXPECT_EQ(columns_of(conn_, table.name), table.columns);
    // Copied because the expected tables are shared and const; the copy is sorted like the result
    // of foreign_keys_of.
    Lines want_keys = table.foreign_keys;
    std::sort(want_keys.begin(), want_keys.end());
    EXPECT_EQ(foreign_keys_of(conn_, table.name), want_keys);
  }
  // Ties the version number to the shape checked above.
  EXPECT_EQ(rows("PRAGMA user_version"), Lines{std::to_string(kSupportedSchemaVersion)});
}

// Rebuilds each index as one readable line from three catalogue sources: the index list for its
// flags, the index info for its columns and the stored SQL for a partial index's condition.
TEST_F(SchemaTest, HasEveryIndexAndUniqueConstraint) {
  // "name: table(columns) [unique] [where ...]"; the table constraints UNIQUE (...) show as autoindexes.
  Lines got;
  for (const std::string& table : rows("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
    // Gives name, unique flag and partial flag in one string, for example "idx_ac_live|1|1".
    for (const std::string& index : rows("SELECT name || '|' || \"unique\" || '|' || partial FROM "
                                         "pragma_index_list('" + table + "')")) {
      // In "idx_ac_live|1|1" a is 11 and b is 13, so the name is the first 11 characters, the
      // unique flag is the one character between the bars and the partial flag is what follows the
      // second bar.
      const size_t a = index.find('|');
      const size_t b = index.find('|', a + 1);
      const std::string name = index.substr(0, a);
      // SQLite names the index behind a UNIQUE table constraint itself, from the table name and a
      // running number. Writing UNIQUE instead keeps that number out of the expectation.
      std::string line = (name.starts_with("sqlite_autoindex_") ? std::string("UNIQUE") : name) + ": " + table + "(";
      // Sorted by seqno because column order is part of what an index is: (bill_id, month) can
      // serve a search by bill alone, (month, bill_id) cannot.
      const Lines cols = rows("SELECT name FROM pragma_index_info('" + name + "') ORDER BY seqno");
      for (size_t i = 0; i < cols.size(); ++i) line += (i ? ", " : "") + cols[i];
      line += ")";
      if (index.substr(a + 1, b - a - 1) == "1") line += " unique";
      if (index.substr(b + 1) == "1") {
        const Lines sql = rows("SELECT sql FROM sqlite_master WHERE name = '" + name + "'");
        // Skips the six characters of "WHERE ". The search is case-sensitive, so the schema has to
        // write the word in capitals with a space after it; at(0) throws if the index has no
        // stored text.
        line += " where " + sql.at(0).substr(sql.at(0).find("WHERE ") + 6);
      }
      got.push_back(line);
    }
  }
  // Index lists come back in SQLite's own order, so both sides are sorted and the list below can
  // be kept in whatever order reads best.
  std::sort(got.begin(), got.end());
  Lines want = {
      "UNIQUE: cc_cycle_snapshots(account_id, cycle_closing_date) unique",
      "UNIQUE: event_completions(event_type, event_id, month) unique",
      "UNIQUE: monthly_overrides(bill_id, month_number) unique",
      "idx_ac_live: amount_changes(item_type, item_id, effective_month, one_month) unique "
      "where sandbox_session_id IS NULL",
      "idx_ac_sandbox: amount_changes(item_type, item_id, effective_month, one_month, sandbox_session_id) unique "
      "where sandbox_session_id IS NOT NULL",
      "idx_balance_history_account_date: balance_history(account_id, recorded_on)",
      "idx_bas_live: bill_amount_schedule(bill_id, effective_month) unique where sandbox_session_id IS NULL",
      "idx_bas_sandbox: bill_amount_schedule(bill_id, effective_month, sandbox_session_id) unique "
      "where sandbox_session_id IS NOT NULL",
      "idx_bill_amount_schedule_bill: bill_amount_schedule(bill_id, effective_month)",
      "idx_bills_active: bills(is_active)",
      "idx_bills_category: bills(category)",
      "idx_chart_series_chart: chart_series(chart_id, sort_order)",
      "idx_event_completions_lookup: event_completions(event_type, event_id, month)",
      "idx_event_completions_month: event_completions(month)",
      "idx_income_adjustments_stream: income_adjustments(income_stream_id, effective_month)",
      "idx_income_streams_scenario: income_streams(scenario_id)",
      "idx_milestones_month: milestones(planned_month)",
      "idx_milestones_sandbox: milestones(sandbox_session_id)",
      "idx_one_time_expenses_month: one_time_expenses(planned_month)",
      "idx_one_time_income_month: one_time_income(planned_month)",
      "idx_one_time_transfers_month: one_time_transfers(planned_month)",
      "idx_scenario_switches_month: scenario_switches(switch_month)",
      "idx_spending_entries_bill_month: spending_entries(bill_id, month)",
  };
  std::sort(want.begin(), want.end());
  EXPECT_EQ(got, want);
  // Migration step 4 recognises the current event_completions by this value in its stored text.
  EXPECT_EQ(rows("SELECT instr(sql, '''one_time_transfer''') > 0 FROM sqlite_master "
                 "WHERE name = 'event_completions'"),
            Lines{"1"});
}

// Seven triggers stamp updated_at and two clear amount_changes. income_streams has an updated_at
// column but only a delete trigger, a difference that the next test checks by behaviour.
TEST_F(SchemaTest, HasTheTriggers) {
  EXPECT_EQ(rows("SELECT name || ' ' || tbl_name FROM sqlite_master WHERE type = 'trigger' ORDER BY name"),
            (Lines{"trg_ac_bill_deleted bills", "trg_ac_income_deleted income_streams",
                   "trg_accounts_updated accounts", "trg_bills_updated bills",
                   "trg_chart_configurations_updated chart_configurations",
                   "trg_monthly_overrides_updated monthly_overrides",
                   "trg_sandbox_sessions_updated sandbox_sessions", "trg_scenarios_updated scenarios",
                   "trg_user_settings_updated user_settings"}));
}

// Writes an old date into updated_at itself. Where a trigger exists it runs after the update and
// replaces that date with today's; where there is none the old date stays.
TEST_F(SchemaTest, UpdateTriggersStampUpdatedAtOnTheirTablesOnly) {
  // Puts a row with id 1 into the tables that the seeds leave empty; scenarios,
  // chart_configurations and user_settings have theirs already. The override needs bill 1 and the
  // income stream needs scenario 1, the seeded baseline.
  run("INSERT INTO accounts (name) VALUES ('Checking');"
      "INSERT INTO bills (label, default_amount, start_month) VALUES ('Rent', 1200, '2026-01-01');"
      "INSERT INTO sandbox_sessions (label) VALUES ('What if');"
      "INSERT INTO monthly_overrides (bill_id, month_number, amount) VALUES (1, 7, 90);"
      "INSERT INTO income_streams (scenario_id, label, amount, start_month) VALUES (1, 'Pay', 3000, "
      "'2026-01-01');");
  struct Case {
    const char* table;
    const char* want;  // updated_at after an UPDATE that writes an old stamp into it
  } cases[] = {
      {"accounts", "today"},        {"bills", "today"},
      {"scenarios", "today"},       {"sandbox_sessions", "today"},
      {"monthly_overrides", "today"}, {"chart_configurations", "today"},
      {"user_settings", "today"},   {"income_streams", "2000-01-01"},
  };
  // Asked of SQLite rather than the C library, so it has the same clock, UTC day and format as the
  // triggers' date('now').
  const std::string today = rows("SELECT date('now')").at(0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    // The WHERE clause relies on id 1 being present. An update that matches no row would succeed
    // without firing a trigger.
    run(std::string("UPDATE ") + c.table + " SET updated_at = '2000-01-01' WHERE id = 1");
    EXPECT_EQ(rows(std::string("SELECT updated_at FROM ") + c.table + " WHERE id = 1"),
              Lines{std::string(c.want) == "today" ? today : c.want});
  }
}

// The seed takes its year from SQLite's 'now', which is UTC, so local time would give another year
// around New Year.
int utc_year_now() {
  const time_t now = time(nullptr);
  struct tm utc {};
  gmtime_r(&now, &utc);
  // tm_year counts from 1900, so 2026 is stored as 126.
  return utc.tm_year + 1900;
}

// Compares the seeded rows in full, ids included, because the seeds themselves and the SQL of
// other tests refer to scenario 1 and chart 1 by number.
TEST_F(SchemaTest, SeedsBaselineSettingsAndDefaultChart) {
  EXPECT_EQ(rows("SELECT id, name, description, is_baseline FROM scenarios"),
            Lines{"1|Current|My current income and employment|1"});
  const Lines settings = rows("SELECT id, birth_year, projection_end_year, default_account_id FROM user_settings");
  const std::string end_year = std::to_string(utc_year_now() + 40);
  // The second form allows for the year turning between creating the file and this check: a file
  // seeded in the last moments of 2026 holds 2066, while the year read here is 2027 and 2027 + 39
  // is 2066.
  EXPECT_TRUE(settings == Lines{"1|NULL|" + end_year + "|NULL"} ||
              settings == Lines{"1|NULL|" + std::to_string(utc_year_now() + 39) + "|NULL"})
      << settings.at(0);
  EXPECT_EQ(rows("SELECT id, label, chart_type, date_range_months, is_default, sandbox_session_id, notes "
                 "FROM chart_configurations"),
            Lines{"1|Net worth overview|line|NULL|1|NULL|NULL"});
  // SELECT * follows table order, so the line reads id, chart, series type, source, label, colour,
  // overlay flag and sort order. The last two show the default 0 and the seeded 1.
  EXPECT_EQ(rows("SELECT * FROM chart_series"), Lines{"1|1|net_worth|NULL|Net worth|NULL|0|1"});

  // Nothing else is seeded.
  for (const auto& table : expected_tables()) {
    // Made a std::string so that == compares the characters; on the const char* it would compare
    // addresses.
    const std::string name = table.name;
    if (name == "scenarios" || name == "user_settings" || name == "chart_configurations" ||
        name == "chart_series") {
      continue;
    }
    SCOPED_TRACE(name);
    EXPECT_EQ(rows("SELECT count(*) FROM " + name), Lines{"0"});
  }
}

// Each CHECK (... IN ...) list is tried with its full set of values and then with three that it
// must refuse. A value added to the schema has to be added here as well, or it goes untested.
TEST_F(SchemaTest, EnumerationChecksAcceptTheListedValuesOnly) {
  // Bill 1 is there for rows that name it. Chart 1, used by the chart_series case, is the seeded
  // one.
  run("INSERT INTO bills (label, default_amount, start_month) VALUES ('Rent', 1200, '2026-01-01');"
      "INSERT INTO chart_configurations (label) VALUES ('Other')");
  struct Case {
    const char* column;
    std::vector<std::string> values;
    // For amount_changes the insert is followed by a DELETE. The values share one item, month and
    // duration, so without emptying the table the second kind would be refused by the unique index
    // and not by the CHECK. event_completions needs no such step, as event_type is part of its
    // key.
    std::string insert;  // {} stands for the quoted value
  } cases[] = {
      {"accounts.type",
       {"checking", "savings", "credit_card", "investment", "other", "line_of_credit"},
       "INSERT INTO accounts (name, type) VALUES ('A', {})"},
      {"accounts.cc_payment_type", {"full", "fixed", "minimum"},
       "INSERT INTO accounts (name, cc_payment_type) VALUES ('A', {})"},
      {"bills.frequency", {"monthly", "bimonthly", "quarterly", "semiannual", "annual"},
       "INSERT INTO bills (label, default_amount, start_month, frequency) VALUES ('B', 1, '2026-01-01', {})"},
      {"income_streams.frequency",
       {"weekly", "biweekly", "monthly", "bimonthly", "quarterly", "semiannual", "annual"},
       "INSERT INTO income_streams (scenario_id, label, amount, start_month, frequency) "
       "VALUES (1, 'I', 1, '2026-01-01', {})"},
      {"amount_changes.item_type", {"income", "bill"},
       "INSERT INTO amount_changes (item_type, item_id, effective_month, kind, value) "
       "VALUES ({}, 1, '2026-01-01', 'set', 1); DELETE FROM amount_changes"},
      {"amount_changes.kind", {"set", "percent", "ends", "resume"},
       "INSERT INTO amount_changes (item_type, item_id, effective_month, kind) "
       "VALUES ('bill', 1, '2026-01-01', {}); DELETE FROM amount_changes"},
      {"event_completions.event_type",
       {"bill", "income", "one_time_income", "one_time_expense", "one_time_transfer"},
       "INSERT INTO event_completions (event_type, event_id, month) VALUES ({}, 1, '2026-01-01')"},
      {"chart_configurations.chart_type", {"line", "bar", "stacked_area"},
       "INSERT INTO chart_configurations (label, chart_type) VALUES ('C', {})"},
      {"chart_series.series_type",
       {"account", "income_stream", "bill", "net_worth", "total_income", "total_expenses"},
       "INSERT INTO chart_series (chart_id, series_type) VALUES (1, {})"},
  };
  // Takes the SQL by value, so the template in the case stays intact for the next value. Replaces
  // the two characters of the first {}; a template without one makes replace throw, as find then
  // returns npos.
  auto with_value = [](std::string sql, const std::string& value) {
    return sql.replace(sql.find("{}"), 2, "'" + value + "'");
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.column);
    for (const std::string& value : c.values) run(with_value(c.insert, value));
    // A wrong capital, an empty text and an unknown word. The capital counts because IN compares
    // text byte by byte under the default collation. A refused insert stops the batch, so a DELETE
    // behind it is not reached.
    for (const std::string bad : {"Checking", "", "other_value"}) {
      const std::string message = refused(with_value(c.insert, bad));
      // Only the start is compared, since SQLite adds details of the failing constraint after it.
      EXPECT_TRUE(message.starts_with("CHECK constraint failed")) << bad << ": " << message;
    }
  }
  // These two hold whatever the system writes.
  run("INSERT INTO amount_changes (item_type, item_id, effective_month, kind, value, source) "
      "VALUES ('bill', 1, '2026-01-01', 'set', 1, 'anything at all')");
  // loc_payment_type has no CHECK, unlike cc_payment_type in the same table.
  run("INSERT INTO accounts (name, loc_payment_type) VALUES ('L', 'anything at all')");
}

// Covers the rules that are not value lists: the single strategy row, the month range, the unique
// keys, NOT NULL and foreign keys.
TEST_F(SchemaTest, OtherChecksAndUniqueConstraints) {
  // Lays down the rows that the cases below collide with. Months 1 and 12 go in here and so show
  // that both ends of the range are allowed; 0 and 13 are refused later.
  run("INSERT INTO bills (label, default_amount, start_month) VALUES ('Rent', 1200, '2026-01-01');"
      "INSERT INTO accounts (name, type) VALUES ('Card', 'credit_card');"
      "INSERT INTO monthly_overrides (bill_id, month_number, amount) VALUES (1, 1, 10), (1, 12, 20);"
      "INSERT INTO strategy_config (id, attack_order, applied_at) VALUES (1, '[1]', '2026-01-01');"
      "INSERT INTO cc_cycle_snapshots (account_id, cycle_closing_date, sealed_balance) "
      "VALUES (1, '2026-01-15', 100);"
      "INSERT INTO event_completions (event_type, event_id, month) VALUES ('bill', 1, '2026-01-01')");
  struct Case {
    const char* name;
    const char* sql;
    // Start of the expected message. For the unique keys it goes on to the column names, which
    // tells the intended constraint from another one on the same table.
    const char* message_start;
  } cases[] = {
      {"second strategy row", "INSERT INTO strategy_config (id, attack_order, applied_at) VALUES (2, '[]', 'x')",
       "CHECK constraint failed"},
      {"month number 0", "INSERT INTO monthly_overrides (bill_id, month_number, amount) VALUES (1, 0, 1)",
       "CHECK constraint failed"},
      {"month number 13", "INSERT INTO monthly_overrides (bill_id, month_number, amount) VALUES (1, 13, 1)",
       "CHECK constraint failed"},
      {"second override of a month",
       "INSERT INTO monthly_overrides (bill_id, month_number, amount) VALUES (1, 12, 1)",
       "UNIQUE constraint failed: monthly_overrides.bill_id, monthly_overrides.month_number"},
      {"second snapshot of a cycle",
       "INSERT INTO cc_cycle_snapshots (account_id, cycle_closing_date, sealed_balance) VALUES (1, '2026-01-15', 1)",
       "UNIQUE constraint failed: cc_cycle_snapshots.account_id, cc_cycle_snapshots.cycle_closing_date"},
      {"second completion",
       "INSERT INTO event_completions (event_type, event_id, month) VALUES ('bill', 1, '2026-01-01')",
       "UNIQUE constraint failed: event_completions.event_type"},
      {"missing name", "INSERT INTO accounts (type) VALUES ('checking')", "NOT NULL constraint failed: accounts.name"},
      {"bill of no account",
       "INSERT INTO bills (label, default_amount, start_month, pay_from_account_id) VALUES ('B', 1, 'x', 99)",
       "FOREIGN KEY constraint failed"},
  };
  // The cases do not depend on each other: a refused statement leaves its table as it was, so each
  // meets the same starting rows. The last case also shows that this connection enforces foreign
  // keys, which SQLite does per connection.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string message = refused(c.sql);
    EXPECT_TRUE(message.starts_with(c.message_start)) << message;
  }
  // The strategy command replaces row 1.
  run("INSERT OR REPLACE INTO strategy_config (id, attack_order, applied_at) VALUES (1, '[2]', '2026-02-01')");
  // OR REPLACE deletes the row that holds the same id and inserts the new one, so a single row
  // with the new order is left.
  EXPECT_EQ(rows("SELECT id, attack_order FROM strategy_config"), Lines{"1|[2]"});
}

// A slot is item type, item, month and duration, counted separately for the live plan and for each
// sandbox.
TEST_F(SchemaTest, AmountChangeSlotsAreUniquePerPlanAndDuration) {
  // Takes the live lasting slot of bill 7 for March. No bill 7 exists, which is accepted because
  // item_id has no foreign key.
  run("INSERT INTO sandbox_sessions (label) VALUES ('S1'), ('S2');"
      "INSERT INTO amount_changes (item_type, item_id, effective_month, kind, value) "
      "VALUES ('bill', 7, '2026-03-01', 'set', 80)");
  // The last two values are the duration, 0 for lasting and 1 for one-month, and the sandbox
  // session, NULL for the live plan.
  const std::string insert =
      "INSERT INTO amount_changes (item_type, item_id, effective_month, kind, value, one_month, "
      "sandbox_session_id) VALUES ";
  // Coexist with the live lasting change: a one-month change, sandbox changes, other items and months.
  run(insert + "('bill', 7, '2026-03-01', 'set', 90, 1, NULL)");
  // The same item, month and duration as the first row, but inside session 1; the live index does
  // not see rows that have a session.
  run(insert + "('bill', 7, '2026-03-01', 'set', 70, 0, 1)");
  run(insert + "('bill', 7, '2026-03-01', 'set', 60, 0, 2)");
  // Differs from the 70 above only in its duration, so one sandbox can hold both.
  run(insert + "('bill', 7, '2026-03-01', 'set', 50, 1, 1)");
  run(insert + "('income', 7, '2026-03-01', 'set', 1, 0, NULL)");
  run(insert + "('bill', 7, '2026-04-01', 'set', 1, 0, NULL)");
  // The kind is not part of the slot: a lasting percent is refused because the lasting set of 80
  // already holds March.
  EXPECT_EQ(refused(insert + "('bill', 7, '2026-03-01', 'percent', 5, 0, NULL)"),
            "UNIQUE constraint failed: amount_changes.item_type, amount_changes.item_id, "
            "amount_changes.effective_month, amount_changes.one_month");
  // Collides with the one-month 90, which shows that the one-month slot is guarded as strictly as
  // the lasting one.
  EXPECT_EQ(refused(insert + "('bill', 7, '2026-03-01', 'ends', NULL, 1, NULL)"),
            "UNIQUE constraint failed: amount_changes.item_type, amount_changes.item_id, "
            "amount_changes.effective_month, amount_changes.one_month");
  // Collides with the 70 of session 1. The message now lists sandbox_session_id too, so it is the
  // sandbox index that refused the row.
  EXPECT_EQ(refused(insert + "('bill', 7, '2026-03-01', 'set', 1, 0, 1)"),
            "UNIQUE constraint failed: amount_changes.item_type, amount_changes.item_id, "
            "amount_changes.effective_month, amount_changes.one_month, amount_changes.sandbox_session_id");
  // The writers' upsert names the live index's condition as its conflict target.
  run(insert + "('bill', 7, '2026-03-01', 'set', 85, 0, NULL) ON CONFLICT (item_type, item_id, effective_month, "
               "one_month) WHERE sandbox_session_id IS NULL DO UPDATE SET value = excluded.value");
  // Row 1 went from 80 to 85 in place and kept its id, so the upsert took the update path. The
  // session rows for the same month were not its target.
  EXPECT_EQ(rows("SELECT value FROM amount_changes WHERE id = 1"), Lines{"85.0"});
}

// Bill 1 belongs to the card and pays it, bill 2 only pays it and bill 3 is paid from it, so one
// DELETE meets a cascade, a blocking key and a key that is set to NULL.
TEST_F(SchemaTest, AccountDeletionCascadesToChildBillsButNotPastAPaymentBill) {
  run("INSERT INTO accounts (name) VALUES ('Checking');"                                   // 1
      "INSERT INTO accounts (name, type) VALUES ('Card', 'credit_card');"                  // 2
      // 1: the card's own payment bill; 2: another bill that pays the card; 3: paid from the card.
      "INSERT INTO bills (label, default_amount, start_month, pay_to_account_id, parent_account_id) "
      "VALUES ('Card payment', 50, '2026-01-01', 2, 2);"
      "INSERT INTO bills (label, default_amount, start_month, pay_to_account_id) "
      "VALUES ('Extra card payment', 20, '2026-01-01', 2);"
      "INSERT INTO bills (label, default_amount, start_month, pay_from_account_id) "
      "VALUES ('Streaming', 10, '2026-01-01', 2);"
      "INSERT INTO amount_changes (item_type, item_id, effective_month, kind, value) VALUES "
      "('bill', 1, '2026-02-01', 'set', 60), ('bill', 3, '2026-02-01', 'set', 12), "
      "('income', 1, '2026-02-01', 'set', 5);"
      "INSERT INTO balance_history (account_id, balance) VALUES (2, -300);"
      "INSERT INTO spending_entries (bill_id, month, amount) VALUES (1, '2026-01-01', 5)");

  // Taken so that the refused DELETE can be shown to have changed nothing.
  const Lines before = testing::database_snapshot(conn_);
  // Bill 2 is what blocks it: its pay_to_account_id would be left pointing at a missing account.
  // Bill 1 points there too but goes in the same cascade, and a NO ACTION key is checked at the
  // end of the statement, when bill 1 is gone.
  EXPECT_EQ(refused("DELETE FROM accounts WHERE id = 2"), "FOREIGN KEY constraint failed");
  // By the time the key is found broken, the cascade may have removed bill 1 and its entries; a
  // failed statement takes these steps back as well.
  EXPECT_EQ(testing::database_snapshot(conn_), before);

  // Moves the blocking bill to account 1. The same DELETE then goes through, which confirms that
  // this key was the only obstacle.
  run("UPDATE bills SET pay_to_account_id = 1 WHERE id = 2");
  run("DELETE FROM accounts WHERE id = 2");
  // Bill 1 is gone with its parent, bill 2 keeps its new target, and bill 3 survives with its
  // paying account cleared.
  EXPECT_EQ(rows("SELECT id, pay_from_account_id, pay_to_account_id FROM bills ORDER BY id"),
            (Lines{"2|NULL|1", "3|NULL|NULL"}));
  // The child bill's changes went with it (trigger); the other bill's and the income change stay.
  EXPECT_EQ(rows("SELECT item_type, item_id FROM amount_changes ORDER BY id"), (Lines{"bill|3", "income|1"}));
  EXPECT_EQ(rows("SELECT count(*) FROM balance_history"), Lines{"0"});
  // Reached in two steps: the account takes bill 1, and bill 1 takes its spending entry.
  EXPECT_EQ(rows("SELECT count(*) FROM spending_entries"), Lines{"0"});
}

// Follows the cascade from a scenario to its income streams, then to their adjustments by foreign
// key and their amount changes by trigger.
TEST_F(SchemaTest, ScenarioDeletionTakesItsStreamsAndTheirChanges) {
  // 'Job change' becomes scenario 2, as the seeded baseline is 1. The bill change for item 2 is
  // put in on purpose: it shares its number with the stream that will go, so it tests the
  // trigger's item_type condition.
  run("INSERT INTO scenarios (name) VALUES ('Job change');"
      "INSERT INTO income_streams (scenario_id, label, amount, start_month) VALUES "
      "(1, 'Pay', 3000, '2026-01-01'), (2, 'New pay', 4000, '2026-01-01');"
      "INSERT INTO income_adjustments (income_stream_id, effective_month, new_amount) VALUES (2, '2026-06-01', 1);"
      "INSERT INTO scenario_switches (from_scenario_id, to_scenario_id, switch_month) VALUES "
      "(1, 2, '2026-06-01'), (2, 1, '2027-01-01');"
      "INSERT INTO amount_changes (item_type, item_id, effective_month, kind, value) VALUES "
      "('income', 1, '2026-02-01', 'set', 1), ('income', 2, '2026-02-01', 'set', 2), "
      "('bill', 2, '2026-02-01', 'set', 3)");
  run("DELETE FROM scenarios WHERE id = 2");
  EXPECT_EQ(rows("SELECT id FROM income_streams"), Lines{"1"});
  // Stream 2 had the only adjustment, so the table is empty once the stream goes.
  EXPECT_EQ(rows("SELECT count(*) FROM income_adjustments"), Lines{"0"});
  // Of the two rows for item 2, the income one goes and the bill one stays.
  EXPECT_EQ(rows("SELECT item_type, item_id FROM amount_changes ORDER BY id"), (Lines{"income|1", "bill|2"}));
  // A switch to the scenario goes; a switch from it now applies from any scenario.
  EXPECT_EQ(rows("SELECT from_scenario_id, to_scenario_id FROM scenario_switches"), Lines{"NULL|1"});
}

// Session 1 is deleted while live rows and rows of session 2 stand next to its own, so both a
// missed row and one taken by mistake show up.
TEST_F(SchemaTest, SandboxDeletionRemovesItsRowsAndKeepsTheRest) {
  // The bills get ids 1 (live), 2 (session 1) and 3 (session 2), and the streams 1 (live) and 2
  // (session 1). Some of session 1's rows hang on live parents, so they can only go through their
  // own link to the session.
  run("INSERT INTO sandbox_sessions (label) VALUES ('What if'), ('Other');"
      "INSERT INTO bills (label, default_amount, start_month) VALUES ('Live', 10, '2026-01-01');"
      "INSERT INTO bills (label, default_amount, start_month, sandbox_session_id) VALUES "
      "('Sandbox', 20, '2026-01-01', 1), ('Other sandbox', 30, '2026-01-01', 2);"
      "INSERT INTO income_streams (scenario_id, label, amount, start_month, sandbox_session_id) VALUES "
      "(1, 'Live pay', 1, '2026-01-01', NULL), (1, 'Sandbox pay', 2, '2026-01-01', 1);"
      "INSERT INTO amount_changes (item_type, item_id, effective_month, kind, value, sandbox_session_id) VALUES "
      "('bill', 1, '2026-02-01', 'set', 11, NULL), ('bill', 1, '2026-02-01', 'set', 12, 1), "
      "('bill', 1, '2026-02-01', 'set', 13, 2);"
      "INSERT INTO income_adjustments (income_stream_id, effective_month, new_amount, sandbox_session_id) VALUES "
      "(1, '2026-03-01', 5, 1), (1, '2026-03-01', 6, NULL);"
      "INSERT INTO one_time_income (label, amount, planned_month, sandbox_session_id) VALUES "
      "('Gift', 1, '2026-05-01', 1), ('Bonus', 2, '2026-05-01', NULL);"
      "INSERT INTO one_time_expenses (label, amount, planned_month, sandbox_session_id) VALUES "
      "('Trip', 1, '2026-05-01', 1);"
      "INSERT INTO one_time_transfers (label, amount, planned_month, sandbox_session_id) VALUES "
      "('Move', 1, '2026-05-01', 1);"
      "INSERT INTO scenario_switches (to_scenario_id, switch_month, sandbox_session_id) VALUES "
      "(1, '2026-05-01', 1);"
      "INSERT INTO milestones (label, planned_month, sandbox_session_id) VALUES "
      "('House', '2030-01-01', 1), ('Retire', '2050-01-01', NULL);"
      "INSERT INTO chart_configurations (label, sandbox_session_id) VALUES ('Sandbox chart', 1);"
      "INSERT INTO bill_amount_schedule (bill_id, effective_month, amount, sandbox_session_id) VALUES "
      "(1, '2026-04-01', 15, 1)");
  // Foreign keys do all of the work here: no trigger fires when a session row is deleted.
  run("DELETE FROM sandbox_sessions WHERE id = 1");
  EXPECT_EQ(rows("SELECT label FROM bills ORDER BY id"), (Lines{"Live", "Other sandbox"}));
  EXPECT_EQ(rows("SELECT label FROM income_streams"), Lines{"Live pay"});
  // The three changes share bill 1 and February, one for each plan. Only the 12 of session 1 goes;
  // the live 11 and the 13 of session 2 remain.
  EXPECT_EQ(rows("SELECT value FROM amount_changes ORDER BY id"), (Lines{"11.0", "13.0"}));
  // The removed adjustment belonged to live stream 1, so it went by its session link and not with
  // its stream.
  EXPECT_EQ(rows("SELECT new_amount FROM income_adjustments"), Lines{"6.0"});
  EXPECT_EQ(rows("SELECT label FROM one_time_income"), Lines{"Bonus"});
  // This table and the next two held a single row each, all of session 1, so they end up empty.
  EXPECT_EQ(rows("SELECT count(*) FROM one_time_expenses"), Lines{"0"});
  EXPECT_EQ(rows("SELECT count(*) FROM one_time_transfers"), Lines{"0"});
  EXPECT_EQ(rows("SELECT count(*) FROM scenario_switches"), Lines{"0"});
  EXPECT_EQ(rows("SELECT label FROM milestones"), Lines{"Retire"});
  // The chart key is SET NULL, not CASCADE: the sandbox's chart survives without a session, next
  // to the seeded one.
  EXPECT_EQ(rows("SELECT label, sandbox_session_id FROM chart_configurations ORDER BY id"),
            (Lines{"Net worth overview|NULL", "Sandbox chart|NULL"}));
  // The older schedule table has no foreign key to the session.
  EXPECT_EQ(rows("SELECT amount, sandbox_session_id FROM bill_amount_schedule"), Lines{"15.0|1"});
}

// Checks the rollback in apply_fresh_schema by making a statement in the middle of the batch fail.
TEST(ApplyFreshSchema, AFailedBatchLeavesNothingBehind) {
  testing::TempDir dir;
  const std::string path = dir.file("taken.db");
  // Opened directly and not through the fixture, because this test needs a file on which the
  // schema has not been applied.
  auto conn = db::Connection::open(path, db::OpenMode::kCreate);
  ASSERT_TRUE(conn.has_value()) << conn.error().message;
  // A file that already has one of the later tables: the batch fails part-way through.
  ASSERT_TRUE(conn->execute_batch("CREATE TABLE amount_changes (x)").has_value());
  // Taken with the one clashing table in place, as that is the state the file has to return to.
  const Lines before = testing::database_snapshot(*conn);

  // The first text runs to its end here, seeds included, and sandbox_sessions is skipped as
  // already present. Only then does CREATE TABLE amount_changes fail, so there is a good deal to
  // undo.
  auto applied = schema::apply_fresh_schema(*conn);
  ASSERT_FALSE(applied.has_value());
  // The message is that of the failing CREATE, which shows that the later ROLLBACK did not replace
  // it.
  EXPECT_EQ(applied.error(), WriteError::sqlite("table amount_changes already exists"));
  // An open transaction would make a later BEGIN on this connection fail.
  EXPECT_FALSE(conn->in_transaction());
  // No filter on type, so leftover indexes and triggers would show too. sqlite_sequence, made
  // during the batch, is gone as well.
  EXPECT_EQ(query_rows(*conn, "SELECT name FROM sqlite_master"), Lines{"amount_changes"});
  EXPECT_EQ(testing::database_snapshot(*conn), before);
}

}  // namespace
}  // namespace qm
