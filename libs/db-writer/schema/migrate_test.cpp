/*
 * Upgrades database files of older schema versions and checks the rows and the schema that come
 * out. A test for step N starts from a LegacyDb of version N - 1, passes its rows as SQL to
 * migrated, and reads the result with query_rows. Since open_rw runs the rest of the chain as
 * well, the expected rows show the file after the last step, not just after step N. Tests of the
 * chain itself, of a rollback and of the helpers call the migrate functions directly on an open
 * connection. The fixed date in kClock decides the month in which steps start new bills and stop
 * old amounts.
 */
#include "db-writer/schema/migrate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/date.h"
#include "db-writer/base/open_rw.h"
#include "tests/support/db_rows.h"
#include "tests/support/fresh_db.h"
#include "tests/support/legacy_db.h"

namespace qm {
namespace {

using testing::LegacyDb;
using testing::query_rows;
using Lines = std::vector<std::string>;

// Moving this date changes expected rows: the payment bill made in step 1 starts on 2025-06-01,
// and the stop rows added in step 3 carry the same month. Dates that SQLite fills in with
// date('now') do not follow this clock.
const FixedClock kClock(make_date(2025, 6, 15));  // current month 2025-06-01

// Fills an older file, then upgrades it as every read-write open does.
db::Connection migrated(const LegacyDb& legacy, std::string_view fill) {
  {
    // The inner block closes this connection before open_rw opens the same path. The helper
    // returns a value, so gtest's ASSERT macros, which return nothing, cannot be used in it;
    // failures are recorded with EXPECT_TRUE and ADD_FAILURE instead.
    auto conn = legacy.open();
    EXPECT_TRUE(conn.has_value());
    if (auto ok = conn->execute_batch(fill); !ok) ADD_FAILURE() << "fill: " << ok.error().message;
  }
  RealFileSystem files;
  auto conn = open_rw(legacy.path(), kClock, files);
  EXPECT_TRUE(conn.has_value()) << conn.error().text();
  // When the open failed, the failure is already recorded above and the caller gets a
  // default-constructed Connection, because the function has to return something.
  return conn ? std::move(*conn) : db::Connection();
}

// The version check has to come before the transaction and before the first step. The compile
// count is exact, so one more cached statement on this path makes the test fail even if the file
// stays unchanged.
TEST(Migrate, AFileAtTheSupportedVersionIsLeftAlone) {
  testing::FreshDb fresh;
  auto conn = fresh.open();
  ASSERT_TRUE(conn.has_value());
  ASSERT_TRUE(migrate::run(*conn, kClock).has_value());
  EXPECT_FALSE(conn->in_transaction());
  EXPECT_EQ(conn->cache_compiles(), 1) << "only the version is read";
}

// A step with the signature that Step::apply asks for; it needs no date, so the clock has no name.
// SQLite refuses to add a column twice, so the step fails if it runs a second time, or if a real
// step ever adds bills.note.
WriteResult<void> add_bill_note(db::Connection& conn, const Clock&) {
  if (auto ok = conn.execute_batch("ALTER TABLE bills ADD COLUMN note TEXT"); !ok) {
    return std::unexpected(WriteError::sqlite(ok.error().message));
  }
  return {};
}

// The next version's step has to reach the files of today's version: the chain with a made-up step more
// upgrades such a file.
TEST(Migrate, TheNextStepUpgradesAFileAtTheSupportedVersion) {
  LegacyDb legacy(kSupportedSchemaVersion);
  auto conn = legacy.open();
  ASSERT_TRUE(conn.has_value());
  // steps() gives a read-only span, so the chain is copied before a step can be added. The new
  // step goes last, and its version equals the one handed to upgrade. The file is already at
  // kSupportedSchemaVersion, so the copied steps are not needed and only add_bill_note has work to
  // do.
  std::vector<migrate::Step> chain(migrate::steps().begin(), migrate::steps().end());
  chain.push_back({kSupportedSchemaVersion + 1, add_bill_note});
  auto done = migrate::upgrade(*conn, kClock, chain, kSupportedSchemaVersion + 1);
  ASSERT_TRUE(done.has_value()) << done.error().text();
  EXPECT_EQ(query_rows(*conn, "SELECT COUNT(*) FROM pragma_table_info('bills') WHERE name = 'note'"),
            Lines{"1"});
  EXPECT_EQ(query_rows(*conn, "PRAGMA user_version"), Lines{std::to_string(kSupportedSchemaVersion + 1)});
}

// Step 1: automatic payment bills of cards and lines of credit (version 0).
TEST(Migrate, StepOneTurnsAutomaticBillsIntoPaymentBills) {
  // Visa has no autopay, so bill 1 is converted in place: it loses its prefix, whatever the case
  // of 'AUTO: ', and its automatic flag. Heloc's bill 3 is converted too but keeps its label. Bill
  // 4 belongs to a sandbox session and stays automatic, without a parent. Account 5 has no bill
  // and gets none. The new Amex bill takes id 5, the next after 4, and is paid from account 1, the
  // card's cc_payment_account_id. The parent_account_id values are those after the whole chain, in
  // which step 2 also picks owners.
  LegacyDb legacy(0);
  auto conn = migrated(legacy, R"sql(
INSERT INTO accounts (id, name, type, cc_is_autopay, cc_payment_type, cc_payment_account_id)
  VALUES (1, 'Checking', 'checking', 0, 'full', NULL),
         (2, 'Visa', 'credit_card', 0, 'minimum', 1),
         (3, 'Amex', 'credit_card', 1, 'fixed', 1),
         (4, 'Heloc', 'line_of_credit', 0, 'full', NULL),
         (5, 'Loc fixed', 'line_of_credit', 0, 'full', NULL);
UPDATE accounts SET loc_payment_type = 'interest_only' WHERE id = 4;
UPDATE accounts SET loc_payment_type = 'fixed' WHERE id = 5;
INSERT INTO sandbox_sessions (id, label) VALUES (1, 'What if');
INSERT INTO bills (id, label, default_amount, start_month, is_auto_generated, auto_source_account_id,
                   pay_to_account_id, sandbox_session_id)
  VALUES (1, 'AUTO: Visa minimum', 25, '2025-01-01', 1, 2, 2, NULL),
         (2, 'Auto: Amex', 90, '2025-01-01', 1, 3, 3, NULL),
         (3, 'Auto: Heloc interest', 40, '2025-01-01', 1, 4, 4, NULL),
         (4, 'Auto: Visa sandbox', 30, '2025-01-01', 1, 2, 2, 1);
INSERT INTO spending_entries (bill_id, month, amount) VALUES (2, '2025-01-01', 90);
)sql");
  // The Amex card had autopay: its automatic bill went (with its spending) and a payment bill was made.
  EXPECT_EQ(query_rows(conn,
                       "SELECT id, label, default_amount, start_month, is_auto_generated, "
                       "auto_source_account_id, pay_to_account_id, parent_account_id, pay_from_account_id, "
                       "sandbox_session_id FROM bills ORDER BY id"),
            (Lines{"1|Visa minimum|25.0|2025-01-01|0|2|2|2|NULL|NULL",
                   "3|Auto: Heloc interest|40.0|2025-01-01|0|4|4|4|NULL|NULL",
                   "4|Auto: Visa sandbox|30.0|2025-01-01|1|2|2|NULL|NULL|1",
                   "5|Amex payment|0.0|2025-06-01|0|3|3|3|1|NULL"}));
  // Amex loses its autopay flag and its 'fixed' payment type becomes 'full', while Visa, which had
  // no autopay, keeps 'minimum'.
  EXPECT_EQ(query_rows(conn, "SELECT id, cc_is_autopay, cc_payment_type FROM accounts WHERE id IN (2, 3)"),
            (Lines{"2|0|minimum", "3|0|full"}));
  // The one spending entry belonged to bill 2, the deleted automatic bill, so none may remain.
  EXPECT_EQ(query_rows(conn, "SELECT COUNT(*) FROM spending_entries"), Lines{"0"});
}

// The card has autopay, so its automatic bill 1 goes as in the test above. Bill 2 already pays the
// card, so no 'Visa payment' bill is made next to it; bill 2 keeps its label and becomes the
// card's payment bill.
TEST(Migrate, StepOneKeepsAnotherBillThatPaysTheCard) {
  LegacyDb legacy(0);
  auto conn = migrated(legacy, R"sql(
INSERT INTO accounts (id, name, type, cc_is_autopay) VALUES (1, 'Visa', 'credit_card', 1);
INSERT INTO bills (id, label, default_amount, start_month, is_auto_generated, auto_source_account_id,
                   pay_to_account_id)
  VALUES (1, 'Auto: Visa', 25, '2025-01-01', 1, 1, 1),
         (2, 'Visa by hand', 60, '2025-01-01', 0, NULL, 1);
)sql");
  EXPECT_EQ(query_rows(conn, "SELECT id, label, parent_account_id FROM bills ORDER BY id"),
            Lines{"2|Visa by hand|1"});
}

// Step 2: the payment bill's owner (version 1).
TEST(Migrate, StepTwoMarksOneBillPerAccount) {
  // Among an account's live bills, one whose auto_source_account_id names the account comes first,
  // and the lowest id decides between equals. For Visa, bill 3 therefore wins over bill 2, which
  // has a lower id but no source, and over bill 4, which has a higher id. For Loc no bill has a
  // source, so bill 5 wins. Sandbox bill 1 is passed over, and the card without bills gets no new
  // one.
  LegacyDb legacy(1);
  auto conn = migrated(legacy, R"sql(
INSERT INTO accounts (id, name, type) VALUES (1, 'Visa', 'credit_card'), (2, 'Loc', 'line_of_credit'),
                                             (3, 'Empty card', 'credit_card');
INSERT INTO sandbox_sessions (id, label) VALUES (1, 'What if');
INSERT INTO bills (id, label, default_amount, start_month, auto_source_account_id, pay_to_account_id,
                   sandbox_session_id)
  VALUES (1, 'sandbox Visa', 1, '2025-01-01', 1, 1, 1),
         (2, 'Visa extra', 2, '2025-01-01', NULL, 1, NULL),
         (3, 'Visa made for it', 3, '2025-01-01', 1, 1, NULL),
         (4, 'Visa another', 4, '2025-01-01', 1, 1, NULL),
         (5, 'Loc first', 5, '2025-01-01', NULL, 2, NULL),
         (6, 'Loc second', 6, '2025-01-01', NULL, 2, NULL);
)sql");
  EXPECT_EQ(query_rows(conn, "SELECT id, parent_account_id FROM bills ORDER BY id"),
            (Lines{"1|NULL", "2|NULL", "3|1", "4|NULL", "5|2", "6|NULL"}));
}

// Step 3: schedule sources and stale strategy amounts (version 2).
TEST(Migrate, StepThreeStopsStaleStrategyAmounts) {
  // Rows labelled 'Prune: ' or 'Cascade: ' get the source 'prune', terminators get 'system' and
  // the rest 'user'. A bill is stopped only if a strategy amount is in force in June 2025. Bill 3
  // is then on its user amount of May, since its strategy row starts in July, and bill 4 already
  // ended in April, so neither gets a stop row in either case.
  const char* fill = R"sql(
INSERT INTO accounts (id, name, type, cc_payment_type)
  VALUES (1, 'Full card', 'credit_card', 'full'), (2, 'Fixed card', 'credit_card', 'fixed'),
         (3, 'Future prune', 'credit_card', 'full'), (4, 'Ended prune', 'credit_card', 'full');
INSERT INTO bills (id, label, default_amount, start_month, pay_to_account_id, parent_account_id)
  VALUES (1, 'Full card payment', 0, '2025-01-01', 1, 1), (2, 'Fixed card payment', 0, '2025-01-01', 2, 2),
         (3, 'Future payment', 0, '2025-01-01', 3, 3), (4, 'Ended payment', 0, '2025-01-01', 4, 4);
INSERT INTO bill_amount_schedule (id, bill_id, effective_month, amount, label, is_terminator)
  VALUES (1, 1, '2025-02-01', 300, 'Prune: attack', 0),
         (2, 2, '2025-03-01', 200, 'Cascade: roll over', 0),
         (3, 3, '2025-05-01', 100, 'user amount', 0),
         (4, 3, '2025-07-01', 150, 'Prune: later', 0),
         (5, 4, '2025-02-01', 120, 'Prune: attack', 0),
         (6, 4, '2025-04-01', 0, NULL, 1);
)sql";
  // Both cases share the rows above and differ only in whether strategy_config has an applied
  // strategy. Without one, bills 1 and 2 get the stop rows 7 and 8; with one, the fixed card keeps
  // its amount of 200 and only row 7 is added.
  struct Case {
    const char* name;
    const char* strategy;
    Lines want;
  } cases[] = {
      {"no strategy applied: every card's strategy amount in force stops this month",
       "",
       {"1|1|2025-02-01|300.0|Prune: attack|0|prune", "2|2|2025-03-01|200.0|Cascade: roll over|0|prune",
        "3|3|2025-05-01|100.0|user amount|0|user", "4|3|2025-07-01|150.0|Prune: later|0|prune",
        "5|4|2025-02-01|120.0|Prune: attack|0|prune", "6|4|2025-04-01|0.0|NULL|1|system",
        "7|1|2025-06-01|0.0|NULL|1|system", "8|2|2025-06-01|0.0|NULL|1|system"}},
      {"a strategy applied: only cards paid in full stop",
       "INSERT INTO strategy_config (id, attack_order, applied_at) VALUES (1, '[1, 2]', '2025-01-01');",
       {"1|1|2025-02-01|300.0|Prune: attack|0|prune", "2|2|2025-03-01|200.0|Cascade: roll over|0|prune",
        "3|3|2025-05-01|100.0|user amount|0|user", "4|3|2025-07-01|150.0|Prune: later|0|prune",
        "5|4|2025-02-01|120.0|Prune: attack|0|prune", "6|4|2025-04-01|0.0|NULL|1|system",
        "7|1|2025-06-01|0.0|NULL|1|system"}},
  };
  // Each case builds its own file, because the upgrade raises the file's version and the steps
  // would not run on it again.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LegacyDb legacy(2);
    auto conn = migrated(legacy, std::string(fill) + c.strategy);
    EXPECT_EQ(query_rows(conn,
                         "SELECT id, bill_id, effective_month, amount, label, is_terminator, source FROM "
                         "bill_amount_schedule ORDER BY id"),
              c.want);
  }
}

// Step 4: event_completions with five event types (version 3).
TEST(Migrate, StepFourRebuildsCompletionsKeepingIds) {
  // The ids 4 and 9 have a gap, so a copy that numbered the rows anew would show up. The
  // completion time 'x' has to come through as it is: the step copies the text and does not parse
  // it.
  LegacyDb legacy(3);
  auto conn = migrated(legacy, R"sql(
INSERT INTO event_completions (id, event_type, event_id, month, completed_at)
  VALUES (4, 'bill', 1, '2025-01-01', '2025-01-03 10:00:00'), (9, 'one_time_expense', 2, '2025-02-01', 'x');
)sql");
  EXPECT_EQ(query_rows(conn, "SELECT * FROM event_completions ORDER BY id"),
            (Lines{"4|bill|1|2025-01-01|2025-01-03 10:00:00", "9|one_time_expense|2|2025-02-01|x"}));
  // A 'one_time_transfer' row must now pass the CHECK list of the rebuilt table.
  ASSERT_TRUE(conn.execute_batch("INSERT INTO event_completions (event_type, event_id, month) VALUES "
                                 "('one_time_transfer', 3, '2025-03-01')")
                  .has_value());
  // Numbering goes on after the highest copied id, 9, so the new row gets 10.
  EXPECT_EQ(query_rows(conn, "SELECT id FROM event_completions WHERE event_type = 'one_time_transfer'"),
            Lines{"10"});
  // Dropping a table in SQLite drops its indexes too, so a rebuild has to create them again. The
  // indexes that SQLite makes by itself for UNIQUE or PRIMARY KEY constraints have a NULL sql and
  // are left out here.
  EXPECT_EQ(query_rows(conn,
                       "SELECT name FROM sqlite_master WHERE tbl_name = 'event_completions' AND type = "
                       "'index' AND sql IS NOT NULL ORDER BY name"),
            (Lines{"idx_event_completions_lookup", "idx_event_completions_month"}));
}

// Step 5: amount_changes filled from the two older tables (version 4).
TEST(Migrate, StepFiveCopiesOlderChanges) {
  // Foreign keys are off during the fill so that rows can name stream 9, bill 2 and sessions 7 and
  // 8, which do not exist. Of the ten older rows, those four stay behind and the two of March for
  // stream 1 merge into one, which leaves five. A terminator becomes a 'resume' without a value.
  // The bill's rows lie two months apart, so step 6, which runs as well, finds no pair to fold.
  LegacyDb legacy(4);
  auto conn = migrated(legacy, R"sql(
PRAGMA foreign_keys = OFF;
INSERT INTO sandbox_sessions (id, label) VALUES (1, 'What if');
INSERT INTO income_streams (id, scenario_id, label, amount, start_month) VALUES (1, 1, 'Salary', 3000, '2025-01-01');
INSERT INTO bills (id, label, default_amount, start_month) VALUES (1, 'Rent', 1000, '2025-01-01');
INSERT INTO income_adjustments (id, income_stream_id, effective_month, new_amount, label, sandbox_session_id,
                                created_at)
  VALUES (1, 1, '2025-03-01', 3100, 'raise', NULL, '2025-01-05'),
         (2, 1, '2025-03-01', 3200, NULL, NULL, '2025-01-06'),
         (3, 1, '2025-04-01', 3300, NULL, 1, '2025-01-07'),
         (4, 1, '2025-05-01', 3400, NULL, 7, '2025-01-08'),
         (5, 9, '2025-05-01', 3500, NULL, NULL, '2025-01-09');
INSERT INTO bill_amount_schedule (id, bill_id, effective_month, amount, label, sandbox_session_id,
                                  is_terminator, source, created_at)
  VALUES (1, 1, '2025-01-01', 1100, 'first', NULL, 0, 'user', '2025-01-10'),
         (2, 1, '2025-03-01', 0, NULL, NULL, 1, 'system', '2025-01-11'),
         (3, 1, '2025-05-01', 1200, 'Prune: x', NULL, 0, 'prune', '2025-01-12'),
         (4, 1, '2025-04-01', 1300, NULL, 8, 0, 'user', '2025-01-13'),
         (5, 2, '2025-04-01', 1400, NULL, NULL, 0, 'user', '2025-01-14');
PRAGMA foreign_keys = ON;
)sql");
  // A later row of the same slot wins (income keeps an earlier label); rows of missing items or sessions stay
  // behind; the first row's creation date stays.
  EXPECT_EQ(query_rows(conn,
                       "SELECT item_type, item_id, effective_month, kind, value, one_month, source, label, "
                       "sandbox_session_id, created_at FROM amount_changes ORDER BY id"),
            (Lines{"income|1|2025-03-01|set|3200.0|0|user|raise|NULL|2025-01-05",
                   "income|1|2025-04-01|set|3300.0|0|user|NULL|1|2025-01-07",
                   "bill|1|2025-01-01|set|1100.0|0|user|first|NULL|2025-01-10",
                   "bill|1|2025-03-01|resume|NULL|0|system|NULL|NULL|2025-01-11",
                   "bill|1|2025-05-01|set|1200.0|0|prune|Prune: x|NULL|2025-01-12"}));
  // The step copies and does not move: the older table still holds its five rows, also those that
  // were merged or left behind.
  EXPECT_EQ(query_rows(conn, "SELECT COUNT(*) FROM income_adjustments"), Lines{"5"});
  // The delete triggers now exist.
  ASSERT_TRUE(conn.execute_batch("DELETE FROM bills WHERE id = 1").has_value());
  // Deleting the bill takes its three amount changes along, and the two income rows stay.
  EXPECT_EQ(query_rows(conn, "SELECT item_type FROM amount_changes"), (Lines{"income", "income"}));
}

// With the column dropped, created_at_expr falls back to date('now'). The comparison is made in
// SQL because that is the real current day and not the day of kClock.
TEST(Migrate, StepFiveDatesRowsOfATableWithoutCreatedAtToday) {
  LegacyDb legacy(4);
  auto conn = migrated(legacy, R"sql(
ALTER TABLE bill_amount_schedule DROP COLUMN created_at;
INSERT INTO bills (id, label, default_amount, start_month) VALUES (1, 'Rent', 1000, '2025-01-01');
INSERT INTO bill_amount_schedule (bill_id, effective_month, amount) VALUES (1, '2025-02-01', 1100);
)sql");
  EXPECT_EQ(query_rows(conn, "SELECT created_at = date('now') FROM amount_changes"), Lines{"1"});
}

// Step 6: raise months, indexes with one_month, sandbox stops, folding (version 5).
TEST(Migrate, StepSixFoldsOneMonthAmounts) {
  // In the first case nothing is in force before March, so the set is marked as one month and the
  // resume, left with nothing to undo, is deleted. In the second, 50 is in force from January;
  // April sets 50 again, so March's 80 is marked and April's row goes as a repeat. In the third
  // the same rows belong to a bill with a rate of 0.03: March is still marked, but April stays,
  // since the bill is in escalating_bills.
  struct Case {
    const char* name;
    const char* rows;
    double escalation;
    Lines want;
  } cases[] = {
      {"a set undone by a resume becomes one row",
       "(1, '2025-03-01', 'set', 80), (1, '2025-04-01', 'resume', NULL)",
       0.0,
       {"2025-03-01|set|80.0|1"}},
      {"a set undone by a set back to the lasting amount",
       "(1, '2025-01-01', 'set', 50), (1, '2025-03-01', 'set', 80), (1, '2025-04-01', 'set', 50)",
       0.0,
       {"2025-01-01|set|50.0|0", "2025-03-01|set|80.0|1"}},
      {"an escalating bill keeps the set that restarts its count",
       "(1, '2025-01-01', 'set', 50), (1, '2025-03-01', 'set', 80), (1, '2025-04-01', 'set', 50)",
       0.03,
       {"2025-01-01|set|50.0|0", "2025-03-01|set|80.0|1", "2025-04-01|set|50.0|0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LegacyDb legacy(5);
    // The rows of a case are spliced in as a VALUES list, whose columns SQLite names column1,
    // column2 and so on; column1 is the bill's id, so each row has to start with 1. The rate is
    // written out as text, 0.030000 for the escalating bill.
    auto conn =
        migrated(legacy, std::string("INSERT INTO bills (id, label, default_amount, start_month, "
                                     "escalation_rate) VALUES (1, 'Power', 60, '2025-01-01', ") +
                             std::to_string(c.escalation) +
                             ");\nINSERT INTO amount_changes (item_type, item_id, effective_month, kind, "
                             "value) SELECT 'bill', column1, column2, column3, column4 FROM (VALUES " +
                             c.rows + ");");
    EXPECT_EQ(query_rows(conn,
                         "SELECT effective_month, kind, value, one_month FROM amount_changes ORDER BY "
                         "effective_month"),
              c.want);
  }
}

// A 'percent' or 'ends' row changes the amount in force, so a later 'set' of the old amount is no repeat and
// a later 'resume' still undoes something; dropping either would change the projected amounts.
TEST(Migrate, StepSixKeepsRowsThatUndoAPercentOrEndsChange) {
  // The 'percent' or 'ends' row sets the walk's state to kChanged, and InForce::equals is then
  // false for every value. In the last case March's 80 is followed by 50 in April, but the 50 of
  // January no longer counts as in force after February's percent row, so March is not marked and
  // April is not a repeat. In the third case the mark on March leaves the state at kChanged, so
  // April's resume still has something to undo and stays.
  struct Case {
    const char* name;
    const char* rows;
    Lines want;
  } cases[] = {
      {"a set back to the amount before a percent change",
       "(1, '2025-01-01', 'set', 50), (1, '2025-02-01', 'percent', 10), (1, '2025-04-01', 'set', 50)",
       {"2025-01-01|set|50.0|0", "2025-02-01|percent|10.0|0", "2025-04-01|set|50.0|0"}},
      {"a set that restarts a bill after it ended",
       "(1, '2025-01-01', 'set', 50), (1, '2025-03-01', 'ends', NULL), (1, '2025-05-01', 'set', 50)",
       {"2025-01-01|set|50.0|0", "2025-03-01|ends|NULL|0", "2025-05-01|set|50.0|0"}},
      {"a resume that undoes a percent change after a one-month set",
       "(1, '2025-01-01', 'percent', 10), (1, '2025-03-01', 'set', 80), (1, '2025-04-01', 'resume', NULL)",
       {"2025-01-01|percent|10.0|0", "2025-03-01|set|80.0|1", "2025-04-01|resume|NULL|0"}},
      {"a resume after a set and a percent change",
       "(1, '2025-01-01', 'set', 50), (1, '2025-02-01', 'percent', 10), (1, '2025-04-01', 'resume', NULL)",
       {"2025-01-01|set|50.0|0", "2025-02-01|percent|10.0|0", "2025-04-01|resume|NULL|0"}},
      {"a set of the percent-changed amount's old value folds no pair",
       "(1, '2025-01-01', 'set', 50), (1, '2025-02-01', 'percent', 10), (1, '2025-03-01', 'set', 80), (1, "
       "'2025-04-01', 'set', 50)",
       {"2025-01-01|set|50.0|0", "2025-02-01|percent|10.0|0", "2025-03-01|set|80.0|0",
        "2025-04-01|set|50.0|0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LegacyDb legacy(5);
    // No escalation rate is given. It would not matter here: a rate only protects a set that
    // equals the amount in force, and no set in these cases does.
    auto conn =
        migrated(legacy, std::string("INSERT INTO bills (id, label, default_amount, start_month) VALUES "
                                     "(1, 'Power', 60, '2025-01-01');\nINSERT INTO amount_changes "
                                     "(item_type, item_id, effective_month, kind, value) SELECT 'bill', "
                                     "column1, column2, column3, column4 FROM (VALUES ") +
                             c.rows + ");");
    EXPECT_EQ(query_rows(conn,
                         "SELECT effective_month, kind, value, one_month FROM amount_changes ORDER BY "
                         "effective_month"),
              c.want);
  }
}

// A 'set' of 0 inside a sandbox session becomes an 'ends' row without a value, for bills and for
// income. The live 'set' of 0 in March keeps its kind and its value, so the session id is what
// separates the two.
TEST(Migrate, StepSixEndsSandboxZeroSetsAndAddsRaiseMonths) {
  LegacyDb legacy(5);
  auto conn = migrated(legacy, R"sql(
INSERT INTO sandbox_sessions (id, label) VALUES (1, 'What if');
INSERT INTO bills (id, label, default_amount, start_month) VALUES (1, 'Gym', 40, '2025-01-01');
INSERT INTO amount_changes (item_type, item_id, effective_month, kind, value, sandbox_session_id)
  VALUES ('bill', 1, '2025-02-01', 'set', 0, 1), ('bill', 1, '2025-03-01', 'set', 0, NULL),
         ('income', 1, '2025-03-01', 'set', 0, 1);
)sql");
  EXPECT_EQ(query_rows(conn,
                       "SELECT item_type, effective_month, kind, value, sandbox_session_id FROM "
                       "amount_changes ORDER BY id"),
            (Lines{"bill|2025-02-01|ends|NULL|1", "bill|2025-03-01|set|0.0|NULL",
                   "income|2025-03-01|ends|NULL|1"}));
  // The column is looked up by name because ALTER TABLE puts added columns at the end, so its
  // position tells nothing. Both item tables need it.
  EXPECT_EQ(query_rows(conn, "SELECT COUNT(*) FROM pragma_table_info('bills') WHERE name = 'raise_month'"),
            Lines{"1"});
  EXPECT_EQ(
      query_rows(conn, "SELECT COUNT(*) FROM pragma_table_info('income_streams') WHERE name = 'raise_month'"),
      Lines{"1"});
  // One lasting and one one-month row may now share a month.
  EXPECT_TRUE(
      conn.execute_batch("INSERT INTO amount_changes (item_type, item_id, effective_month, kind, value, "
                         "one_month) VALUES ('bill', 1, '2025-03-01', 'set', 5, 1)")
          .has_value());
}

// Columns as "name type notnull default pk" in name order, so added columns may stand at the end.
Lines table_shape(db::Connection& conn) {
  // The words notnull, from and table are SQL keywords, so as column names they have to be quoted
  // in these queries. COALESCE is needed because joining text with NULL gives NULL, which would
  // hide the whole line of a column without a default.
  Lines shape =
      query_rows(conn,
                 "SELECT m.name || '.' || c.name || ' ' || c.type || ' ' || c.\"notnull\" || ' ' || "
                 "COALESCE(c.dflt_value, '-') || ' ' || c.pk FROM sqlite_master m, pragma_table_info(m.name) "
                 "c WHERE m.type = 'table' ORDER BY m.name, c.name");
  // Foreign keys are listed with their ON DELETE action, so a rebuilt table that lost a cascade
  // gives another shape.
  for (std::string& row : query_rows(conn,
                                     "SELECT m.name || ' fk ' || f.\"from\" || ' ' || f.\"table\" || ' ' || "
                                     "f.on_delete FROM sqlite_master m, pragma_foreign_key_list(m.name) f "
                                     "WHERE m.type = 'table' ORDER BY m.name, f.\"from\"")) {
    shape.push_back(std::move(row));
  }
  // Indexes and triggers are compared by their full SQL text, so a step has to create them with
  // the same wording as a fresh file, spaces included. Tables are compared by columns and foreign
  // keys only, so a table's CHECK list does not show in the shape.
  for (std::string& row : query_rows(conn,
                                     "SELECT type || ' ' || name || ' ' || COALESCE(sql, '') FROM "
                                     "sqlite_master WHERE type IN ('index', 'trigger') ORDER BY name")) {
    shape.push_back(std::move(row));
  }
  return shape;
}

TEST(Migrate, EveryOlderVersionEndsInTheFreshShape) {
  testing::FreshDb fresh;
  auto fresh_conn = fresh.open();
  ASSERT_TRUE(fresh_conn.has_value());
  const Lines want = table_shape(*fresh_conn);
  // The loop follows kSupportedSchemaVersion, so raising it brings the former version into this
  // test, and LegacyDb then has to be able to build a file of that version. The fill is empty:
  // only the schema counts here, and the step tests look at the rows.
  for (int version = 0; version < kSupportedSchemaVersion; ++version) {
    SCOPED_TRACE(version);
    LegacyDb legacy(version);
    auto conn = migrated(legacy, "");
    const Lines got = table_shape(conn);
    Lines missing, extra;
    std::set_difference(want.begin(), want.end(), got.begin(), got.end(), std::back_inserter(missing));
    std::set_difference(got.begin(), got.end(), want.begin(), want.end(), std::back_inserter(extra));
    EXPECT_EQ(missing, Lines{});
    EXPECT_EQ(extra, Lines{});
    EXPECT_EQ(query_rows(conn, "PRAGMA user_version"), Lines{std::to_string(kSupportedSchemaVersion)});
  }
}

// Both cases fail after work has been done. In the first, the 'Prune: a' row gives step 3
// something to change, and step 5 then fails on the table that already exists. In the second, the
// fill replaces event_completions with a table without a CHECK list so that 'bonus' can be stored,
// and step 4 fails when it copies that row.
TEST(Migrate, AFailingStepRollsEverythingBack) {
  struct Case {
    const char* name;
    int version;
    const char* fill;
    const char* error_start;
  } cases[] = {
      {"amount_changes already there, after steps 3 and 4 changed the file", 2, R"sql(
INSERT INTO accounts (id, name, type) VALUES (1, 'Visa', 'credit_card');
INSERT INTO bills (id, label, default_amount, start_month, pay_to_account_id, parent_account_id)
  VALUES (1, 'Visa payment', 0, '2025-01-01', 1, 1);
INSERT INTO bill_amount_schedule (bill_id, effective_month, amount, label) VALUES (1, '2025-02-01', 9, 'Prune: a');
CREATE TABLE amount_changes (id INTEGER PRIMARY KEY);
)sql",
       "sqlite: table amount_changes already exists"},
      {"a completion row that the new CHECK list refuses", 3, R"sql(
DROP TABLE event_completions;
CREATE TABLE event_completions (id INTEGER PRIMARY KEY AUTOINCREMENT, event_type TEXT NOT NULL,
  event_id INTEGER NOT NULL, month TEXT NOT NULL, completed_at TEXT NOT NULL DEFAULT (datetime('now')));
INSERT INTO event_completions (event_type, event_id, month) VALUES ('bill', 1, '2025-01-01'), ('bonus', 2, '2025-01-01');
)sql",
       "sqlite: CHECK constraint failed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LegacyDb legacy(c.version);
    auto conn = legacy.open();
    ASSERT_TRUE(conn.has_value());
    ASSERT_TRUE(conn->execute_batch(c.fill).has_value());
    // This runs before the snapshots, so whatever it changes belongs to the state that the
    // rollback has to restore.
    ASSERT_TRUE(ensure_schema(*conn).has_value());
    // Rows and schema are kept apart because a rollback has to bring back both: SQLite's schema
    // changes are part of the transaction like the data.
    const Lines rows = testing::database_snapshot(*conn);
    const Lines shape = table_shape(*conn);
    auto done = migrate::run(*conn, kClock);
    ASSERT_FALSE(done.has_value());
    // Only the start is compared, since SQLite adds the failing constraint after the words 'CHECK
    // constraint failed'.
    EXPECT_TRUE(done.error().text().starts_with(c.error_start)) << done.error().text();
    EXPECT_FALSE(conn->in_transaction());
    EXPECT_EQ(testing::database_snapshot(*conn), rows);
    EXPECT_EQ(table_shape(*conn), shape);
  }
}

// Without a sandbox_sessions table the filter must not name it, as SQLite refuses to compile a
// query on a missing table; all sandbox rows are then left out. In the same way created_at_expr
// gives a constant expression for a table without the column, so its result can be put into a
// SELECT either way.
TEST(MigrateHelpers, SandboxFilterAndCreatedAt) {
  EXPECT_EQ(migrate::sandbox_filter_sql("a", true),
            "(a.sandbox_session_id IS NULL OR EXISTS (SELECT 1 FROM sandbox_sessions x WHERE x.id = "
            "a.sandbox_session_id))");
  EXPECT_EQ(migrate::sandbox_filter_sql("b", false), "b.sandbox_session_id IS NULL");
  testing::FreshDb fresh;
  auto conn = fresh.open();
  ASSERT_TRUE(conn.has_value());
  ASSERT_TRUE(conn->execute_batch("CREATE TABLE undated (id INTEGER)").has_value());
  EXPECT_EQ(migrate::created_at_expr(*conn, "income_adjustments", "a"), "a.created_at");
  EXPECT_EQ(migrate::created_at_expr(*conn, "undated", "b"), "date('now')");
}

TEST(MigrateHelpers, BillEscalates) {
  testing::FreshDb fresh;
  auto conn = fresh.open();
  ASSERT_TRUE(conn.has_value());
  ASSERT_TRUE(
      conn->execute_batch("INSERT INTO bills (id, label, default_amount, start_month, escalation_rate) "
                          "VALUES (1, 'a', 1, '2025-01-01', NULL), (2, 'b', 1, '2025-01-01', 0), (3, 'c', 1, "
                          "'2025-01-01', 0.02)")
          .has_value());
  // A std::expected equals a plain value only if it holds one, so a failed query does not pass for
  // false here. Bill 1 has no rate, bill 2 a rate of zero, and bill 4 does not exist; all three
  // count as not escalating.
  EXPECT_EQ(migrate::bill_escalates(*conn, 1), false);
  EXPECT_EQ(migrate::bill_escalates(*conn, 2), false);
  EXPECT_EQ(migrate::bill_escalates(*conn, 3), true);
  EXPECT_EQ(migrate::bill_escalates(*conn, 4), false);
  // The drop comes last because the checks above need the column. Bill 3, true a moment ago, now
  // gives false and not an error.
  ASSERT_TRUE(conn->execute_batch("ALTER TABLE bills DROP COLUMN escalation_rate").has_value());
  EXPECT_EQ(migrate::bill_escalates(*conn, 3), false);
}

}  // namespace
}  // namespace qm
