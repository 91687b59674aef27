/*
 * Runs the four bill commands by name through the shared WriteCommandTest fixture and compares
 * both the JSON answer and the stored rows with literal text. Accepted calls go through ok,
 * refused ones through expect_refused with the exact message, so wording and prefixes are part of
 * what is pinned here. Most tests loop over a table of cases; in some the cases build on the rows
 * left by earlier ones, so their order matters. Seed rows that the commands cannot make, such as
 * sandbox bills, are written with plain SQL. Rows are compared as text with columns joined by a
 * bar and NULL spelled out.
 */
#include "app/commands/bill_commands.h"

#include <gtest/gtest.h>

#include "app/commands/write_command_test.h"

namespace qm::commands {
namespace {

using BillCommandsTest = testing::WriteCommandTest;
using Rows = std::vector<std::string>;

// Sends just the three required fields, so every other value seen below is a default. The month is
// sent as 2026-03 and comes back as the first day, 2026-03-01.
TEST_F(BillCommandsTest, CreateTakesTheDefaultsAndAnswersTheRecord) {
  Json bill =
      ok("create_bill", body_args(R"({"label": "Rent", "default_amount": 1200, "start_month": "2026-03"})"));
  EXPECT_EQ(bill, stored_bill(bill));
  EXPECT_EQ(bill["label"], "Rent");
  EXPECT_EQ(bill["default_amount"], 1200.0);
  EXPECT_EQ(bill["frequency"], "monthly");
  EXPECT_EQ(bill["start_month"], "2026-03-01");
  for (const char* key : {"category", "end_month", "pay_from_account_id", "pay_to_account_id", "notes",
                          "loan_original_principal", "loan_annual_rate", "loan_term_months",
                          "loan_origination_date", "escalation_rate", "auto_source_account_id"}) {
    EXPECT_TRUE(bill[key].is_null()) << key;
  }
  // The flags are compared with the number 0; a JSON false would not be equal to it, so this also
  // pins that the record answers flags as stored numbers.
  for (const char* key : {"is_seasonal", "sort_order", "loan_is_amortized", "is_locked", "is_auto_generated",
                          "is_user_edited", "is_envelope"}) {
    EXPECT_EQ(bill[key], 0) << key;
  }
  EXPECT_EQ(bill["is_active"], 1);
  // The answer leaves the sandbox column out, so its NULL has to be read from the table. The query
  // needs no WHERE because this test stores a single bill.
  EXPECT_FALSE(bill.contains("sandbox_session_id"));
  EXPECT_EQ(row("SELECT sandbox_session_id, parent_account_id, raise_month FROM bills"), "NULL|NULL|NULL");
}

// A value of the wrong kind for an optional field is not refused but read as if the field were
// absent, so the default applies. For the flags only a JSON integer counts: true and 1.0 leave
// is_seasonal at 0, and false leaves is_active at 1. An empty category is text and is stored as
// such, not as NULL. Months are cut to their first day, while loan_origination_date keeps its day.
TEST_F(BillCommandsTest, CreateReadsEachFieldByItsKind) {
  // The case with pay_from_account_id 1 needs this account, since the column is held by a foreign
  // key.
  make_account(R"({"name": "Checking"})");
  struct Case {
    const char* extra;  // fields beside label, default_amount and start_month
    // An SQL expression over the new bill. Several columns are joined with || into one text, which
    // turns NULL as a whole if one of them is NULL, so a single lost field fails the case.
    const char* query;
    const char* want;
  } cases[] = {
      {R"("frequency": 3)", "frequency", "monthly"},
      {R"("frequency": "quarterly")", "frequency", "quarterly"},
      {R"("is_seasonal": 1.0)", "is_seasonal", "0"},
      {R"("is_seasonal": true)", "is_seasonal", "0"},
      {R"("is_seasonal": 1)", "is_seasonal", "1"},
      {R"("is_active": false)", "is_active", "1"},
      {R"("is_active": 0)", "is_active", "0"},
      {R"("category": 5)", "category", "NULL"},
      {R"("category": "")", "category", ""},
      {R"("end_month": "2027-01-31")", "end_month", "2027-01-01"},
      {R"("end_month": null)", "end_month", "NULL"},
      {R"("pay_from_account_id": 1, "sort_order": -4, "is_envelope": 1)",
       "pay_from_account_id || '|' || sort_order || '|' || is_envelope", "1|-4|1"},
      {R"("loan_is_amortized": 1, "loan_original_principal": 20000, "loan_annual_rate": 0.0675,
          "loan_term_months": 60, "loan_origination_date": "2024-05-17", "escalation_rate": 0.03, "notes": "n")",
       "loan_is_amortized || '|' || loan_original_principal || '|' || loan_annual_rate || '|' || "
       "loan_term_months || '|' || loan_origination_date || '|' || escalation_rate || '|' || notes",
       "1|20000.0|0.0675|60|2024-05-17|0.03|n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.extra);
    // Each case adds another bill, so the check below selects by the answered id. The fixed part
    // also shows that an amount of 0 is accepted and that 2026-03-17 becomes 2026-03-01.
    Json bill = ok("create_bill", body_args(std::string(R"({"label": "B", "default_amount": 0, )") +
                                            R"("start_month": "2026-03-17", )" + c.extra + "}"));
    EXPECT_EQ(bill["start_month"], "2026-03-01");
    EXPECT_EQ(row("SELECT " + std::string(c.query) + " FROM bills WHERE id = " + dump_json(bill["id"])),
              c.want);
  }
}

TEST_F(BillCommandsTest, CreateRefusalsStoreNothing) {
  // The cases fix the order of the checks. Missing or wrongly typed label, default_amount and
  // start_month come first, with bare messages; then the amount's sign, the frequency and the
  // months, prefixed with the command name; the account ids fail last, in SQLite itself. A body
  // with -0.01, weekly and month x therefore reports just the amount. Frequencies are
  // case-sensitive, so Monthly is refused.
  struct Case {
    const char* body;
    const char* detail;
  } cases[] = {
      {R"({})", "label required"},
      {R"(null)", "label required"},
      {R"(["Rent", 5])", "label required"},
      {R"({"label": 5, "default_amount": 5, "start_month": "2026-03"})", "label required"},
      {R"({"label": "Rent"})", "default_amount required"},
      {R"({"label": "Rent", "default_amount": "5", "start_month": "2026-03"})", "default_amount required"},
      {R"({"label": "Rent", "default_amount": 5})", "start_month required"},
      {R"({"label": "Rent", "default_amount": -1, "start_month": "2026-03"})",
       "create_bill: invalid: amount must be non-negative"},
      {R"({"label": "Rent", "default_amount": -0.01, "frequency": "weekly", "start_month": "x"})",
       "create_bill: invalid: amount must be non-negative"},
      {R"({"label": "Rent", "default_amount": 5, "frequency": "weekly", "start_month": "x"})",
       "create_bill: invalid: bill frequency must be one of [\"monthly\", \"bimonthly\", \"quarterly\", "
       "\"semiannual\", \"annual\"]"},
      {R"({"label": "Rent", "default_amount": 5, "frequency": "Monthly", "start_month": "2026-03"})",
       "create_bill: invalid: bill frequency must be one of [\"monthly\", \"bimonthly\", \"quarterly\", "
       "\"semiannual\", \"annual\"]"},
      {R"({"label": "Rent", "default_amount": 5, "start_month": "2026-3"})",
       "create_bill: invalid: bad month: 2026-3"},
      {R"({"label": "Rent", "default_amount": 5, "start_month": "2026-03", "end_month": "2026"})",
       "create_bill: invalid: bad month: 2026"},
      {R"({"label": "Rent", "default_amount": 5, "start_month": "2026-03", "pay_from_account_id": 99})",
       "create_bill: sqlite: FOREIGN KEY constraint failed"},
      {R"({"label": "Rent", "default_amount": 5, "start_month": "2026-03", "pay_to_account_id": 99})",
       "create_bill: sqlite: FOREIGN KEY constraint failed"},
  };
  for (const auto& c : cases) expect_refused("create_bill", body_args(c.body), c.detail);
}

// Absent fields keep their value, and so do label, category and is_active when sent with the wrong
// kind. end_month differs: once the key is present, a value that is not text, such as null or 5,
// clears it, which is how a bill is made open-ended again.
TEST_F(BillCommandsTest, UpdateChangesOnlyWhatItIsGiven) {
  const int64_t account = make_account(R"({"name": "Checking"})");
  const int64_t id = make_bill(R"({"label": "Gym", "default_amount": 40, "start_month": "2026-01",
                                   "end_month": "2026-12", "category": "health", "notes": "n"})");
  // Holds the whole query, not just the column names; it is run again after each case.
  const std::string columns =
      "SELECT label, category, default_amount, frequency, start_month, end_month, pay_from_account_id, "
      "is_active, notes FROM bills WHERE id = " +
      std::to_string(id);
  // The cases run in order on one bill and each expects the changes of those before it. Gym+ and
  // 45.5 from the fourth case, for example, stay in all later rows, so moving or removing a case
  // changes what the next ones must expect.
  struct Case {
    const char* body;
    const char* want;
  } cases[] = {
      {R"({})", "Gym|health|40.0|monthly|2026-01-01|2026-12-01|NULL|1|n"},
      {R"(null)", "Gym|health|40.0|monthly|2026-01-01|2026-12-01|NULL|1|n"},
      {R"({"label": null, "category": 7, "is_active": true})",
       "Gym|health|40.0|monthly|2026-01-01|2026-12-01|NULL|1|n"},
      {R"({"label": "Gym+", "default_amount": 45.5, "frequency": "annual"})",
       "Gym+|health|45.5|annual|2026-01-01|2026-12-01|NULL|1|n"},
      {R"({"start_month": "2026-02-14", "end_month": "2027-06"})",
       "Gym+|health|45.5|annual|2026-02-01|2027-06-01|NULL|1|n"},
      {R"({"end_month": 5})", "Gym+|health|45.5|annual|2026-02-01|NULL|NULL|1|n"},
      {R"({"end_month": "2027-06"})", "Gym+|health|45.5|annual|2026-02-01|2027-06-01|NULL|1|n"},
      {R"({"end_month": null})", "Gym+|health|45.5|annual|2026-02-01|NULL|NULL|1|n"},
      {R"({"pay_from_account_id": 1, "is_active": 0, "notes": ""})",
       "Gym+|health|45.5|annual|2026-02-01|NULL|1|0|"},
  };
  // The last case names account 1 literally in its body, so the test stops here if the account got
  // another id.
  ASSERT_EQ(account, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    Json bill = ok("update_bill", id_body_args("billId", id, c.body));
    EXPECT_EQ(bill, stored_bill(bill));
    EXPECT_EQ(bill["id"], id);
    EXPECT_EQ(row(columns), c.want);
  }
}

TEST_F(BillCommandsTest, UpdateWithAnEmptyBodyOnlyRenewsTheStamp) {
  const int64_t id = make_bill(R"({"label": "Gym", "default_amount": 40, "start_month": "2026-01"})");
  // An old stamp makes the renewal visible; without it the bill would already carry today's date
  // from its creation.
  sql("UPDATE bills SET updated_at = '2000-01-01', is_user_edited = 0");
  const Rows before = rows("SELECT * FROM bills");
  Json bill = ok("update_bill", id_body_args("billId", id, "{}"));
  EXPECT_EQ(bill["updated_at"], row("SELECT date('now')"));
  EXPECT_EQ(bill["is_user_edited"], 0);
  // Putting the old stamp back lets whole rows be compared, which proves that no column other than
  // updated_at was touched, whatever columns the table has.
  sql("UPDATE bills SET updated_at = '2000-01-01'");
  EXPECT_EQ(rows("SELECT * FROM bills"), before);
}

TEST_F(BillCommandsTest, UpdateRefusalsChangeNothing) {
  const int64_t id = make_bill(R"({"label": "Gym", "default_amount": 40, "start_month": "2026-01"})");
  // Several cases carry more than one bad value to fix which is reported: the amount before the
  // frequency, the frequency before the month. An unknown account id passes those checks and is
  // stopped by the foreign key.
  struct Case {
    int64_t bill;
    const char* body;
    const char* detail;
  } cases[] = {
      {99, R"({"label": "x"})", "update_bill: invalid: bill 99 not found"},
      {id, R"({"default_amount": -1, "frequency": "weekly", "start_month": "x"})",
       "update_bill: invalid: amount must be non-negative"},
      {id, R"({"frequency": "weekly", "start_month": "x"})",
       "update_bill: invalid: bill frequency must be one of [\"monthly\", \"bimonthly\", \"quarterly\", "
       "\"semiannual\", \"annual\"]"},
      {id, R"({"start_month": "26-03"})", "update_bill: invalid: bad month: 26-03"},
      {id, R"({"end_month": "2026-3"})", "update_bill: invalid: bad month: 2026-3"},
      {id, R"({"pay_to_account_id": 99})", "update_bill: sqlite: FOREIGN KEY constraint failed"},
      // A bad value is refused even for a bill that does not exist: the checks come first.
      {99, R"({"default_amount": -1})", "update_bill: invalid: amount must be non-negative"},
  };
  for (const auto& c : cases) expect_refused("update_bill", id_body_args("billId", c.bill, c.body), c.detail);
}

// Deleting a bill removes its spending entries, monthly overrides, amount changes and amount
// schedule. Two things outlive it: the card's sealed cycle, which just loses its link to the bill,
// and the event completion.
TEST_F(BillCommandsTest, DeleteTakesTheBillsRowsWithIt) {
  const int64_t card = make_account(R"({"name": "Visa", "type": "credit_card"})");  // its payment bill is 1
  const int64_t gone =
      make_bill(R"({"label": "Groceries", "default_amount": 500, "start_month": "2026-01"})");
  const int64_t kept = make_bill(R"({"label": "Gym", "default_amount": 40, "start_month": "2026-01"})");
  // The SQL below writes bill ids 2 and 3 as literals, so the rows would hang on the wrong bills
  // if these did not hold.
  ASSERT_EQ(gone, 2);
  ASSERT_EQ(kept, 3);
  // Bill 3 gets a twin of most rows so that a delete without a proper condition would show. The
  // income change also has item_id 2: it must stay, because an item is identified by item_type and
  // item_id together. The change in sandbox session 1 belongs to bill 2 and must go with the live
  // one.
  sql("INSERT INTO sandbox_sessions (id, label) VALUES (1, 'What if');"
      "INSERT INTO spending_entries (bill_id, month, amount) VALUES (2, '2026-03-01', 20), (3, '2026-03-01', "
      "5);"
      "INSERT INTO monthly_overrides (bill_id, month_number, amount) VALUES (2, 12, 700), (3, 12, 0);"
      "INSERT INTO amount_changes (item_type, item_id, effective_month, kind, value) VALUES "
      "  ('bill', 2, '2026-06-01', 'set', 550), ('bill', 3, '2026-06-01', 'set', 45), "
      "  ('income', 2, '2026-06-01', 'set', 9);"
      "INSERT INTO amount_changes (item_type, item_id, effective_month, kind, sandbox_session_id) VALUES "
      "  ('bill', 2, '2026-07-01', 'ends', 1);"
      "INSERT INTO bill_amount_schedule (bill_id, effective_month, amount) VALUES (2, '2025-01-01', 450), "
      "  (3, '2025-01-01', 35);"
      "INSERT INTO cc_cycle_snapshots (account_id, cycle_closing_date, sealed_balance, bill_id) VALUES "
      "  (1, '2026-02-15', 300, 2);"
      "INSERT INTO event_completions (event_type, event_id, month) VALUES ('bill', 2, '2026-03-01');");

  EXPECT_TRUE(ok("delete_bill", id_args("billId", gone)).is_null());
  EXPECT_EQ(rows("SELECT id, label FROM bills ORDER BY id"), (Rows{"1|Visa payment", "3|Gym"}));
  EXPECT_EQ(rows("SELECT bill_id, amount FROM spending_entries"), (Rows{"3|5.0"}));
  EXPECT_EQ(rows("SELECT bill_id, amount FROM monthly_overrides"), (Rows{"3|0.0"}));
  EXPECT_EQ(rows("SELECT item_type, item_id, value FROM amount_changes ORDER BY id"),
            (Rows{"bill|3|45.0", "income|2|9.0"}));
  EXPECT_EQ(rows("SELECT bill_id, amount FROM bill_amount_schedule"), (Rows{"3|35.0"}));
  // The row stays with its balance of 300 and bill_id set to NULL, so the card's history is not
  // lost with the bill.
  EXPECT_EQ(rows("SELECT account_id, sealed_balance, bill_id FROM cc_cycle_snapshots"),
            (Rows{"1|300.0|NULL"}));
  EXPECT_EQ(rows("SELECT event_type, event_id FROM event_completions"), (Rows{"bill|2"}));
  EXPECT_EQ(card, 1);
}

TEST_F(BillCommandsTest, DeleteOfAMissingBillChangesNothing) {
  make_bill(R"({"label": "Gym", "default_amount": 40, "start_month": "2026-01"})");
  expect_refused("delete_bill", id_args("billId", 12), "delete_bill: invalid: bill 12 not found");
}

// Inactive bills and bills of a sandbox are left out. The rest are ordered by sort_order first,
// which puts a last. C comes before b as in a byte-wise comparison of labels, where capitals sort
// before small letters; ignoring case would give b first.
TEST_F(BillCommandsTest, ListHoldsTheLiveActiveBillsInOrder) {
  EXPECT_EQ(ok("list_bills"), Json::array());
  sql("INSERT INTO sandbox_sessions (id, label) VALUES (1, 'What if');"
      "INSERT INTO bills (label, default_amount, start_month, sort_order, is_active, sandbox_session_id) "
      "VALUES "
      "  ('b', 1, '2026-01-01', 0, 1, NULL), ('a', 2, '2026-01-01', 1, 1, NULL), ('C', 3, '2026-01-01', 0, "
      "1, NULL),"
      "  ('off', 4, '2026-01-01', 0, 0, NULL), ('sandbox', 5, '2026-01-01', 0, 1, 1)");
  // The command takes no arguments, and an unexpected one does not make it fail.
  Json list = ok("list_bills", R"({"unused": 1})");
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0]["label"], "C");
  EXPECT_EQ(list[1]["label"], "b");
  EXPECT_EQ(list[2]["label"], "a");
  // Every column of the row, plus what the bill costs this month.
  const std::string columns = row("SELECT COUNT(*) FROM pragma_table_info('bills')");
  // The count comes from the schema, so a column newly added to bills must show up in the list
  // too. The one extra key is display_amount, as this bill has no computed_payment.
  EXPECT_EQ(list[0].size(), std::stoul(columns) + 1);
  for (const char* key :
       {"sandbox_session_id", "applied_from_sandbox_id", "raise_month", "parent_account_id"}) {
    EXPECT_TRUE(list[0].contains(key)) << key;
  }
  // A bill that pays no card or credit line shows its own amount.
  EXPECT_EQ(list[2]["display_amount"], 2.0);
  EXPECT_FALSE(list[2].contains("computed_payment"));
}

TEST_F(BillCommandsTest, ListComputesCardAndCreditLinePayments) {
  // The expected minimum is 25 plus a month's interest: 1000 at 0.24 gives 1000 * 0.24 / 12 = 20,
  // so 45. A balance of 10 gives 10 + 0.2 = 10.2, as no more than the debt and its interest is
  // asked, and a NULL rate counts as no interest. An interest-only line of 3000 at 0.2 pays 3000 *
  // 0.2 / 12 = 50. A full payment of 0.125 rounds up to 0.13. An inactive account is still
  // computed; fixed or unset payment types and checking accounts are not.
  struct Case {
    const char* account;  // the account row's columns after its name
    bool computed;
    double payment;  // display_amount; the bill's own amount is 12.34
  } cases[] = {
      {"'credit_card', 'minimum', NULL, 1000, 0.24, 1", true, 45.0},
      {"'credit_card', 'minimum', NULL, 10, 0.24, 1", true, 10.2},
      {"'credit_card', 'minimum', NULL, 500, NULL, 1", true, 25.0},
      // A debt stored negative by an older version owes the same as one stored positive.
      {"'credit_card', 'minimum', NULL, 450, 0.2, 1", true, 32.5},
      {"'credit_card', 'minimum', NULL, -450, 0.2, 1", true, 32.5},
      {"'credit_card', 'minimum', NULL, -50, 0.24, 1", true, 26.0},
      {"'credit_card', 'full', NULL, -250, 0.3, 1", true, 250.0},
      {"'line_of_credit', 'full', 'interest_only', -3000, 0.2, 1", true, 50.0},
      {"'credit_card', 'full', NULL, 0.125, 0.3, 1", true, 0.13},
      {"'credit_card', 'full', NULL, 250, 0.3, 0", true, 250.0},
      {"'line_of_credit', 'full', 'interest_only', 3000, 0.2, 1", true, 50.0},
      {"'credit_card', 'fixed', NULL, 1000, 0.24, 1", false, 12.34},
      {"'line_of_credit', 'full', 'fixed', 3000, 0.2, 1", false, 12.34},
      {"'line_of_credit', 'full', NULL, 3000, 0.2, 1", false, 12.34},
      {"'checking', 'minimum', NULL, 1000, 0.24, 1", false, 12.34},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.account);
    // Each case starts over with account 4 and one bill paying to it. Bills are deleted before
    // accounts because they refer to them. The case text is pasted in as SQL values, so it must
    // follow the column order from type to is_active.
    sql("DELETE FROM bills; DELETE FROM accounts;"
        "INSERT INTO accounts (id, name, type, cc_payment_type, loc_payment_type, current_balance, "
        "interest_rate, "
        "is_active) VALUES (4, 'Debt', " +
        std::string(c.account) +
        ");"
        "INSERT INTO bills (label, default_amount, start_month, pay_to_account_id) VALUES "
        "  ('Payment', 12.34, '2026-01-01', 4)");
    Json list = ok("list_bills");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["display_amount"], c.payment);
    // The key itself tells whether the amount was computed: it is absent, not null, for bills that
    // show their own amount.
    EXPECT_EQ(list[0].contains("computed_payment"), c.computed);
    if (c.computed) {
      EXPECT_EQ(list[0]["computed_payment"], c.payment);
    }
    // Computing a payment leaves the bill's own amount as it was entered.
    EXPECT_EQ(list[0]["default_amount"], 12.34);
  }
}

// SQLite keeps the text lots in the balance column because it cannot be turned into a number, and
// reading it as one then fails. No bill is stored here, so the accounts are read even when there
// is nothing to list. The failure is answered as an error, not as an empty list.
TEST_F(BillCommandsTest, ListOfAnUnreadableAccountFailsWithItsPrefix) {
  sql("INSERT INTO accounts (id, name, type, current_balance) VALUES (4, 'Debt', 'credit_card', 'lots')");
  EXPECT_EQ(error("list_bills"),
            "list_bills: sqlite: Invalid column type Text at index: 4, name: current_balance");
}

}  // namespace
}  // namespace qm::commands
