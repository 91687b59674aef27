/*
 * Runs the card commands by name with JSON arguments on a small seeded set of accounts and bills,
 * then checks both the answer and the rows left in the tables. Each TEST_F gets a new fixture
 * object, so the constructor's seed runs before each test body. The commands meet in a few shared
 * tables: a card's mode sits on its account, its payments in the bill's amount_changes rows, and a
 * month marked paid in event_completions. Successful calls go through ok and refused ones through
 * expect_refused with the exact error text, so a reworded message fails here too.
 */
#include "app/commands/card_commands.h"

#include <gtest/gtest.h>

#include "app/commands/write_command_test.h"

namespace qm::commands {
namespace {

using Rows = std::vector<std::string>;

// The clock reads 2026-03-10: M1 is March, M2 April, M3 May.
class CardCommandsTest : public testing::WriteCommandTest {
 protected:
  // Account 1 checking; 2 a pay-in-full card with payment bill 1; 3 a line of credit without a bill;
  // 4 savings; 5 a card in "minimum" mode with payment bill 2; 6 a card without a bill.
  CardCommandsTest() {
    sql("INSERT INTO accounts (id, name, type, cc_payment_type, loc_payment_type, cc_payment_account_id, "
        "cc_is_autopay) VALUES (1, 'Checking', 'checking', 'full', NULL, NULL, 0), "
        "(2, 'Visa', 'credit_card', 'full', NULL, 1, 1), (3, 'Line', 'line_of_credit', 'full', 'fixed', 1, "
        "0), "
        "(4, 'Savings', 'savings', 'full', NULL, NULL, 0), (5, 'Amex', 'credit_card', 'minimum', NULL, 1, "
        "0), "
        "(6, 'Store card', 'credit_card', 'full', NULL, 1, 1);"
        "INSERT INTO bills (id, label, default_amount, start_month, pay_from_account_id, pay_to_account_id, "
        "auto_source_account_id, parent_account_id) VALUES "
        "(1, 'Visa payment', 0, '2026-01-01', 1, 2, 2, 2), (2, 'Amex payment', 40, '2026-01-01', 1, 5, 5, "
        "5)");
  }

  // The live rows of a bill's schedule as month|kind|value|one_month|source.
  Rows schedule(int64_t bill) {
    // Sorting on one_month after the month puts a permanent row (0) before a one-month row (1) of
    // the same month. The expected lists rely on this where April holds both a resume and a set
    // row.
    return rows(
        "SELECT effective_month, kind, value, one_month, source FROM amount_changes WHERE item_type = "
        "'bill' AND item_id = " +
        std::to_string(bill) + " ORDER BY effective_month, one_month");
  }

  // The value is pasted into the SQL unquoted, so "NULL" becomes a real NULL and "90" a number,
  // which reads back as 90.0. A row with one_month 1 counts for its own month only; one with 0
  // stands until a later row replaces or ends it.
  void add_change(int64_t bill, const char* month, const char* kind, const char* value, int one_month,
                  const char* source = "user") {
    sql("INSERT INTO amount_changes (item_type, item_id, effective_month, kind, value, one_month, source) "
        "VALUES ('bill', " +
        std::to_string(bill) + ", '" + month + "', '" + kind + "', " + value + ", " +
        std::to_string(one_month) + ", '" + source + "')");
  }
};

// The call carries no confirmation although it removes the March and May rows: resume rows hold no
// amount, so they do not count as scheduled payments that have to be confirmed.
TEST_F(CardCommandsTest, SetModeFixedStoresTheAmountOnTheCardAndItsBill) {
  add_change(1, "2026-03-01", "resume", "NULL", 0);
  add_change(1, "2026-05-01", "resume", "NULL", 0);
  add_change(1, "2026-02-01", "resume", "NULL", 0);
  Json account = ok("cc_set_mode", id_body_args("accountId", 2, R"({"mode": "fixed", "fixed_amount": 150})"));
  EXPECT_EQ(account, stored_account(account));
  EXPECT_EQ(account["cc_payment_type"], "fixed");
  EXPECT_EQ(account["cc_fixed_amount"], 150.0);
  // The amount has to reach the bill as well as the account. The bill starts at default_amount 0
  // and takes over 150, and in the second call 0 again.
  EXPECT_EQ(row("SELECT default_amount FROM bills WHERE id = 1"), "150.0");
  // Terminators from this month on go too; earlier rows stay.
  EXPECT_EQ(schedule(1), (Rows{"2026-02-01|resume|NULL|0|user"}));
  // Nothing is a payment of 0, which stays allowed.
  account = ok("cc_set_mode", id_body_args("accountId", 2, R"({"mode": "fixed", "fixed_amount": 0})"));
  EXPECT_EQ(account["cc_fixed_amount"], 0.0);
  EXPECT_EQ(row("SELECT default_amount FROM bills WHERE id = 1"), "0.0");
}

// Of the four set rows, those of March, April and June lie in or after the current month, which
// gives the 3 in the message. Neither the source nor the one_month flag takes a row out of the
// count; January is past and is left out.
TEST_F(CardCommandsTest, SetModeAsksBeforeWipingScheduledPayments) {
  add_change(1, "2026-01-01", "set", "90", 0);
  add_change(1, "2026-03-01", "set", "100", 1, "statement");
  add_change(1, "2026-04-01", "set", "110", 0, "prune");
  add_change(1, "2026-06-01", "set", "120", 0);
  // Consent is the JSON boolean true and nothing else. A missing key, the string "true", the
  // number 1 and false are refused alike.
  for (const char* confirm : {"", R"(, "confirm_wipe_schedule": "true")", R"(, "confirm_wipe_schedule": 1)",
                              R"(, "confirm_wipe_schedule": false)"}) {
    const std::string args =
        id_body_args("accountId", 2, std::string(R"({"mode": "minimum")") + confirm + "}");
    expect_refused(
        "cc_set_mode", args,
        "cc_set_mode: invalid: confirm_required: 3 scheduled payment change(s) will be removed by this "
        "mode switch");
    // The code is separate from the text, so a caller can recognise this refusal and ask the user
    // without parsing the message and its count.
    EXPECT_EQ(call("cc_set_mode", args).error.code, "confirm_required");
  }
  ok("cc_set_mode", id_body_args("accountId", 2, R"({"mode": "minimum", "confirm_wipe_schedule": true})"));
  // January's permanent 90 would still apply in March once the later rows are gone. The switch
  // therefore adds a resume row at 2026-03-01 with source system, which ends the 90 from there on
  // and leaves the past months as they were. In the fixed mode test no set row was in force, and
  // no such row appears.
  EXPECT_EQ(schedule(1), (Rows{"2026-01-01|set|90.0|0|user", "2026-03-01|resume|NULL|0|system"}));
  EXPECT_EQ(row("SELECT cc_payment_type FROM accounts WHERE id = 2"), "minimum");
}

// The cases pin the order of the checks as well as the texts. Account 99 with an amount of -5 is
// told about the amount, while account 99 with a valid body is told that it does not exist. The
// amount is checked in "minimum" mode too, where no fixed payment is asked for, and mode names
// must match in case.
TEST_F(CardCommandsTest, SetModeRefusalsChangeNothing) {
  struct Case {
    int64_t account;
    const char* body;
    const char* detail;
  } cases[] = {
      {2, R"({})", "cc_set_mode: mode is required"},
      {2, R"(null)", "cc_set_mode: mode is required"},
      {2, R"({"mode": 5})", "cc_set_mode: mode is required"},
      {99, R"({"mode": "full"})", "cc_set_mode: invalid: account 99 not found"},
      {2, R"({"mode": "interest_only"})",
       "cc_set_mode: invalid: mode 'interest_only' is not valid for a credit_card"},
      {2, R"({"mode": "Full"})", "cc_set_mode: invalid: mode 'Full' is not valid for a credit_card"},
      {3, R"({"mode": "minimum"})", "cc_set_mode: invalid: mode 'minimum' is not valid for a line_of_credit"},
      {4, R"({"mode": "full"})",
       "cc_set_mode: invalid: account 4 is not a revolving account (type: savings)"},
      // A negative payment would grow the debt and pay into checking; checked before the account is read.
      {2, R"({"mode": "fixed", "fixed_amount": -5})",
       "cc_set_mode: invalid: fixed_amount must be non-negative"},
      {3, R"({"mode": "fixed", "fixed_amount": -300})",
       "cc_set_mode: invalid: fixed_amount must be non-negative"},
      {5, R"({"mode": "minimum", "fixed_amount": -0.01})",
       "cc_set_mode: invalid: fixed_amount must be non-negative"},
      {99, R"({"mode": "fixed", "fixed_amount": -5})",
       "cc_set_mode: invalid: fixed_amount must be non-negative"},
  };
  for (const auto& c : cases)
    expect_refused("cc_set_mode", id_body_args("accountId", c.account, c.body), c.detail);
}

// The stored strategy is dropped as a whole once the mode of an account named in its attack_order
// is set. With the order [5, 2], calls for accounts 6 and 3 leave it alone and the call for
// account 2 deletes it.
TEST_F(CardCommandsTest, SetModeForgetsAStrategyThatAttacksTheAccount) {
  sql("INSERT INTO strategy_config (id, attack_order, monthly_budget, applied_at) VALUES "
      "(1, '[5, 2]', 400, '2026-03-01')");
  ok("cc_set_mode", id_body_args("accountId", 6, R"({"mode": "full"})"));
  EXPECT_EQ(rows("SELECT attack_order FROM strategy_config"), (Rows{"[5, 2]"}));
  ok("cc_set_mode", id_body_args("accountId", 3, R"({"mode": "fixed", "fixed_amount": 50})"));
  // On a line of credit the mode belongs to loc_payment_type, so cc_payment_type keeps 'full'
  // though "fixed" was asked for. The amount has no column of its own for lines and goes into
  // cc_fixed_amount.
  EXPECT_EQ(row("SELECT cc_payment_type, loc_payment_type, cc_fixed_amount FROM accounts WHERE id = 3"),
            "full|fixed|50.0");
  EXPECT_EQ(rows("SELECT COUNT(*) FROM bills"), (Rows{"2"}));  // a line without a bill gets none
  // Card 2 is in "full" mode already. Setting the same mode again still removes the strategy, so
  // the removal does not depend on an actual change.
  ok("cc_set_mode", id_body_args("accountId", 2, R"({"mode": "full"})"));
  EXPECT_EQ(rows("SELECT COUNT(*) FROM strategy_config"), (Rows{"0"}));
}

// A call without paid_this_month means the month is not paid, so it also deletes the completion
// seeded for March. In the first half no permanent amount exists that could return after April,
// and so no row is written for May.
TEST_F(CardCommandsTest, StatementWindowWritesOneMonthStatementRows) {
  sql("INSERT INTO event_completions (event_type, event_id, month) VALUES ('bill', 1, '2026-03-01')");
  Json answer =
      ok("set_statement_window", id_body_args("accountId", 2, R"({"m1_amount": 300, "m2_amount": 200})"));
  EXPECT_EQ(answer, Json::parse(R"({"account_id": 2, "bill_id": 1, "completed": false, "entries": [
                                     {"month": "2026-03-01", "amount": 300.0},
                                     {"month": "2026-04-01", "amount": 200.0}]})"));
  EXPECT_EQ(schedule(1), (Rows{"2026-03-01|set|300.0|1|statement", "2026-04-01|set|200.0|1|statement"}));
  EXPECT_EQ(rows("SELECT COUNT(*) FROM event_completions"), (Rows{"0"}));

  // With a permanent amount in force at M3, the month after the window returns to it.
  add_change(1, "2026-02-01", "set", "75", 0);
  answer =
      ok("set_statement_window", id_body_args("accountId", 2, R"({"m1_amount": 310, "m2_amount": 210})"));
  EXPECT_EQ(answer["entries"], Json::parse(R"([{"month": "2026-03-01", "amount": 310.0},
                                               {"month": "2026-04-01", "amount": 210.0},
                                               {"month": "2026-05-01", "amount": null}])"));
  // The second call replaces the statement rows of the first: 300 and 200 are gone, and 310 and
  // 210 stand in their place. A null amount in the entries corresponds to a resume row in the
  // table, here the one for May. The user's own February row is kept.
  EXPECT_EQ(schedule(1), (Rows{"2026-02-01|set|75.0|0|user", "2026-03-01|set|310.0|1|statement",
                               "2026-04-01|set|210.0|1|statement", "2026-05-01|resume|NULL|0|statement"}));
}

// Three calls run on the same card, each starting from the rows the one before it left. The
// permanent 75 from January must survive them all, since only rows from the window's months are
// replaced.
TEST_F(CardCommandsTest, StatementWindowPaidThisMonth) {
  add_change(1, "2026-03-01", "set", "300", 1, "statement");
  add_change(1, "2026-04-01", "set", "200", 1, "statement");
  add_change(1, "2026-01-01", "set", "75", 0);
  // March counts as paid here, so the m1_amount of 5 is ignored. With no m2_amount either, there
  // is no amount left to schedule.
  Json answer = ok("set_statement_window",
                   id_body_args("accountId", 2, R"({"paid_this_month": true, "m1_amount": 5})"));
  // No amount at all: the old statement rows go, nothing is settled.
  EXPECT_EQ(answer, Json::parse(R"({"account_id": 2, "bill_id": 1, "completed": true, "entries": []})"));
  EXPECT_EQ(schedule(1), (Rows{"2026-01-01|set|75.0|0|user"}));
  EXPECT_EQ(rows("SELECT event_type, event_id, month FROM event_completions"), (Rows{"bill|1|2026-03-01"}));

  // Paid with only this month's amount: M1 gets no row, and M2 is left to the schedule.
  answer = ok("set_statement_window",
              id_body_args("accountId", 2, R"({"paid_this_month": true, "m1_amount": 300})"));
  EXPECT_EQ(answer["entries"], Json::array());
  // The month was marked paid by the call before. Marking it again must not add a second
  // completion, so the count stays at 1.
  EXPECT_EQ(rows("SELECT COUNT(*) FROM event_completions"), (Rows{"1"}));

  // Not paid, M1 only: the window ends at M2.
  answer =
      ok("set_statement_window", id_body_args("accountId", 2, R"({"m1_amount": 300, "paid_this_month": 1})"));
  // The number 1 is not the boolean true, so this call counts as not paid. It writes the March row
  // and takes the completion away again.
  EXPECT_EQ(answer["completed"], false);
  EXPECT_EQ(answer["entries"], Json::parse(R"([{"month": "2026-03-01", "amount": 300.0},
                                               {"month": "2026-04-01", "amount": null}])"));
  // March's 300 lasts one month, after which January's 75 would apply again. The resume row at
  // April stops that, because the window ends with the first month that has no amount.
  EXPECT_EQ(schedule(1), (Rows{"2026-01-01|set|75.0|0|user", "2026-03-01|set|300.0|1|statement",
                               "2026-04-01|resume|NULL|0|statement"}));
  EXPECT_EQ(rows("SELECT COUNT(*) FROM event_completions"), (Rows{"0"}));
}

// Only April gets an amount, yet March holds a permanent set of 75. That row is turned into a
// resume row with source statement, so March carries no set amount. The user's April resume stays
// beside the new one-month 50, and since it already ends any permanent amount, May needs no row.
TEST_F(CardCommandsTest, StatementWindowEndsAPermanentSetStandingInAMonthWithoutAmount) {
  add_change(1, "2026-03-01", "set", "75", 0);
  add_change(1, "2026-04-01", "resume", "NULL", 0);
  Json answer = ok("set_statement_window", id_body_args("accountId", 2, R"({"m2_amount": 50})"));
  EXPECT_EQ(answer["entries"], Json::parse(R"([{"month": "2026-03-01", "amount": null},
                                               {"month": "2026-04-01", "amount": 50.0}])"));
  EXPECT_EQ(schedule(1), (Rows{"2026-03-01|resume|NULL|0|statement", "2026-04-01|resume|NULL|0|user",
                               "2026-04-01|set|50.0|1|statement"}));
}

// Negative amounts are refused before the account is looked up, as the first case shows with the
// unknown account 99. They are refused even for a month marked paid, whose amount would otherwise
// be ignored. Card 5 has a bill but the wrong mode; card 6 has the right mode and fails only on
// the missing bill.
TEST_F(CardCommandsTest, StatementWindowRefusalsWriteNothing) {
  // An accepted call without the paid flag would delete this row, so it gives the refused calls
  // something they could wrongly change.
  sql("INSERT INTO event_completions (event_type, event_id, month) VALUES ('bill', 1, '2026-03-01')");
  struct Case {
    int64_t account;
    const char* body;
    const char* detail;
  } cases[] = {
      {99, R"({"m1_amount": -1})", "set_statement_window: invalid: statement amounts cannot be negative"},
      {2, R"({"paid_this_month": true, "m1_amount": -1})",
       "set_statement_window: invalid: statement amounts cannot be negative"},
      {2, R"({"m1_amount": 5, "m2_amount": -0.01})",
       "set_statement_window: invalid: statement amounts cannot be negative"},
      {99, R"({})", "set_statement_window: invalid: account 99 not found"},
      {5, R"({"m1_amount": 5})",
       "set_statement_window: invalid: statement settlement applies only to pay-in-full credit cards"},
      {3, R"({})",
       "set_statement_window: invalid: statement settlement applies only to pay-in-full credit cards"},
      {6, R"({"m1_amount": 5})", "set_statement_window: invalid: account 6 has no payment bill"},
  };
  for (const auto& c : cases) {
    expect_refused("set_statement_window", id_body_args("accountId", c.account, c.body), c.detail);
  }
}

// Reading is more lenient than writing: an unknown account gets the same empty window as a card
// without a bill, and a card in "minimum" mode is answered although set_statement_window refuses
// it.
TEST_F(CardCommandsTest, GetStatementWindowReadsTheWindowBack) {
  const Json empty = Json::parse(R"({"bill_id": null, "paid_this_month": false, "m1_amount": null,
                                     "m2_amount": null})");
  EXPECT_EQ(ok("get_statement_window", id_args("accountId", 6)), empty);
  EXPECT_EQ(ok("get_statement_window", id_args("accountId", 99)), empty);
  EXPECT_EQ(ok("get_statement_window", id_args("accountId", 2)),
            Json::parse(R"({"bill_id": 1, "paid_this_month": false, "m1_amount": null, "m2_amount": null})"));

  // Any card with a payment bill, of any mode; a one-month row before a permanent one; none from earlier
  // months.
  add_change(2, "2026-02-01", "set", "99", 0);
  add_change(2, "2026-03-01", "set", "70", 0, "prune");
  add_change(2, "2026-03-01", "set", "300", 1, "statement");
  add_change(2, "2026-04-01", "set", "80", 0);
  // Both bills have a completion for March. The answer for account 5 has to come from the one of
  // bill 2, its own payment bill.
  sql("INSERT INTO event_completions (event_type, event_id, month) VALUES ('bill', 2, '2026-03-01'), "
      "('bill', 1, '2026-03-01')");
  EXPECT_EQ(ok("get_statement_window", id_args("accountId", 5)),
            Json::parse(R"({"bill_id": 2, "paid_this_month": true, "m1_amount": 300.0, "m2_amount": 80.0})"));
  // March's permanent 70 would still be in force in April, but the window reports only rows dated
  // in the month itself. Without an April row m2_amount is therefore null, not 70.
  sql("DELETE FROM amount_changes WHERE effective_month = '2026-04-01'");
  EXPECT_EQ(ok("get_statement_window", id_args("accountId", 5))["m2_amount"], nullptr);
}

TEST_F(CardCommandsTest, CcpifSetupMakesSureOfThePaymentBill) {
  sql("INSERT INTO bills (id, label, default_amount, start_month, pay_to_account_id, is_auto_generated, "
      "auto_source_account_id) VALUES (7, 'Visa autopay', 0, '2026-01-01', 2, 1, 2), "
      "(8, 'Store autopay', 0, '2026-01-01', 6, 1, 6)");
  // The message says "Created 1" even though bill 1 existed before and is simply kept. The raw
  // string needs its own delimiter j because the text contains a closing parenthesis followed by a
  // quote, which would end a plain raw string.
  const Json message = Json::parse(R"j({"bill_ids": [1], "message": "Created 1 CCPIF payment bill(s)"})j");
  // The body has no influence on the result: null is accepted here, and an object with an unknown
  // key below.
  EXPECT_EQ(ok("ccpif_setup", id_body_args("accountId", 2, "null")), message);
  EXPECT_EQ(rows("SELECT id FROM bills ORDER BY id"), (Rows{"1", "2", "8"}));

  // Without one, the card gets its payment bill of 0.
  Json made = ok("ccpif_setup", id_body_args("accountId", 6, R"({"anything": 1})"));
  EXPECT_EQ(made["message"], "Created 1 CCPIF payment bill(s)");
  // ASSERT instead of EXPECT ends the test here on a wrong size, before element 0 is read from an
  // empty array.
  ASSERT_EQ(made["bill_ids"].size(), 1u);
  // The new bill is built from the card: its name plus " payment", the current month as start, and
  // payment from account 1, the card's cc_payment_account_id, to card 6. It is stored with
  // is_auto_generated 0, unlike the bill 8 that it replaces.
  EXPECT_EQ(row("SELECT id, label, default_amount, start_month, pay_from_account_id, pay_to_account_id, "
                "parent_account_id, is_auto_generated FROM bills WHERE id = " +
                dump_json(made["bill_ids"][0])),
            "9|Store card payment|0.0|2026-03-01|1|6|6|0");
  EXPECT_EQ(rows("SELECT id FROM bills ORDER BY id"), (Rows{"1", "2", "9"}));
}

// The checks run from the account to its type, then autopay, then the payer. Account 7 lacks both
// autopay and a payer and is told about autopay; account 9 has both and fails on its type alone.
TEST_F(CardCommandsTest, CcpifSetupRefusalsChangeNothing) {
  sql("INSERT INTO accounts (id, name, type, cc_is_autopay, cc_payment_account_id) VALUES "
      "(7, 'No autopay', 'credit_card', 0, NULL), (8, 'No payer', 'credit_card', 1, NULL), "
      "(9, 'Line', 'line_of_credit', 1, 1)");
  struct Case {
    int64_t account;
    const char* detail;
  } cases[] = {
      {99, "ccpif_setup: invalid: account 99 not found"},
      {9, "ccpif_setup: invalid: Account is not a credit card"},
      {7, "ccpif_setup: invalid: CCPIF not enabled on this account"},
      {8, "ccpif_setup: invalid: Payment account must be set before CCPIF setup"},
  };
  for (const auto& c : cases)
    expect_refused("ccpif_setup", id_body_args("accountId", c.account, "{}"), c.detail);
}

// A lock counts as set for any nonzero value, so the stored 5 of bill 4 turns into 0. Sandbox
// bills can be toggled like the others.
TEST_F(CardCommandsTest, ToggleBillLockFlipsAnyBill) {
  sql("INSERT INTO sandbox_sessions (id, label) VALUES (1, 'What if');"
      "INSERT INTO bills (id, label, default_amount, start_month, sandbox_session_id, is_locked) VALUES "
      "(3, 'Sandbox bill', 10, '2026-01-01', 1, 0), (4, 'Odd lock', 10, '2026-01-01', NULL, 5)");
  EXPECT_EQ(ok("toggle_bill_lock", id_args("billId", 1)),
            Json::parse(R"({"bill_id": 1, "is_locked": true})"));
  EXPECT_EQ(ok("toggle_bill_lock", id_args("billId", 1)),
            Json::parse(R"({"bill_id": 1, "is_locked": false})"));
  EXPECT_EQ(ok("toggle_bill_lock", id_args("billId", 3))["is_locked"], true);
  EXPECT_EQ(ok("toggle_bill_lock", id_args("billId", 4))["is_locked"], false);
  // Bill 2 was not named in any call and must keep its 0. Bill 1 was toggled twice and is back
  // where it began.
  EXPECT_EQ(rows("SELECT id, is_locked FROM bills ORDER BY id"), (Rows{"1|0", "2|0", "3|1", "4|0"}));
  expect_refused("toggle_bill_lock", id_args("billId", 99), "toggle_bill_lock: invalid: bill 99 not found");
}

}  // namespace
}  // namespace qm::commands
