/*
 * Runs the account commands against an SQLite database and checks the answer, the stored row and
 * the effects on other tables such as bills and balance history. ok runs a command that must
 * succeed and gives its answer; expect_refused runs one that must fail with the given message. row
 * and rows read the database back as text, with columns joined by "|" and nulls written as NULL.
 * In several update tests the cases share one account, so each builds on what earlier ones stored
 * and their order matters.
 */
#include "app/commands/account_commands.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/commands/write_command_test.h"
#include "core/json_input.h"

namespace qm::commands {
namespace {

using AccountCommandsTest = testing::WriteCommandTest;
using Rows = std::vector<std::string>;

// Sorts by id but doesn't select it, so a bill that was removed and made again still matches. The
// "0|1|NULL" that ends the expected rows reads as not automatic, active and outside any sandbox
// session.
constexpr const char* kBillColumns =
    "SELECT label, default_amount, frequency, start_month, pay_from_account_id, pay_to_account_id, "
    "auto_source_account_id, parent_account_id, is_auto_generated, is_active, sandbox_session_id FROM bills "
    "ORDER BY id";

TEST_F(AccountCommandsTest, CreateWithOnlyANameMakesACheckingAccount) {
  // The name is empty on purpose: a body needs a text for its name, not a filled one.
  Json account = ok("create_account", body_args(R"({"name": ""})"));
  // The answer must equal the row read back, so a command that merely echoed its input would fail
  // here.
  EXPECT_EQ(account, stored_account(account));
  EXPECT_EQ(account["name"], "");
  EXPECT_EQ(account["type"], "checking");
  EXPECT_EQ(account["current_balance"], 0.0);
  EXPECT_EQ(account["is_active"], 1);
  EXPECT_EQ(account["sort_order"], 0);
  EXPECT_EQ(account["cc_is_autopay"], 0);
  EXPECT_EQ(account["cc_payment_type"], "full");
  for (const char* key : {"credit_limit", "interest_rate", "cc_monthly_payment", "notes", "cc_closing_day",
                          "cc_payment_day", "cc_payment_account_id", "cc_fixed_amount", "loc_payment_type"}) {
    EXPECT_TRUE(account[key].is_null()) << key;
  }
  // The schema's UTC stamp, not the clock's local date.
  EXPECT_EQ(account["balance_updated_at"], row("SELECT date('now')"));
  // A checking account has nothing to pay off, so no payment bill may appear.
  EXPECT_EQ(rows("SELECT COUNT(*) FROM bills"), (Rows{"0"}));
}

TEST_F(AccountCommandsTest, CreateStoresEveryField) {
  // Takes id 1, which the card below names as its payment account; without this row the foreign
  // key would refuse the card.
  make_account(R"({"name": "Checking"})");
  Json card =
      ok("create_account", body_args(R"({"name": "Visa", "type": "credit_card", "current_balance": 812.5,
      "credit_limit": 5000, "interest_rate": 0.1999, "cc_monthly_payment": 35, "is_active": 0, "sort_order": 3,
      "notes": "n", "cc_closing_day": 21, "cc_payment_day": 15, "cc_payment_account_id": 1, "cc_is_autopay": 1,
      "cc_payment_type": "minimum", "cc_fixed_amount": 90, "loc_payment_type": "anything"})"));
  // Starts as a copy of the answer and is then overwritten with the listed fields. Columns that
  // aren't listed, such as balance_updated_at, can't fail the comparison, while each listed one
  // must match.
  Json want = card;
  want.update(Json::parse(R"({"name": "Visa", "type": "credit_card", "current_balance": 812.5,
      "credit_limit": 5000.0, "interest_rate": 0.1999, "cc_monthly_payment": 35.0, "is_active": 0, "sort_order": 3,
      "notes": "n", "cc_closing_day": 21, "cc_payment_day": 15, "cc_payment_account_id": 1, "cc_is_autopay": 1,
      "cc_payment_type": "minimum", "cc_fixed_amount": 90.0, "loc_payment_type": "anything", "id": 2})"));
  EXPECT_EQ(card, want);
}

// The bill's amount follows the payment type: "minimum" takes cc_monthly_payment, "fixed" takes
// cc_fixed_amount, and a missing amount gives 0.0. Without a type the card defaults to "full",
// whose bill is 0.0 even when a monthly payment of 35 is sent. A credit line gets a bill for
// "interest_only" but not for "fixed" or without a mode, and a savings account gets none.
TEST_F(AccountCommandsTest, CreateMakesThePaymentBillOfACardOrCreditLine) {
  make_account(R"({"name": "Checking"})");
  struct Case {
    const char* body;  // fields beside the name "Card" and the payment account 1
    const char* bill;  // the bill's row, or "" for none
  } cases[] = {
      {R"("type": "credit_card", "cc_payment_type": "minimum", "cc_monthly_payment": 35, "cc_fixed_amount": 80)",
       "Card payment|35.0|monthly|2026-03-01|1|2|2|2|0|1|NULL"},
      {R"("type": "credit_card", "cc_payment_type": "minimum")",
       "Card payment|0.0|monthly|2026-03-01|1|2|2|2|0|1|NULL"},
      {R"("type": "credit_card", "cc_payment_type": "fixed", "cc_fixed_amount": 80, "cc_monthly_payment": 35)",
       "Card payment|80.0|monthly|2026-03-01|1|2|2|2|0|1|NULL"},
      {R"("type": "credit_card", "cc_payment_type": "fixed")",
       "Card payment|0.0|monthly|2026-03-01|1|2|2|2|0|1|NULL"},
      {R"("type": "credit_card", "cc_monthly_payment": 35)",
       "Card payment|0.0|monthly|2026-03-01|1|2|2|2|0|1|NULL"},
      {R"("type": "line_of_credit", "loc_payment_type": "interest_only", "cc_fixed_amount": 80)",
       "Card payment|0.0|monthly|2026-03-01|1|2|2|2|0|1|NULL"},
      {R"("type": "line_of_credit", "loc_payment_type": "fixed", "cc_fixed_amount": 80)", ""},
      {R"("type": "line_of_credit")", ""},
      {R"("type": "savings", "cc_payment_type": "minimum", "cc_monthly_payment": 35)", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    // Leaves only the payment account for each case. Setting the sequence back to 1 makes the card
    // id 2 again, which the expected rows name three times; the ids would otherwise go on
    // counting.
    sql("DELETE FROM bills; DELETE FROM accounts WHERE id > 1; DELETE FROM sqlite_sequence WHERE name = "
        "'accounts';"
        "INSERT INTO sqlite_sequence (name, seq) VALUES ('accounts', 1)");
    Json account =
        ok("create_account",
           body_args(std::string(R"({"name": "Card", "cc_payment_account_id": 1, )") + c.body + "}"));
    EXPECT_EQ(account["id"], 2);
    EXPECT_EQ(account, stored_account(account));  // the account alone, not its bill
    // An empty bill text stands for no rows at all, not for one empty row.
    EXPECT_EQ(rows(kBillColumns), std::string(c.bill).empty() ? Rows{} : Rows{c.bill});
  }
}

// A rate of 1 or more is divided by 100, so 1 becomes 0.01 while 0.9999 stays as it is;
// 24.123456789 is rounded to 0.24123457. Negative rates are kept too, as -3 shows. A null and a
// number sent as text both leave the column NULL.
TEST_F(AccountCommandsTest, CreateReadsARateOfOneOrMoreAsAPercentage) {
  struct Case {
    const char* rate;
    const char* stored;
  } cases[] = {
      {"19.99", "0.1999"}, {"0.5", "0.5"},    {"1", "0.01"},        {"0.9999", "0.9999"},
      {"0", "0.0"},        {"-3", "-3.0"},    {"100", "1.0"},       {"24.123456789", "0.24123457"},
      {"null", "NULL"},    {"\"5\"", "NULL"}, {"7.125", "0.07125"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rate);
    Json account = ok("create_account",
                      body_args(std::string(R"({"name": "Savings", "interest_rate": )") + c.rate + "}"));
    // Each case adds another account, so the id is taken from the answer.
    EXPECT_EQ(row("SELECT interest_rate FROM accounts WHERE id = " + dump_json(account["id"])), c.stored);
  }
}

// The rows also fix the order of the checks: a missing name is reported before a bad type, and a
// bad type before a bad cc_payment_type. Types are matched with case, so "Checking" is refused. An
// unknown payment account passes the command's own checks and is stopped by the database's foreign
// key.
TEST_F(AccountCommandsTest, CreateRefusalsWriteNothing) {
  struct Case {
    const char* body;
    const char* detail;
  } cases[] = {
      {R"({})", "name required"},
      {R"(null)", "name required"},
      {R"({"name": 5, "type": "Checking"})", "name required"},
      {R"({"name": "A", "type": "Checking", "cc_payment_type": "Full"})",
       "create_account: invalid: type must be one of [\"checking\", \"savings\", \"credit_card\", "
       "\"investment\", "
       "\"other\", \"line_of_credit\"]"},
      {R"({"name": "A", "type": "credit_card", "cc_payment_type": "Full"})",
       "create_account: invalid: cc_payment_type must be one of [\"full\", \"fixed\", \"minimum\"]"},
      {R"({"name": "A", "type": "checking", "cc_payment_type": "weekly"})",
       "create_account: invalid: cc_payment_type must be one of [\"full\", \"fixed\", \"minimum\"]"},
      {R"({"name": "A", "type": "credit_card", "cc_payment_account_id": 99})",
       "create_account: sqlite: FOREIGN KEY constraint failed"},
  };
  for (const auto& c : cases) expect_refused("create_account", body_args(c.body), c.detail);
}

TEST_F(AccountCommandsTest, UpdateChangesOnlyWhatItIsGiven) {
  // One account serves all the cases, so an expected row includes earlier changes: the -5.0 and
  // 2.5 set by the fourth case are still there in the fifth.
  const int64_t id = make_account(R"({"name": "Savings", "type": "savings", "current_balance": 100,
                                      "interest_rate": 0.04, "notes": "n"})");
  const std::string columns =
      "SELECT name, type, current_balance, interest_rate, is_active, sort_order, notes, cc_payment_type, "
      "cc_fixed_amount, loc_payment_type FROM accounts WHERE id = " +
      std::to_string(id);
  // A null name, a number for notes and true for is_active are not of the field's kind and change
  // nothing, and a type equal to the stored one is accepted. The rate of 2.5 is stored as given,
  // where create would divide it by 100.
  struct Case {
    const char* body;
    const char* want;
  } cases[] = {
      {R"({})", "Savings|savings|100.0|0.04|1|0|n|full|NULL|NULL"},
      {R"(null)", "Savings|savings|100.0|0.04|1|0|n|full|NULL|NULL"},
      {R"({"type": "savings", "name": null, "notes": 3, "is_active": true})",
       "Savings|savings|100.0|0.04|1|0|n|full|NULL|NULL"},
      {R"({"interest_rate": 2.5, "current_balance": -5, "sort_order": 2})",
       "Savings|savings|-5.0|2.5|1|2|n|full|NULL|NULL"},
      {R"({"name": "Rainy day", "is_active": 0, "cc_payment_type": "minimum", "cc_fixed_amount": 12,
           "loc_payment_type": "any text"})",
       "Rainy day|savings|-5.0|2.5|0|2|n|minimum|12.0|any text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    Json account = ok("update_account", id_body_args("accountId", id, c.body));
    EXPECT_EQ(account, stored_account(account));
    EXPECT_EQ(row(columns), c.want);
  }
  // The fixed amount of 12 was stored on a savings account, which must not bring a payment bill
  // with it.
  EXPECT_EQ(rows("SELECT COUNT(*) FROM bills"), (Rows{"0"}));
}

// The cases run in turn on one card. The account its bill is paid from follows the card's payment
// account: to 2, to NULL, back to 1, and to NULL again when the id is sent as the text "1". A null
// fixed amount clears nothing, so the last row still shows 120.0.
TEST_F(AccountCommandsTest, UpdateKeepsThePaymentBillInStep) {
  make_account(R"({"name": "Checking"})");
  make_account(R"({"name": "Savings", "type": "savings"})");
  const int64_t card = make_account(R"({"name": "Visa", "type": "credit_card", "cc_payment_type": "minimum",
                                        "cc_monthly_payment": 35, "cc_payment_account_id": 1})");
  // The queries below name account 3 outright, so the test stops here if the ids came out
  // otherwise.
  ASSERT_EQ(card, 3);
  const char* payment_bill = "SELECT pay_from_account_id, default_amount FROM bills WHERE id = 1";
  const char* card_row = "SELECT cc_payment_account_id, cc_fixed_amount FROM accounts WHERE id = 3";
  struct Case {
    const char* body;
    const char* bill;
    const char* account;
  } cases[] = {
      {R"({})", "1|35.0", "1|NULL"},
      {R"({"cc_payment_account_id": 2})", "2|35.0", "2|NULL"},
      {R"({"cc_payment_account_id": null})", "NULL|35.0", "NULL|NULL"},
      {R"({"cc_payment_account_id": 1})", "1|35.0", "1|NULL"},
      {R"({"cc_payment_account_id": "1"})", "NULL|35.0", "NULL|NULL"},
      // A fixed amount becomes the bill's amount whatever the card's mode.
      {R"({"cc_fixed_amount": 120, "cc_payment_account_id": 2})", "2|120.0", "2|120.0"},
      {R"({"cc_fixed_amount": null})", "2|120.0", "2|120.0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    ok("update_account", id_body_args("accountId", card, c.body));
    EXPECT_EQ(row(payment_bill), c.bill);
    EXPECT_EQ(row(card_row), c.account);
  }
  // The changes above must have edited the one bill, not added others beside it.
  EXPECT_EQ(rows("SELECT COUNT(*) FROM bills"), (Rows{"1"}));
}

TEST_F(AccountCommandsTest, UpdateWithAFixedAmountMakesAMissingPaymentBill) {
  make_account(R"({"name": "Checking"})");
  // Written straight into the table, so the card has no payment bill; create_account would have
  // made one.
  sql("INSERT INTO accounts (id, name, type, cc_payment_account_id) VALUES (2, 'Visa', 'credit_card', 1), "
      "(3, 'Line', 'line_of_credit', NULL), (4, 'Brokerage', 'investment', NULL)");
  // The name changes in the same body, and the new bill must carry the new one: "Visa Gold
  // payment".
  ok("update_account", id_body_args("accountId", 2, R"({"cc_fixed_amount": 120, "name": "Visa Gold"})"));
  ok("update_account", id_body_args("accountId", 3, R"({"cc_fixed_amount": 60})"));
  // An investment account stores the amount but gets no bill, so only two bills are expected
  // below.
  ok("update_account", id_body_args("accountId", 4, R"({"cc_fixed_amount": 70})"));
  EXPECT_EQ(rows(kBillColumns), (Rows{"Visa Gold payment|120.0|monthly|2026-03-01|1|2|2|2|0|1|NULL",
                                      "Line payment|60.0|monthly|2026-03-01|NULL|3|3|3|0|1|NULL"}));
  EXPECT_EQ(row("SELECT cc_fixed_amount FROM accounts WHERE id = 4"), "70.0");
}

// A line of credit's interest bill follows the choice of its form: a mode sent as null clears the mode and
// takes the bill with it, as for a line made without one; "interest_only" brings the bill back.
TEST_F(AccountCommandsTest, UpdateTurnsALinesInterestBillOffAndOn) {
  make_account(R"({"name": "Checking"})");
  const int64_t line = make_account(R"({"name": "HELOC", "type": "line_of_credit", "current_balance": 5000,
                                        "interest_rate": 0.085, "loc_payment_type": "interest_only",
                                        "cc_payment_account_id": 1})");
  // A scheduled amount for the line's bill, here to show that it goes when the second case removes
  // the bill.
  sql("INSERT INTO amount_changes (item_type, item_id, effective_month, kind, value) VALUES "
      "('bill', 1, '2026-05-01', 'set', 40)");
  const char* mode = "SELECT loc_payment_type FROM accounts WHERE id = 2";
  const Rows interest_bill{"HELOC payment|0.0|monthly|2026-03-01|1|2|2|2|0|1|NULL"};
  // The cases run in turn on one line. The second removes the bill and the third finds nothing
  // left to remove. The fourth makes the bill again, and sending "interest_only" once more in the
  // fifth must not add a second one.
  struct Case {
    const char* body;
    const char* mode;
    Rows bills;
  } cases[] = {
      {R"({"name": "HELOC", "notes": null})", "interest_only", interest_bill},
      {R"({"name": "HELOC", "loc_payment_type": null, "cc_payment_account_id": 1})", "NULL", {}},
      {R"({"loc_payment_type": null})", "NULL", {}},
      {R"({"loc_payment_type": "interest_only", "cc_payment_account_id": 1})", "interest_only", interest_bill},
      {R"({"loc_payment_type": "interest_only"})", "interest_only", interest_bill},
      {R"({})", "interest_only", interest_bill},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    Json account = ok("update_account", id_body_args("accountId", line, c.body));
    EXPECT_EQ(row(mode), c.mode);
    // c.mode is a C string, so one side is made a std::string; a bare == would compare addresses.
    EXPECT_EQ(account["loc_payment_type"], c.mode == std::string("NULL") ? Json(nullptr) : Json(c.mode));
    EXPECT_EQ(rows(kBillColumns), c.bills);
  }
  // The removed bill took its scheduled amounts with it.
  EXPECT_EQ(rows("SELECT COUNT(*) FROM amount_changes"), (Rows{"0"}));
}

// Only a line of credit has an interest bill to follow its mode: any other account keeps its column and bills.
TEST_F(AccountCommandsTest, UpdateOfAnotherTypeKeepsItsModeWhenSentNull) {
  make_account(R"({"name": "Checking"})");
  // create_account stores a loc_payment_type for a card as well, which gives the update below a
  // value to keep.
  const int64_t card = make_account(R"({"name": "Visa", "type": "credit_card", "cc_payment_type": "minimum",
                                        "cc_payment_account_id": 1, "loc_payment_type": "kept"})");
  ok("update_account", id_body_args("accountId", card, R"({"loc_payment_type": null})"));
  EXPECT_EQ(row("SELECT loc_payment_type FROM accounts WHERE id = 2"), "kept");
  EXPECT_EQ(rows(kBillColumns), (Rows{"Visa payment|0.0|monthly|2026-03-01|1|2|2|2|0|1|NULL"}));
}

// Two kinds of refusal: "invalid" for an unknown account or a change of type, and "sqlite" for a
// broken constraint. The type is compared with case, so "Checking" counts as a change from
// "checking". Unlike create, update leaves cc_payment_type to the database, so "weekly" is
// reported by the CHECK constraint.
TEST_F(AccountCommandsTest, UpdateRefusalsChangeNothing) {
  const int64_t id = make_account(R"({"name": "Checking"})");
  struct Case {
    int64_t account;
    const char* body;
    const char* detail;
  } cases[] = {
      {99, R"({"name": "x"})", "update_account: invalid: account 99 not found"},
      {id, R"({"type": "savings", "name": "x"})",
       "update_account: invalid: an account's type can't be changed after it's created (checking → savings); "
       "create a new account instead"},
      {id, R"({"type": "Checking"})",
       "update_account: invalid: an account's type can't be changed after it's created (checking → "
       "Checking); "
       "create a new account instead"},
      {id, R"({"cc_payment_type": "weekly"})",
       "update_account: sqlite: CHECK constraint failed: cc_payment_type IN "
       "('full', 'fixed', 'minimum')"},
      {id, R"({"cc_payment_account_id": 99})", "update_account: sqlite: FOREIGN KEY constraint failed"},
  };
  for (const auto& c : cases)
    expect_refused("update_account", id_body_args("accountId", c.account, c.body), c.detail);
}

// Deletes account 2 after rows in many tables have been made to refer to it. What belongs to the
// account must go: its payment bills, its automatic bills, its history and its snapshots. What
// merely mentions it must stay, with that one reference set to NULL, and rows that have nothing to
// do with it must not change.
TEST_F(AccountCommandsTest, DeleteRemovesTheAccountsBillsAndDetachesTheRest) {
  // Ids are written out so that the expected rows can name them. Bill 7 is the mixed case: it pays
  // account 3 and has it as parent but names account 2 as its automatic source, so it must stay
  // and lose only that link.
  sql("INSERT INTO sandbox_sessions (id, label) VALUES (1, 'What if');"
      "INSERT INTO accounts (id, name, type, cc_payment_account_id) VALUES (1, 'Checking', 'checking', "
      "NULL), "
      "(2, 'Visa', 'credit_card', 1), (3, 'Amex', 'credit_card', 2);"
      "INSERT INTO bills (id, label, default_amount, start_month, pay_from_account_id, pay_to_account_id, "
      "is_auto_generated, auto_source_account_id, parent_account_id, sandbox_session_id) VALUES "
      "(1, 'Visa payment', 35, '2026-01-01', 1, 2, 0, 2, 2, NULL),"       // its payment bill
      "(2, 'What-if payment', 50, '2026-01-01', 1, 2, 0, 2, 2, 1),"       // its sandbox payment bill
      "(3, 'Auto to Visa', 20, '2026-01-01', 1, 2, 1, 2, NULL, NULL),"    // automatic, pays into it
      "(4, 'Auto from Visa', 20, '2026-01-01', 2, 3, 1, 3, NULL, NULL),"  // automatic, paid from it
      "(5, 'Extra to Visa', 100, '2026-01-01', 1, 2, 0, NULL, NULL, NULL),"
      "(6, 'Paid by Visa', 15, '2026-01-01', 2, NULL, 0, NULL, NULL, NULL),"
      "(7, 'Amex payment', 25, '2026-01-01', 1, 3, 0, 2, 3, NULL),"
      "(8, 'Rent', 1200, '2026-01-01', 1, NULL, 0, NULL, NULL, NULL);"
      "INSERT INTO amount_changes (item_type, item_id, effective_month, kind, value, sandbox_session_id) "
      "VALUES "
      "('bill', 1, '2026-04-01', 'set', 60, NULL), ('bill', 2, '2026-04-01', 'set', 70, 1), "
      "('bill', 7, '2026-04-01', 'set', 30, NULL), ('bill', 8, '2026-04-01', 'set', 1300, NULL), "
      "('income', 1, '2026-04-01', 'set', 3000, NULL);"
      "INSERT INTO balance_history (account_id, balance) VALUES (2, 500), (1, 900);"
      "INSERT INTO cc_cycle_snapshots (account_id, cycle_closing_date, sealed_balance, bill_id) VALUES "
      "(2, '2026-02-21', 480, 1), (3, '2026-02-21', 100, 7);"
      "INSERT INTO income_streams (id, scenario_id, label, amount, start_month, deposit_account_id) VALUES "
      "(1, 1, 'Salary', 3000, '2026-01-01', 2);"
      "INSERT INTO one_time_income (label, amount, planned_month, deposit_account_id) VALUES "
      "('Refund', 50, '2026-05-01', 2);"
      "INSERT INTO one_time_expenses (label, amount, planned_month, pay_from_account_id) VALUES "
      "('TV', 800, '2026-05-01', 2);"
      "INSERT INTO one_time_transfers (label, amount, planned_month, from_account_id, to_account_id) VALUES "
      "('Pay down', 200, '2026-05-01', 1, 2), ('Cash advance', 100, '2026-05-01', 2, 1);"
      "UPDATE user_settings SET default_account_id = 2;"
      "INSERT INTO strategy_config (id, attack_order, monthly_budget, applied_at) VALUES "
      "(1, '[2, 3]', 400, '2026-03-01')");

  EXPECT_TRUE(ok("delete_account", id_args("accountId", 2)).is_null());
  // Amex was paid from the deleted account, so its payment account becomes NULL and does not block
  // the delete.
  EXPECT_EQ(rows("SELECT id, name, cc_payment_account_id FROM accounts ORDER BY id"),
            (Rows{"1|Checking|NULL", "3|Amex|NULL"}));
  // Bills 1 to 4 are gone. Bills 5 and 6 stay with the side that named account 2 set to NULL, 7
  // loses only its automatic source, and 8 never referred to the account.
  EXPECT_EQ(
      rows("SELECT id, pay_from_account_id, pay_to_account_id, auto_source_account_id, parent_account_id "
           "FROM bills ORDER BY id"),
      (Rows{"5|1|NULL|NULL|NULL", "6|NULL|NULL|NULL|NULL", "7|1|3|NULL|3", "8|1|NULL|NULL|NULL"}));
  // The scheduled amounts of bills 1 and 2 go with them, the sandbox one included. The income row
  // stays although its item_id is also 1, so a match must look at item_type too.
  EXPECT_EQ(rows("SELECT item_type, item_id, value FROM amount_changes ORDER BY id"),
            (Rows{"bill|7|30.0", "bill|8|1300.0", "income|1|3000.0"}));
  // History and snapshots are removed with their account, not detached from it; those of accounts
  // 1 and 3 stay.
  EXPECT_EQ(rows("SELECT account_id, balance FROM balance_history"), (Rows{"1|900.0"}));
  EXPECT_EQ(rows("SELECT account_id, bill_id FROM cc_cycle_snapshots"), (Rows{"3|7"}));
  // Incomes, expenses and transfers outlive the account and lose only their link to it. In a
  // transfer just the side that named it is cleared, so the other account stays.
  EXPECT_EQ(rows("SELECT deposit_account_id FROM income_streams"), (Rows{"NULL"}));
  EXPECT_EQ(rows("SELECT deposit_account_id FROM one_time_income"), (Rows{"NULL"}));
  EXPECT_EQ(rows("SELECT pay_from_account_id FROM one_time_expenses"), (Rows{"NULL"}));
  EXPECT_EQ(rows("SELECT from_account_id, to_account_id FROM one_time_transfers ORDER BY id"),
            (Rows{"1|NULL", "NULL|1"}));
  EXPECT_EQ(rows("SELECT default_account_id FROM user_settings"), (Rows{"NULL"}));
  // The order is a JSON list kept as text, which a foreign key can't reach; the delete leaves it
  // as it was, with 2 still in it.
  EXPECT_EQ(rows("SELECT attack_order FROM strategy_config"), (Rows{"[2, 3]"}));
}

TEST_F(AccountCommandsTest, DeleteOfAMissingAccountChangesNothing) {
  make_account(R"({"name": "Checking"})");
  expect_refused("delete_account", id_args("accountId", 7), "delete_account: invalid: account 7 not found");
}

TEST_F(AccountCommandsTest, UpdateBalanceWritesTheBalanceAndItsHistory) {
  const int64_t id = make_account(R"({"name": "Checking", "current_balance": 5})");
  // The rows settle which number is stored: posted plus pending (-500 and -40 give -540), posted
  // rather than current, a pending amount sent as text counted as 0, pending ignored beside a
  // current balance alone, and a null posted balance treated as absent, so that a current balance
  // of 0 is stored.
  struct Case {
    const char* body;
    const char* balance;
  } cases[] = {
      {R"({"posted_balance": -500, "pending_amount": -40})", "-540.0"},
      {R"({"current_balance": 10, "posted_balance": 20})", "20.0"},
      {R"({"posted_balance": 20.25, "pending_amount": "5"})", "20.25"},
      {R"({"current_balance": 10, "pending_amount": 5})", "10.0"},
      {R"({"current_balance": 0, "posted_balance": null})", "0.0"},
  };
  // Gains one expected row for each case, so the comparison at the end also shows that an update
  // adds exactly one history row.
  Rows history;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    Json account = ok("update_balance", id_body_args("accountId", id, c.body));
    EXPECT_EQ(account, stored_account(account));
    // The clock's local date, not the database's UTC one.
    EXPECT_EQ(account["balance_updated_at"], "2026-03-10");
    EXPECT_EQ(row("SELECT current_balance FROM accounts WHERE id = 1"), c.balance);
    history.push_back("1|" + std::string(c.balance) + "|2026-03-10");
  }
  EXPECT_EQ(rows("SELECT account_id, balance, recorded_on FROM balance_history ORDER BY id"), history);
}

TEST_F(AccountCommandsTest, UpdateBalanceWithoutABalanceChangesNothing) {
  const int64_t id = make_account(R"({"name": "Checking", "current_balance": 5})");
  // An array for a body and an amount sent as text are refused like an absent balance. The two
  // rows for account 99 fix the order: the body is judged before the account is looked up.
  struct Case {
    int64_t account;
    const char* body;
    const char* detail;
  } cases[] = {
      // Read as 0 these would wipe the stored balance.
      {id, R"({})", "current_balance required"},
      {id, R"(null)", "current_balance required"},
      {id, R"([500])", "current_balance required"},
      {id, R"({"pending_amount": 5})", "current_balance required"},
      {id, R"({"posted_balance": "500", "current_balance": null})", "current_balance required"},
      {99, R"({})", "current_balance required"},
      {99, R"({"current_balance": 5})", "update_balance: invalid: account 99 not found"},
  };
  for (const auto& c : cases)
    expect_refused("update_balance", id_body_args("accountId", c.account, c.body), c.detail);
}

// A card or line of credit stores what it owes, kept positive whatever sign is typed (a bank's app shows a
// card's balance with a minus); every other account keeps its sign.
TEST_F(AccountCommandsTest, ADebtIsStoredAsWhatItOwesWhateverItsSign) {
  struct Case {
    const char* type;
    const char* stored;  // what a balance of -450 is stored as
  } cases[] = {
      {"credit_card", "450.0"},
      {"line_of_credit", "450.0"},
      {"checking", "-450.0"},
      {"savings", "-450.0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const std::string type = std::string(R"("type": ")") + c.type + R"(")";
    const int64_t made = make_account(R"({"name": "A", )" + type + R"(, "current_balance": -450})");
    EXPECT_EQ(row("SELECT current_balance FROM accounts WHERE id = " + std::to_string(made)), c.stored);

    // A second account that starts at 10, so that the update has a different balance to replace.
    const int64_t id = make_account(R"({"name": "B", )" + type + R"(, "current_balance": 10})");
    const std::string where = " FROM accounts WHERE id = " + std::to_string(id);
    Json updated = ok("update_account", id_body_args("accountId", id, R"({"current_balance": -450})"));
    EXPECT_EQ(updated, stored_account(updated));
    EXPECT_EQ(row("SELECT current_balance" + where), c.stored);

    // The update above already stored the expected balance. Moving it to 12 first means a balance
    // command that wrote nothing would fail the first check below.
    ok("update_balance", id_body_args("accountId", id, R"({"current_balance": 12})"));
    // Posted -400 and pending -50 are added before the sign is settled, so both bodies ask for
    // -450 and must store the same.
    for (const char* body :
         {R"({"current_balance": -450})", R"({"posted_balance": -400, "pending_amount": -50})"}) {
      SCOPED_TRACE(body);
      Json balanced = ok("update_balance", id_body_args("accountId", id, body));
      EXPECT_EQ(balanced["current_balance"], Json::parse(c.stored));
      EXPECT_EQ(row("SELECT current_balance" + where), c.stored);
      // The history holds the balance as stored.
      EXPECT_EQ(row("SELECT balance FROM balance_history WHERE id = (SELECT MAX(id) FROM balance_history)"),
                c.stored);
    }
  }
}

// The cases the page's own preview of a balance update reads too, so that what it shows before saving is
// what the command stores. A case without pending is sent both as the current balance and as a posted one.
TEST_F(AccountCommandsTest, UpdateBalanceStoresPostedPlusPendingAsTheSharedCasesSay) {
  std::ifstream file(std::string(QM_SHARED_CASES) + "/balance_to_store.json");
  ASSERT_TRUE(file) << QM_SHARED_CASES;
  const Json table = parse_json(std::string(std::istreambuf_iterator<char>(file), {}));
  // With no cases the loop below would check nothing and the test would pass, so an empty table is
  // a failure.
  ASSERT_TRUE(table.contains("cases") && !table["cases"].empty());
  for (const Json& c : table["cases"]) {
    SCOPED_TRACE(c.dump());
    // dump keeps the quotes around the type, so it can be put into the body as it is.
    const int64_t id = make_account(R"({"name": "A", "type": )" + c["type"].dump() + "}");
    std::vector<Json> bodies;
    if (c["pending"].is_null()) {
      bodies = {Json{{"current_balance", c["posted"]}}, Json{{"posted_balance", c["posted"]}}};
    } else {
      // Sent with a posted balance only, since a pending amount beside a current balance is
      // ignored.
      bodies = {Json{{"posted_balance", c["posted"]}, {"pending_amount", c["pending"]}}};
    }
    // Both bodies go to the same account in turn. update_balance replaces the balance, so the
    // second result does not build on the first.
    for (const Json& body : bodies) {
      Json updated = ok("update_balance", id_body_args("accountId", id, body.dump()));
      // Compared without a tolerance, so a shared case must hold the very number the command
      // stores.
      EXPECT_EQ(updated["current_balance"].get<double>(), c["stored"].get<double>()) << body.dump();
    }
  }
}

TEST_F(AccountCommandsTest, ListHoldsTheActiveAccountsInOrder) {
  // Without accounts the answer is an empty array, not null.
  EXPECT_EQ(ok("list_accounts"), Json::array());
  // Each row shows a rule: 'a' comes last for its sort_order of 1, 'A' is left out as inactive,
  // and 'B' comes before 'b' although it was added later, because equal sort orders fall back to
  // the name, capitals first.
  sql("INSERT INTO accounts (name, sort_order, is_active) VALUES ('b', 0, 1), ('B', 0, 1), ('a', 1, 1), "
      "('A', 0, 0)");
  Json list = ok("list_accounts");
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0]["name"], "B");
  EXPECT_EQ(list[1]["name"], "b");
  EXPECT_EQ(list[2]["name"], "a");
  // Counts the table's columns at run time, so a column that is added to accounts but left out of
  // the listing fails here.
  EXPECT_EQ(list[0].size(), std::stoul(row("SELECT COUNT(*) FROM pragma_table_info('accounts')")));
}

}  // namespace
}  // namespace qm::commands
