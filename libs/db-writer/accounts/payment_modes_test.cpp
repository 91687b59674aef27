/*
 * Drives set_payment_mode through its refusals, its clearing of the payment bill's schedule, the
 * storing of a fixed amount and the dropping of a stored strategy. Each test starts from the same
 * three accounts and adds a payment bill only where it needs one. Most run a table of cases in one
 * database, so they reset between rounds whatever an earlier case could have left. Where a call
 * must fail, whole-database dumps are compared to show that nothing stayed changed.
 */
#include "db-writer/accounts/payment_modes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db-writer/accounts/payment_bills.h"
#include "db-writer/base/writer_test_fixture.h"

namespace qm {
namespace {

using testing::WriterTest;

using Rows = std::vector<std::string>;

// A checking account (1), a credit card (2) paid from it and a line of credit (3); the clock says June 2026.
class PaymentModesTest : public WriterTest {
 protected:
  void SetUp() override {
    WriterTest::SetUp();
    // The ids follow the order of insertion, so the three accounts must be added in this order to
    // match the constants below.
    add_account("Checking");
    sql("INSERT INTO accounts (name, type, cc_payment_account_id) VALUES ('Card', 'credit_card', 1)");
    add_account("Line", "line_of_credit");
  }

  // The card's payment bill, with the schedule rows given.
  int64_t card_payment_bill(const Rows& schedule_rows = {}) {
    // The default amount of 100 differs from the fixed amounts the tests pass, so an untouched
    // bill can be told from an updated one.
    auto id = create_payment_bill(conn, clock, kCard, 100.0);
    EXPECT_TRUE(id.has_value());
    for (const auto& row : schedule_rows) put_change(*id, row);
    return *id;
  }

  WriteResult<RecordObject> set_mode(int64_t account, std::string mode,
                                     std::optional<double> fixed = std::nullopt, bool confirm = false) {
    return set_payment_mode(conn, clock, account, PaymentModeChange{std::move(mode), fixed, confirm});
  }

  static constexpr int64_t kChecking = 1;
  static constexpr int64_t kCard = 2;
  static constexpr int64_t kLine = 3;
};

TEST_F(PaymentModesTest, RefusalsChangeNothing) {
  // Two of these rows count for the confirmation: the sets of June and September. The March set
  // lies before the clock's month and the July row is a resume.
  card_payment_bill({"2026-03 set 40.0 user", "2026-06 set 50.0 user", "2026-07 resume - user",
                     "2026-09 set 60.0 prune once"});
  struct Case {
    int64_t account;
    const char* mode;
    const char* want;
  } cases[] = {
      {kChecking, "full", "invalid: account 1 is not a revolving account (type: checking)"},
      {kChecking, "bogus", "invalid: account 1 is not a revolving account (type: checking)"},
      {99, "full", "invalid: account 99 not found"},
      {kCard, "interest_only", "invalid: mode 'interest_only' is not valid for a credit_card"},
      {kCard, "Full", "invalid: mode 'Full' is not valid for a credit_card"},
      {kLine, "minimum", "invalid: mode 'minimum' is not valid for a line_of_credit"},
      {kCard, "minimum",
       "invalid: confirm_required: 2 scheduled payment change(s) will be removed by this mode switch"},
  };
  // The cases follow the order of the checks: the account's existence and type come before the
  // mode, so "bogus" on a checking account is refused for the type, and the confirmation is asked
  // for only once the mode is valid.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    const auto before = dump();
    // An amount goes along so that a refused call that had stored it would show in the dump.
    auto refused = set_mode(c.account, c.mode, 10.0);
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().text(), c.want);
    EXPECT_FALSE(conn.in_transaction());
    EXPECT_EQ(dump(), before);
  }
}

// A set from an earlier month would still be in force in June, so after the switch a system resume
// in June ends it. Without an earlier set no such row is expected, as the case with only an August
// resume shows.
TEST_F(PaymentModesTest, SwitchClearsThePaymentBillsScheduleFromThisMonth) {
  struct Case {
    const char* name;
    Rows before;
    bool confirm;
    Rows after;
  } cases[] = {
      {"confirmed: every row from June goes and the March set is ended",
       {"2026-03 set 40.0 user", "2026-06 set 50.0 user", "2026-07 resume - user",
        "2026-09 set 60.0 prune once"},
       true,
       {"2026-03 set 40.0 user", "2026-06 resume - system"}},
      {"a past set alone needs no confirmation",
       {"2026-03 set 40.0 user"},
       false,
       {"2026-03 set 40.0 user", "2026-06 resume - system"}},
      {"later resumes go even when nothing asks for confirmation", {"2026-08 resume - user"}, false, {}},
      {"no schedule", {}, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // find_payment_bill takes the lowest matching id, so a bill left from an earlier case would be
    // the one cleared in place of this one.
    sql("DELETE FROM bills");
    const int64_t bill = card_payment_bill(c.before);
    auto record = set_mode(kCard, "minimum", std::nullopt, c.confirm);
    ASSERT_TRUE(record.has_value()) << record.error().text();
    EXPECT_EQ((*record)["cc_payment_type"], "minimum");
    EXPECT_EQ(schedule(bill), c.after);
    EXPECT_FALSE(conn.in_transaction());
  }
}

// Both kinds of account keep the amount in cc_fixed_amount, though a credit line's mode goes to
// loc_payment_type and leaves cc_payment_type at "full".
TEST_F(PaymentModesTest, FixedAmountGoesToTheAccountAndItsPaymentBill) {
  struct Case {
    const char* name;
    int64_t account;
    bool with_bill;
    const char* mode;
    std::optional<double> amount;
    const char* want_account;  // cc_payment_type|loc_payment_type|cc_fixed_amount
    const char* want_bill;     // the payment bill's default_amount
  } cases[] = {
      {"card with a payment bill", kCard, true, "fixed", 80.0, "fixed|NULL|80.0", "80.0"},
      {"card without a payment bill", kCard, false, "fixed", 80.0, "fixed|NULL|80.0", ""},
      {"another mode stores no amount", kCard, true, "minimum", 80.0, "minimum|NULL|NULL", "100.0"},
      {"fixed without an amount", kCard, true, "fixed", std::nullopt, "fixed|NULL|NULL", "100.0"},
      {"amount stored as given", kCard, true, "fixed", 0.125, "fixed|NULL|0.125", "0.125"},
      {"line of credit", kLine, false, "fixed", 50.0, "full|fixed|50.0", ""},
      {"line of credit interest only", kLine, false, "interest_only", 50.0, "full|interest_only|NULL", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without the reset the 80 of the first cases would still be stored when "minimum" expects
    // NULL, because a switch to another mode does not clear the amount.
    sql("DELETE FROM bills; UPDATE accounts SET cc_payment_type = 'full', loc_payment_type = NULL, "
        "cc_fixed_amount = NULL");
    // 0 stands for no bill; set_payment_mode then finds none and updates the account alone.
    const int64_t bill = c.with_bill ? card_payment_bill() : 0;
    auto record = set_mode(c.account, c.mode, c.amount);
    ASSERT_TRUE(record.has_value()) << record.error().text();
    EXPECT_EQ((*record)["id"], c.account);
    EXPECT_EQ(rows("SELECT cc_payment_type, loc_payment_type, cc_fixed_amount FROM accounts WHERE id = " +
                   std::to_string(c.account)),
              Rows{c.want_account});
    if (c.with_bill) {
      EXPECT_EQ(rows("SELECT default_amount FROM bills WHERE id = " + std::to_string(bill)),
                Rows{c.want_bill});
    }
  }
}

TEST_F(PaymentModesTest, TheSameModeIsWrittenAgain) {
  // An old stamp makes the write visible: the mode reads the same before and after, so only
  // updated_at can show that the row was updated.
  sql("UPDATE accounts SET updated_at = '2000-01-01'");
  ASSERT_TRUE(set_mode(kCard, "full").has_value());
  EXPECT_EQ(text("SELECT updated_at FROM accounts WHERE id = 2"), utc_today());
}

// The strategy goes only when the whole text is a JSON array of integers that contains 2. A float
// or a string spoils the array, and so does 18446744073709551615, which is above the signed 64-bit
// range, even with a 2 beside it. A bare number, an object and text after the array fail as well,
// while spaces around it and negative numbers do no harm.
TEST_F(PaymentModesTest, AStoredStrategyThatAttacksTheAccountIsDropped) {
  struct Case {
    const char* attack_order;
    bool dropped;
  } cases[] = {
      {"[1, 2]", true}, {" [2] ", true},       {"[-2, 2]", true},     {"[1, 3]", false},
      {"[]", false},    {"[2.0]", false},      {"[2, \"x\"]", false}, {"[18446744073709551615, 2]", false},
      {"2", false},     {"{\"2\": 2}", false}, {"not json", false},   {"[2] trailing", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attack_order);
    // Both tables are filled again in each round: the strategy row has the fixed id 1, and the
    // schedule is compared as a whole.
    sql("DELETE FROM strategy_config; DELETE FROM amount_changes");
    auto stmt =
        conn.prepare("INSERT INTO strategy_config (id, attack_order, applied_at) VALUES (1, ?1, 'now')");
    ASSERT_TRUE(stmt.has_value());
    ASSERT_TRUE(stmt->bind(1, std::string(c.attack_order)).has_value());
    ASSERT_TRUE(stmt->step().has_value());
    // A change on item 7, which is not the card's payment bill, since this test makes none. It
    // must outlive the switch whether or not the strategy is dropped.
    put_change(7, "2026-08 set 20.0 prune");

    ASSERT_TRUE(set_mode(kCard, "minimum").has_value());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM strategy_config"), c.dropped ? 0 : 1);
    EXPECT_EQ(schedule(7), Rows{"2026-08 set 20.0 prune"});
  }
}

TEST_F(PaymentModesTest, AFailureAfterTheScheduleWasClearedRollsEverythingBack) {
  // The July set lies after the clock's month, so the switch has something to clear before it
  // reaches the failing update.
  card_payment_bill({"2026-03 set 40.0 user", "2026-07 set 50.0 user"});
  // Stops the update of the mode, which runs after the schedule has been cleared. RAISE(ABORT)
  // undoes only the statement that failed and leaves the transaction open, so the cleared schedule
  // comes back only if the writer itself rolls back.
  sql("CREATE TRIGGER frozen BEFORE UPDATE OF cc_payment_type ON accounts BEGIN SELECT RAISE(ABORT, "
      "'frozen'); END");
  const auto before = dump();
  // Consent is given, as the call would otherwise be refused at the count and never reach the
  // trigger.
  auto refused = set_mode(kCard, "minimum", std::nullopt, true);
  ASSERT_FALSE(refused.has_value());
  // The trigger's own message shows that the call failed at the update and not at an earlier
  // check.
  EXPECT_EQ(refused.error().text(), "sqlite: frozen");
  EXPECT_FALSE(conn.in_transaction());
  EXPECT_EQ(dump(), before);
}

}  // namespace
}  // namespace qm
