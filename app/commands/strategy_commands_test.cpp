/*
 * Checks the strategy commands end to end on small debts whose payoff can be worked out by hand.
 * The fixture fixes the date and seeds one checking account and two cards, and the tests add
 * cards, preview or apply an order, then compare the answer with the stored schedule rows and
 * configuration. Refusals are compared by their exact text, and several tests run preview and
 * apply on the same input, since the two must agree.
 */
#include "app/commands/strategy_commands.h"

#include <gtest/gtest.h>

#include "app/commands/write_command_test.h"

namespace qm::commands {
namespace {

using Rows = std::vector<std::string>;

// Compared word for word; the tests put the command's name and a colon in front of it.
constexpr const char* kIneligible =
    "invalid: One or more account IDs are not valid Prune-eligible CCs (active, minimum/fixed mode \u2014 "
    "not "
    "pay-in-full \u2014 with a payment bill)";

// Today is 2026-03-15, so the strategy starts in March 2026.
class StrategyCommandsTest : public testing::WriteCommandTest {
 protected:
  // Checking 1 pays everything. Cards at rate 0 in "fixed" mode: A (2) owes 100 with bill 1 of 50, B (3)
  // owes 300 with bill 2 of 50.
  StrategyCommandsTest() {
    // Every expected month below counts from this date, so a test that moves the clock does so
    // only after its first applications.
    clock.set(make_date(2026, 3, 15));
    sql("INSERT INTO accounts (id, name, type, current_balance, interest_rate, cc_payment_type) VALUES "
        "(1, 'Checking', 'checking', 100000, NULL, 'full'), (2, 'A', 'credit_card', 100, 0, 'fixed'), "
        "(3, 'B', 'credit_card', 300, 0, 'fixed');"
        "INSERT INTO bills (id, label, default_amount, start_month, pay_from_account_id, pay_to_account_id) "
        "VALUES (1, 'A payment', 50, '2026-01-01', 1, 2), (2, 'B payment', 50, '2026-01-01', 1, 3)");
  }

  // Another card paid from checking by a user-made bill; answers the account id.
  int64_t add_card(int64_t id, const std::string& name, const std::string& balance, const std::string& rate,
                   const std::string& mode, const std::string& bill_amount) {
    // Balance, rate and bill amount arrive as text and go into the SQL as literals. The bill is
    // given no id: after the fixture's bills 1 and 2, the first card added is paid by bill 3, the
    // id that the expected entries name.
    sql("INSERT INTO accounts (id, name, type, current_balance, interest_rate, cc_payment_type) VALUES (" +
        std::to_string(id) + ", '" + name + "', 'credit_card', " + balance + ", " + rate + ", '" + mode +
        "');"
        "INSERT INTO bills (label, default_amount, start_month, pay_from_account_id, pay_to_account_id) "
        "VALUES ('" +
        name + " payment', " + bill_amount + ", '2026-01-01', 1, " + std::to_string(id) + ")");
    return id;
  }

  // The live schedule rows of every bill as bill|month|kind|value|source|label.
  Rows schedules() {
    // Sandbox rows and one-month changes are left out, so what remains is the lasting amounts. The
    // order by bill and month lets a test compare the whole list at once.
    return rows(
        "SELECT item_id, effective_month, kind, value, source, label FROM amount_changes WHERE item_type = "
        "'bill' AND sandbox_session_id IS NULL AND one_month = 0 ORDER BY item_id, effective_month");
  }

  Json preview(const std::string& body) { return ok("strategy_preview", body_args(body)); }
};

TEST_F(StrategyCommandsTest, TwoCardsWorkedByHand) {
  // With A first, 150 less B's minimum of 50 leaves 100, which clears A in March; B then gets 150
  // from April and goes from 250 to 100 to nothing in May. With B first, B gets 100 in March and
  // April while A clears its 100 at 50 a month, so the 150 reaches B only in May, when 100 is
  // left.
  const struct {
    const char* order;
    const char* entries;
    const char* payoff_a;
    const char* payoff_b;
  } cases[] = {
      {"[2, 3]",
       R"([{"amount": 100.0, "bill_id": 1, "effective_month": "2026-03-01", "label": "Prune: attack payment"},
           {"amount": 150.0, "bill_id": 2, "effective_month": "2026-04-01", "label": "Cascade: A paid off"}])",
       "2026-03-01", "2026-05-01"},
      {"[3, 2]",
       R"([{"amount": 100.0, "bill_id": 2, "effective_month": "2026-03-01", "label": "Prune: attack payment"},
           {"amount": 150.0, "bill_id": 2, "effective_month": "2026-05-01", "label": "Cascade: A paid off"}])",
       "2026-04-01", "2026-05-01"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.order);
    const Json result =
        preview(std::string(R"({"attack_order": )") + c.order + R"(, "monthly_budget": 150})");
    EXPECT_EQ(result["schedule_entries"], Json::parse(c.entries));
    for (const Json& card : result["attack_order"]) {
      // Account 2 is card A, so any other id in the answer is B.
      EXPECT_EQ(card["payoff_month"], card["acct_id"] == 2 ? c.payoff_a : c.payoff_b);
      EXPECT_EQ(card["min_payment"], 50.0);
    }
    EXPECT_EQ(result["debt_free_month"], "2026-05-01");
    EXPECT_EQ(result["monthly_budget"], 150.0);
    EXPECT_EQ(result["total_interest"], 0.0);
  }
  EXPECT_EQ(schedules(), Rows{});  // a preview keeps nothing
}

TEST_F(StrategyCommandsTest, MinimumModeCardWithInterest) {
  // Owing 60 at 12 %: the projection pays its own minimum each month and charges 1 % on the balance
  // before the payment. March pays 25.60 and ends at -35.00, April pays 25.35 and ends at -10.00, May
  // pays 10.10 and clears it: 61.05 paid on 60 owed.
  add_card(9, "Store", "60", "0.12", "minimum", "0");
  const Json result = preview(R"({"attack_order": [9]})");
  // No budget was sent, so it is the card's own March minimum, which fits 25 plus the month's
  // interest of 0.60.
  EXPECT_EQ(result["monthly_budget"], 25.6);
  EXPECT_EQ(result["attack_order"][0]["min_payment"], 25.6);
  EXPECT_EQ(result["attack_order"][0]["payoff_month"], "2026-05-01");
  EXPECT_EQ(result["debt_free_month"], "2026-05-01");
  // The monthly charges are 0.60 on 60, 0.35 on 35 and 0.10 on 10.
  EXPECT_EQ(result["total_interest"], 1.05);
  // There is one entry only, as no other card is left to take over the payment once this one is
  // clear.
  EXPECT_EQ(result["schedule_entries"],
            Json::parse(R"([{"amount": 25.6, "bill_id": 3, "effective_month": "2026-03-01",
                             "label": "Prune: attack payment"}])"));
}

// An older version stored a card's balance with the sign typed; a card at -450 owes 450 all the same, in
// the strategy as in the projection that it plans.
TEST_F(StrategyCommandsTest, ACardStoredNegativeOwesWhatItWouldStoredPositive) {
  std::vector<Json> results;
  for (const char* balance : {"450", "-450"}) {
    SCOPED_TRACE(balance);
    // The rows of the previous round go first, with the bill ahead of the account it names, so
    // that both rounds use id 9 and start from the same state.
    sql("DELETE FROM strategy_config; DELETE FROM amount_changes; DELETE FROM bills WHERE id = 9;"
        "DELETE FROM accounts WHERE id = 9;"
        "INSERT INTO accounts (id, name, type, current_balance, interest_rate, cc_payment_type) VALUES "
        "(9, 'Store', 'credit_card', " +
        std::string(balance) +
        ", 0.2, 'minimum');"
        "INSERT INTO bills (id, label, default_amount, start_month, pay_from_account_id, pay_to_account_id) "
        "VALUES (9, 'Store payment', 0, '2026-01-01', 1, 9)");
    // The preview must run before the apply: it keeps nothing, so the apply starts from the same
    // rows and has to give the same answer.
    const Json preview_result = preview(R"({"attack_order": [9]})");
    const Json applied = ok("strategy_apply", body_args(R"({"attack_order": [9]})"));
    EXPECT_EQ(applied, preview_result);
    EXPECT_EQ(applied["attack_order"][0]["balance"], 450.0);
    // This fits 25 plus a month's interest on 450 at 20 %, which is 7.50.
    EXPECT_EQ(applied["attack_order"][0]["min_payment"], 32.5);
    // The month the projection first shows the card clear is the debt-free month.
    const Json doc = ok("project", R"({"req": {"end_month": "2030-12-01"}})");
    std::string cleared;
    for (const Json& month : doc["months"]) {
      // The projection shows a debt as a negative balance, so the first month at zero or above is
      // the one in which the card is clear.
      if (month["account_balances"]["9"].get<double>() >= 0.0) {
        cleared = month["month"].get<std::string>();
        break;
      }
    }
    EXPECT_EQ(applied["debt_free_month"], cleared);
    EXPECT_EQ(row("SELECT debt_free_month FROM strategy_config"), cleared);
    results.push_back(applied);
  }
  EXPECT_EQ(results[1], results[0]);
  // Equal results alone would also pass if both rounds called the card clear in the first month;
  // this rules that out.
  EXPECT_NE(results[0]["debt_free_month"], "2026-03-01");
}

TEST_F(StrategyCommandsTest, AttackOrderChecksComeAfterTheOpen) {
  // The last number is one above the largest 64-bit signed integer, and 1.0 is refused although
  // its value is whole. These texts carry no command name, because the parse error is returned as
  // it is.
  const struct {
    const char* body;
    const char* detail;
  } cases[] = {
      {"null", "attack_order required"},
      {"[2]", "attack_order required"},
      {R"({})", "attack_order required"},
      {R"({"attack_order": null})", "attack_order required"},
      {R"({"attack_order": "2,3"})", "attack_order required"},
      {R"({"attack_order": [1.0]})", "attack_order must be integers"},
      {R"({"attack_order": [2, "3"]})", "attack_order must be integers"},
      {R"({"attack_order": [2, 9223372036854775808]})", "attack_order must be integers"},
      {R"({"attack_order": [2, [3]]})", "attack_order must be integers"},
  };
  for (const char* command : {"strategy_preview", "strategy_apply"}) {
    for (const auto& c : cases) expect_refused(command, body_args(c.body), c.detail);
  }
  use_missing_file();
  // A null body would be refused as well, so an open error here proves which check runs first.
  for (const char* command : {"strategy_preview", "strategy_apply"}) {
    EXPECT_TRUE(error(command, body_args("null")).starts_with("open db: ")) << command;
  }
}

TEST_F(StrategyCommandsTest, IneligibleOrdersAreRefusedBeforeAnyWrite) {
  sql("INSERT INTO accounts (id, name, type, current_balance, cc_payment_type, is_active) VALUES "
      "(4, 'Full', 'credit_card', 100, 'full', 1), (5, 'Closed', 'credit_card', 100, 'fixed', 0), "
      "(6, 'Line', 'line_of_credit', 100, 'fixed', 1), (7, 'Auto only', 'credit_card', 100, 'fixed', 1), "
      "(8, 'Paused', 'credit_card', 100, 'minimum', 1), (10, 'No bill', 'credit_card', 100, 'fixed', 1);"
      "INSERT INTO bills (label, default_amount, start_month, pay_from_account_id, pay_to_account_id, "
      "is_auto_generated, is_active) VALUES ('Full pay', 50, '2026-01-01', 1, 4, 0, 1), "
      "('Closed pay', 50, '2026-01-01', 1, 5, 0, 1), ('Line pay', 50, '2026-01-01', 1, 6, 0, 1), "
      "('Auto pay', 50, '2026-01-01', 1, 7, 1, 1), ('Paused pay', 50, '2026-01-01', 1, 8, 0, 0);"
      "INSERT INTO amount_changes (item_type, item_id, effective_month, kind, value, one_month, source) "
      "VALUES ('bill', 1, '2026-04-01', 'set', 75, 0, 'user')");
  // Account 99 does not exist, and -3 is a proper integer, so it passes the parser and fails at
  // the card lookup. In [2, 3, 4] one ineligible card refuses the two good ones too, and the empty
  // order gets the same text.
  for (const char* order : {"[4]", "[5]", "[6]", "[7]", "[8]", "[10]", "[99]", "[-3]", "[2, 3, 4]", "[]"}) {
    for (const char* command : {"strategy_preview", "strategy_apply"}) {
      expect_refused(command,
                     body_args(std::string(R"({"attack_order": )") + order + R"(, "monthly_budget": 500})"),
                     std::string(command) + ": " + kIneligible);
    }
  }
}

TEST_F(StrategyCommandsTest, BudgetBelowTheMinimumsIsRefused) {
  // At rate 0 in fixed mode the minimum is simply the bill's 100, which puts the limit on a round
  // number.
  add_card(9, "Big", "500", "0", "fixed", "100");
  const struct {
    const char* budget;
    const char* detail;
  } cases[] = {
      {"90", "monthly budget $90.00 is below the cards' combined minimum payments $100.00"},
      {"99.99", "monthly budget $99.99 is below the cards' combined minimum payments $100.00"},
      {"99.995", "monthly budget $100.00 is below the cards' combined minimum payments $100.00"},
      {"-5", "monthly budget $-5.00 is below the cards' combined minimum payments $100.00"},
  };
  // The comparison uses the amount before rounding: 99.995 prints as $100.00 and is still refused
  // as below $100.00.
  for (const auto& c : cases) {
    const std::string args =
        body_args(std::string(R"({"attack_order": [9], "monthly_budget": )") + c.budget + "}");
    expect_refused("strategy_apply", args, std::string("strategy_apply: invalid: ") + c.detail);
    // The error code is a second contract beside the text: a caller can recognise this refusal
    // without reading the message.
    EXPECT_EQ(call("strategy_apply", args).error.code, "budget_below_minimum");
  }
  // A budget equal to the minimums is enough.
  const Json result = ok("strategy_apply", body_args(R"({"attack_order": [9], "monthly_budget": 100})"));
  EXPECT_EQ(result["schedule_entries"][0]["amount"], 100.0);
}

TEST_F(StrategyCommandsTest, ABudgetTooLargeForCentsIsRefusedAndStoresNothing) {
  add_card(9, "Big", "500", "0", "fixed", "100");
  for (const char* command : {"strategy_preview", "strategy_apply"}) {
    // 1e308 still fits a double, but a hundred times that, the amount in cents, does not.
    expect_refused(command, body_args(R"({"attack_order": [9], "monthly_budget": 1e308})"),
                   std::string(command) + ": invalid: monthly budget is too large to plan with");
  }
}

TEST_F(StrategyCommandsTest, PreviewLeavesTheFileAsItWas) {
  // A user's row and an earlier strategy's row both stand on the bills that the preview plans for,
  // so there is something to lose if its changes were kept.
  sql("INSERT INTO amount_changes (item_type, item_id, effective_month, kind, value, one_month, source) "
      "VALUES ('bill', 1, '2026-04-01', 'set', 75, 0, 'user'), ('bill', 2, '2026-01-01', 'set', 60, 0, "
      "'prune')");
  const Rows before = dump();
  // Equal rows could still hide a rewritten page, so the raw bytes are compared as well. The
  // comparison sits inside EXPECT_TRUE so that a mismatch prints the short message and not two
  // whole files.
  const std::string bytes = qm::testing::file_bytes(path());
  preview(R"({"attack_order": [2, 3], "monthly_budget": 150})");
  EXPECT_EQ(dump(), before);
  EXPECT_TRUE(qm::testing::file_bytes(path()) == bytes) << "the file's bytes changed";
}

TEST_F(StrategyCommandsTest, ApplyStoresTheStrategyAndClearForgetsIt) {
  // One row lies before the strategy's first month and one after it, to show which of them an
  // application replaces.
  sql("INSERT INTO amount_changes (item_type, item_id, effective_month, kind, value, one_month, source) "
      "VALUES ('bill', 1, '2026-02-01', 'set', 45, 0, 'user'), ('bill', 1, '2026-06-01', 'set', 75, 0, "
      "'user')");
  const Json first = ok("strategy_apply", body_args(R"({"attack_order": [2, 3], "monthly_budget": 150})"));
  EXPECT_EQ(ok("get_strategy_config"), Json::parse(R"({"applied_at": "2026-03-15", "attack_order": [2, 3],
                                                      "debt_free_month": "2026-05-01",
                                                      "monthly_budget": 150.0})"));
  EXPECT_EQ(first["debt_free_month"], "2026-05-01");
  // February's 45 stays, while the June row is gone: the strategy's amounts take the place of what
  // bill 1 had from March on.
  EXPECT_EQ(schedules(),
            (Rows{"1|2026-02-01|set|45.0|user|NULL", "1|2026-03-01|set|100.0|prune|Prune: attack payment",
                  "2|2026-04-01|set|150.0|prune|Cascade: A paid off"}));

  // A second application replaces the first from this month on; without a budget it takes the minimums,
  // and B named twice keeps one minimum aside after A is paid off.
  const Json second = ok("strategy_apply", body_args(R"({"attack_order": [3, 2, 3]})"));
  // Three minimums of 50, with B counted twice, make 150. B's first place gets what is left after
  // A's 50 and its own second 50, so its bill pays 50 in March and April. A clears in April, and
  // its 50 raises B's bill to 100 in May.
  EXPECT_EQ(second["monthly_budget"], 150.0);
  EXPECT_EQ(row("SELECT attack_order || '|' || monthly_budget FROM strategy_config"), "[3,2,3]|150.0");
  // The resume row on bill 1 ends February's 45: A pays off its 100 in two months only at the
  // bill's own 50.
  EXPECT_EQ(schedules(), (Rows{"1|2026-02-01|set|45.0|user|NULL", "1|2026-03-01|resume|NULL|system|NULL",
                               "2|2026-03-01|set|50.0|prune|Prune: attack payment",
                               "2|2026-05-01|set|100.0|prune|Cascade: A paid off"}));

  // A month later the clear ends the strategy's March payment and leaves the user's rows alone.
  clock.set(make_date(2026, 4, 15));
  EXPECT_TRUE(ok("strategy_clear").is_null());
  // The payment planned for May is removed and a resume row from April returns the bill to its own
  // amount. The March row stays, because that month has passed.
  EXPECT_EQ(schedules(), (Rows{"1|2026-02-01|set|45.0|user|NULL", "1|2026-03-01|resume|NULL|system|NULL",
                               "2|2026-03-01|set|50.0|prune|Prune: attack payment",
                               "2|2026-04-01|resume|NULL|system|NULL"}));
  EXPECT_TRUE(ok("get_strategy_config").is_null());
  EXPECT_TRUE(ok("strategy_clear").is_null());  // nothing stored is no error
}

TEST_F(StrategyCommandsTest, ModeChangeOfAnAttackedCardForgetsTheStrategy) {
  ok("strategy_apply", body_args(R"({"attack_order": [2, 3], "monthly_budget": 150})"));
  // Card 3 is in the stored order, and its bill carries the April cascade row, so the mode change
  // is sent with the confirmation for wiping the schedule.
  ok("cc_set_mode", id_body_args("accountId", 3, R"({"mode": "minimum", "confirm_wipe_schedule": true})"));
  EXPECT_TRUE(ok("get_strategy_config").is_null());
}

TEST_F(StrategyCommandsTest, StoredStrategyAsItReadsBack) {
  // The attack order is cut short and is not valid JSON; it reads back as null beside the other
  // fields instead of failing the command.
  sql("INSERT INTO strategy_config (id, attack_order, monthly_budget, applied_at, debt_free_month) VALUES "
      "(1, '[5, 2', NULL, '2026-01-02', NULL)");
  EXPECT_EQ(ok("get_strategy_config"), Json::parse(R"({"applied_at": "2026-01-02", "attack_order": null,
                                                      "debt_free_month": null, "monthly_budget": null})"));
  // A database without the table answers like one with no strategy stored, but a file that cannot
  // be opened is still an error.
  sql("DROP TABLE strategy_config");
  EXPECT_TRUE(ok("get_strategy_config").is_null());
  use_missing_file();
  EXPECT_TRUE(error("get_strategy_config").starts_with("open db: "));
}

TEST_F(StrategyCommandsTest, ACardNamedTwiceIsPaidOffOnce) {
  add_card(9, "C", "100", "0", "fixed", "50");
  const Json result = ok("strategy_apply", body_args(R"({"attack_order": [9, 9]})"));
  // The budget counts the minimum of 50 once for each naming.
  EXPECT_EQ(result["monthly_budget"], 100.0);
  // The second naming keeps its 50 aside, so the bill pays 50 and not 100, and the 100 owed takes
  // March and April. No cascade entry follows, since the next card in the order is the same one,
  // already clear.
  EXPECT_EQ(result["schedule_entries"],
            Json::parse(R"([{"amount": 50.0, "bill_id": 3, "effective_month": "2026-03-01",
                             "label": "Prune: attack payment"}])"));
  EXPECT_EQ(result["attack_order"][0]["payoff_month"], "2026-04-01");
  EXPECT_EQ(result["attack_order"][1]["payoff_month"], "2026-04-01");
  EXPECT_EQ(result["total_interest"], 0.0);
  // The repeat is kept in the stored order, not merged.
  EXPECT_EQ(row("SELECT attack_order FROM strategy_config"), "[9,9]");
}

TEST_F(StrategyCommandsTest, ABalanceStoredNegativeOwesTheSame) {
  add_card(9, "Visa", "1000", "0.24", "minimum", "0");
  const std::string args = body_args(R"({"attack_order": [9]})");
  const std::string positive = dump_json(call("strategy_preview", args).value);
  // Only the sign changes between the two previews, and the first left nothing behind, so any
  // difference in the answers would come from the sign.
  sql("UPDATE accounts SET current_balance = -1000 WHERE id = 9");
  const std::string negative = dump_json(call("strategy_preview", args).value);
  // The serialised texts are compared, which covers every field of the answer at once.
  EXPECT_EQ(negative, positive);
  const Json card = Json::parse(positive)["attack_order"][0];
  // At 24 % a month's interest on 1000 is 20, and 45 fits 25 plus that interest.
  EXPECT_EQ(card["min_payment"], 45.0);
  EXPECT_EQ(card["balance"], 1000.0);
}

}  // namespace
}  // namespace qm::commands
