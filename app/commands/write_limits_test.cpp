// What the writes refuse so that every write answered ok can still be projected, and so that a card's
// payment keeps the link it stands on: the loan date, the payment bill's account, the sign of a fixed
// payment, a line's mode of another kind, and the bounds of money, rates, days, terms and flags.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/commands/write_command_test.h"
#include "core/value_bounds.h"

namespace qm::commands {
namespace {

using Rows = std::vector<std::string>;

// Tests here address rows by literal ids, which follow from the order of creation. A card or line
// paid from an account also gets a payment bill of its own, which takes the next bill id. Adding
// or moving a make_ call in a test therefore shifts the ids used further down.
class WriteLimitsTest : public testing::WriteCommandTest {
 protected:
  // A checking account 1, a fixed card 2 paid from it by bill 1, and a line of credit 3 in "interest_only"
  // mode with its interest bill 2.
  void make_card_and_line() {
    // Checking has to come first, because the card and the line below name it as account 1.
    make_account(R"({"name": "Checking", "current_balance": 850})");
    make_account(R"({"name": "Visa", "type": "credit_card", "current_balance": -875, "interest_rate": 0.2,
                     "cc_payment_type": "fixed", "cc_fixed_amount": 50, "cc_payment_account_id": 1})");
    make_account(R"({"name": "Line", "type": "line_of_credit", "current_balance": 2000, "interest_rate": 0.09,
                     "cc_payment_account_id": 1, "loc_payment_type": "interest_only"})");
  }

  // Each account's balance at the end of each month of 2026-04..2026-12, as the projection answers them.
  std::string balances() {
    // The window is fixed, so results taken before and after a write cover the same nine months
    // and can be compared as text.
    Json doc = ok("project", R"({"req": {"start_month": "2026-04", "end_month": "2026-12"}})");
    return dump_json(doc["months"]);
  }

  // Money of every month of the projection to the plan's end (the end year's January, not included): each
  // balance, the totals and what each bill and stream takes in the month is a number, not null.
  void expect_finite_money_to(int end_year) {
    Json doc = ok("project", R"({"req": {}})");
    const Json& months = doc["months"];
    // Checked before the loop, since a projection that stopped early would otherwise pass on the
    // months it has. For end year 2126 the last key is 2125-12-01. A failed ASSERT leaves this
    // helper but not the calling test.
    ASSERT_TRUE(months.contains(std::to_string(end_year - 1) + "-12-01"));
    for (const auto& [month, point] : months.items()) {
      SCOPED_TRACE(month);
      // JSON has no form for infinity or NaN, so a total that overflowed can't arrive here as a
      // number.
      for (const char* key : {"net_worth", "total_income", "total_expenses"}) {
        ASSERT_TRUE(point[key].is_number()) << key;
      }
      for (const char* key : {"account_balances", "bills_applied", "income_applied"}) {
        for (const auto& [id, value] : point[key].items()) ASSERT_TRUE(value.is_number()) << key << " " << id;
      }
    }
  }
};

// Creates and updates are both tried, and the plan is projected after each refused date to show
// that no date reached the table that the projection can't read.
TEST_F(WriteLimitsTest, AnUnreadableLoanDateIsRefusedAndThePlanStillProjects) {
  make_account(R"({"name": "Checking"})");
  const int64_t bill = make_bill(R"({"label": "Car loan", "default_amount": 300, "start_month": "2026-01"})");
  // An empty text, a well-formed date whose day doesn't exist (2027 is no leap year), another
  // order of parts, and a plain word.
  for (const char* date : {"", "2027-02-30", "06/14/2027", "soon"}) {
    // The object is left open: the create call appends its other fields and the update call just
    // closes it.
    const std::string field = std::string(R"({"loan_origination_date": ")") + date + "\"";
    expect_refused("create_bill",
                   body_args(field + R"(, "label": "Loan", "default_amount": 1, "start_month": "2026-01"})"),
                   std::string("create_bill: invalid: bad date: ") + date);
    expect_refused("update_bill", id_body_args("billId", bill, field + "}"),
                   std::string("update_bill: invalid: bad date: ") + date);
    ok("project", R"({"req": {"start_month": "2026-04", "end_month": "2026-05"}})");
    ok("this_month");
  }
  // A date as every stored date is read is taken; null clears it and absent keeps it.
  EXPECT_EQ(
      ok("update_bill",
         id_body_args("billId", bill, R"({"loan_origination_date": "2027-02-28"})"))["loan_origination_date"],
      "2027-02-28");
  // The body carries a label alone, so the date set by the previous update has to survive.
  EXPECT_EQ(ok("update_bill", id_body_args("billId", bill, R"({"label": "Loan"})"))["loan_origination_date"],
            "2027-02-28");
  EXPECT_TRUE(ok("update_bill",
                 id_body_args("billId", bill, R"({"loan_origination_date": null})"))["loan_origination_date"]
                  .is_null());
}

// The date is put in by SQL because the commands refuse it. The readable bill 1 comes first, so
// the 2 in the message must come from the faulty row and not from a fixed or first id.
TEST_F(WriteLimitsTest, AStoredUnreadableDateNamesItsBillRowAndColumn) {
  make_bill(R"({"label": "Rent", "default_amount": 1000, "start_month": "2026-01"})");
  make_bill(R"({"label": "Loan", "default_amount": 300, "start_month": "2026-01"})");
  sql("UPDATE bills SET loan_origination_date = '2027-02-30' WHERE id = 2");
  const std::string want = "bill 2 loan_origination_date: month parse: input is out of range";
  EXPECT_EQ(error("project", R"({"req": {}})"), "load projection: " + want);
  // Here the text is searched for instead of compared whole, so the words this_month puts around
  // it are left open.
  EXPECT_NE(error("this_month").find(want), std::string::npos);
}

TEST_F(WriteLimitsTest, APaymentBillKeepsPayingItsOwnAccount) {
  make_card_and_line();
  const std::string before = balances();
  struct Case {
    int64_t bill;
    int64_t account;
    const char* pay_to;
  } cases[] = {{1, 2, "null"}, {1, 2, "1"}, {1, 2, "3"}, {2, 3, "null"}, {2, 3, "2"}};
  for (const Case& c : cases) {
    expect_refused("update_bill",
                   id_body_args("billId", c.bill, std::string(R"({"pay_to_account_id": )") + c.pay_to + "}"),
                   "update_bill: invalid: a payment bill pays its own account: pay_to_account_id stays " +
                       std::to_string(c.account));
  }
  // The stored bytes were compared in each refusal; this adds that the projected balances came
  // through the same.
  EXPECT_EQ(balances(), before);
  // Naming its own account again is no change, and the other fields still go through.
  ok("update_bill", id_body_args("billId", 1, R"({"pay_to_account_id": 2, "label": "Visa payment"})"));
  // The account commands pass the amount on to the payment bill through the link: 60 must land in
  // bill 1 and 25 in bill 2. Had an update above broken a link, the rows below would show it.
  ok("update_account", id_body_args("accountId", 2, R"({"cc_fixed_amount": 60})"));
  ok("update_account", id_body_args("accountId", 3, R"({"cc_fixed_amount": 25})"));
  EXPECT_EQ(rows("SELECT id, pay_to_account_id, default_amount FROM bills ORDER BY id"),
            (Rows{"1|2|60.0", "2|3|25.0"}));
}

TEST_F(WriteLimitsTest, ANegativeFixedPaymentIsRefusedByTheAccountCommands) {
  make_card_and_line();
  // Becomes account 4, a card whose payment isn't fixed, so the loop below can show that a
  // negative fixed amount is refused there as well.
  make_account(
      R"({"name": "Amex", "type": "credit_card", "current_balance": 300, "cc_payment_type": "minimum",
                   "cc_monthly_payment": 25, "cc_payment_account_id": 1})");
  // One plain negative and one a single cent below zero, so a check that rounds or allows a
  // tolerance would be caught.
  for (const char* amount : {"-300", "-0.01"}) {
    const std::string field = std::string(R"("cc_fixed_amount": )") + amount;
    // The refusal says fixed_amount although the body's key is cc_fixed_amount; callers see that
    // name, so the test pins it.
    expect_refused(
        "create_account",
        body_args(R"({"name": "Card", "type": "credit_card", "cc_payment_type": "fixed", )" + field + "}"),
        "create_account: invalid: fixed_amount must be non-negative");
    for (int64_t account : {2, 4, 3}) {  // fixed card, minimum card, line
      expect_refused("update_account", id_body_args("accountId", account, "{" + field + "}"),
                     "update_account: invalid: fixed_amount must be non-negative");
    }
  }
  // 0 and -0 are stored as 0.
  ok("update_account", id_body_args("accountId", 2, R"({"cc_fixed_amount": -0.0})"));
  // Becomes account 5, as the refused creates above left no rows. It names no paying account and
  // still gets a payment bill, which the query below finds.
  const Json made = ok("create_account", body_args(R"({"name": "Zero", "type": "credit_card",
                                                       "cc_payment_type": "fixed", "cc_fixed_amount": -0.0})"));
  // Compared as text, because -0.0 == 0.0 holds for numbers and would hide a stored sign.
  EXPECT_EQ(dump_json(made["cc_fixed_amount"]), "0.0");
  EXPECT_EQ(rows("SELECT default_amount FROM bills WHERE pay_to_account_id IN (2, 5) ORDER BY id"),
            (Rows{"0.0", "0.0"}));
}

TEST_F(WriteLimitsTest, ALineModeOfAnotherKindKeepsEverything) {
  make_card_and_line();
  // The scheduled amount hangs on bill 2. If an update dropped the bill and made it anew, the
  // count of amount_changes would show the loss even if the mode looked right.
  ok("create_bill_schedule", body_args(R"({"bill_id": 2, "effective_month": "2026-06", "amount": 40})"));
  const Rows kept = dump();
  // A number, a boolean, an array, an object and a fraction: each call is answered ok, yet the
  // mode, the bill and its scheduled amount must stay. Only a real null, tried after the loop,
  // clears them.
  for (const char* value : {"7", "true", "[]", "{}", "1.5"}) {
    SCOPED_TRACE(value);
    ok("update_account", id_body_args("accountId", 3, std::string(R"({"loc_payment_type": )") + value + "}"));
    EXPECT_EQ(row("SELECT loc_payment_type FROM accounts WHERE id = 3"), "interest_only");
    EXPECT_EQ(rows("SELECT id FROM bills WHERE pay_to_account_id = 3"), (Rows{"2"}));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM amount_changes"), (Rows{"1"}));
  }
  // Null clears the mode and drops the bill with its scheduled amounts, as before.
  ok("update_account", id_body_args("accountId", 3, R"({"loc_payment_type": null})"));
  EXPECT_EQ(row("SELECT loc_payment_type FROM accounts WHERE id = 3"), "NULL");
  EXPECT_EQ(rows("SELECT id FROM bills WHERE pay_to_account_id = 3"), (Rows{}));
  EXPECT_EQ(rows("SELECT COUNT(*) FROM amount_changes"), (Rows{"0"}));
}

// The largest values the writes take, all at once in one plan, still give money in every month of the
// longest plan the settings allow (100 years); one step past each is refused.
TEST_F(WriteLimitsTest, TheLargestAcceptedValuesProjectAHundredYears) {
  ok("update_settings", R"({"body": {"projection_end_year": 2126}})");
  const std::string max_money = dump_json(Json(kMaxMoney));
  const std::string max_rate = dump_json(Json(kMaxRate));
  // nextafter gives the closest double above the limit, about 0.00012 more for 1,000,000,000,000.
  // The dumped text has to keep enough digits to read back as that same double; rounded, it would
  // be the limit itself and be accepted.
  const std::string past_money = dump_json(Json(std::nextafter(kMaxMoney, 2 * kMaxMoney)));
  const std::string past_rate = dump_json(Json(std::nextafter(kMaxRate, 2 * kMaxRate)));
  make_account(R"({"name": "Checking", "current_balance": )" + max_money + "}");
  make_account(R"({"name": "Savings", "type": "savings", "current_balance": )" + max_money +
               R"(, "interest_rate": )" + max_rate + "}");
  // The minus signs stand in the literals in front of the pasted numbers, so this account takes
  // the lower end of both ranges.
  make_account(R"({"name": "Debt", "type": "savings", "current_balance": -)" + max_money +
               R"(, "interest_rate": -)" + max_rate + "}");
  make_account(R"({"name": "Visa", "type": "credit_card", "current_balance": )" + max_money +
               R"(, "credit_limit": )" + max_money +
               R"(, "cc_payment_type": "minimum", "cc_monthly_payment": )" + max_money +
               R"(, "cc_payment_account_id": 1, "cc_closing_day": 31, "cc_payment_day": 1})");
  // Update reads the rate as a fraction, so 5 means 500 % a year. The cases below have one step
  // past 5 refused, which a percentage reading would turn into about 0.05 and accept.
  ok("update_account", id_body_args("accountId", 4, R"({"interest_rate": )" + max_rate + "}"));
  // The rate is given as a percentage this time: 500 is the fraction 5, again the limit.
  make_account(R"({"name": "Line", "type": "line_of_credit", "current_balance": )" + max_money +
               R"(, "interest_rate": 500, "cc_payment_account_id": 1, "loc_payment_type": "interest_only"})");
  // Bills 1 and 2 are the payment bills of Visa and Line, so this one is bill 3, Falling is 4 and
  // Loan is 5. The refusals below rely on these ids.
  make_bill(R"({"label": "Rising", "default_amount": )" + max_money + R"(, "start_month": "2026-01",
               "pay_from_account_id": 1, "escalation_rate": )" +
            max_rate + "}");
  make_bill(R"({"label": "Falling", "default_amount": )" + max_money + R"(, "start_month": "2026-01",
               "pay_from_account_id": 2, "escalation_rate": -)" +
            max_rate + "}");
  // The term of 1200 months is 100 years, the longest taken, on the largest principal and rate.
  make_bill(R"({"label": "Loan", "default_amount": 1, "start_month": "2026-01", "loan_is_amortized": 1,
               "loan_original_principal": )" +
            max_money + R"(, "loan_annual_rate": )" + max_rate +
            R"(, "loan_term_months": 1200, "loan_origination_date": "2026-01-15"})");
  // Paid weekly, the stream adds the largest amount at least four times in a full month, so
  // monthly sums go well past the limit for a single value.
  ok("create_income_stream", body_args(R"({"scenario_id": 1, "label": "Pay", "amount": )" + max_money +
                                       R"(, "frequency": "weekly", "start_month": "2026-01",
                                        "deposit_account_id": 1})"));
  ok("create_one_time_expense", body_args(R"({"label": "Big", "amount": -)" + max_money +
                                          R"(, "planned_month": "2030-01", "pay_from_account_id": 1})"));
  // Projected before the refusals, while the plan holds the accepted extremes.
  expect_finite_money_to(2126);

  // Each case puts one field one step past its limit on a row made above: account 4 is Visa, bill
  // 3 is Rising and bill 5 is Loan. Signed amounts are tried on both sides for current_balance.
  // Some details name the field differently from the key sent, as with default_amount, refused as
  // amount.
  struct Case {
    const char* name;
    std::string args;
    const char* detail;
  } past[] = {
      {"update_account", id_body_args("accountId", 1, R"({"current_balance": )" + past_money + "}"),
       "current_balance must be between -1,000,000,000,000 and 1,000,000,000,000"},
      {"update_account", id_body_args("accountId", 1, R"({"current_balance": -)" + past_money + "}"),
       "current_balance must be between -1,000,000,000,000 and 1,000,000,000,000"},
      {"update_account", id_body_args("accountId", 4, R"({"credit_limit": )" + past_money + "}"),
       "credit_limit must be at most 1,000,000,000,000"},
      {"update_account", id_body_args("accountId", 4, R"({"interest_rate": )" + past_rate + "}"),
       "interest_rate must be between -5 and 5 (500 % a year)"},
      {"update_account", id_body_args("accountId", 4, R"({"interest_rate": -)" + past_rate + "}"),
       "interest_rate must be between -5 and 5 (500 % a year)"},
      {"update_account", id_body_args("accountId", 4, R"({"cc_monthly_payment": )" + past_money + "}"),
       "cc_monthly_payment must be at most 1,000,000,000,000"},
      {"update_account", id_body_args("accountId", 4, R"({"cc_fixed_amount": )" + past_money + "}"),
       "fixed_amount must be at most 1,000,000,000,000"},
      {"update_bill", id_body_args("billId", 3, R"({"default_amount": )" + past_money + "}"),
       "amount must be at most 1,000,000,000,000"},
      {"update_bill", id_body_args("billId", 3, R"({"escalation_rate": )" + past_rate + "}"),
       "escalation_rate must be between -5 and 5 (500 % a year)"},
      {"update_bill", id_body_args("billId", 5, R"({"loan_original_principal": )" + past_money + "}"),
       "loan_original_principal must be at most 1,000,000,000,000"},
      {"update_bill", id_body_args("billId", 5, R"({"loan_annual_rate": )" + past_rate + "}"),
       "loan_annual_rate must be between -5 and 5 (500 % a year)"},
      {"update_income_stream", id_body_args("streamId", 1, R"({"amount": )" + past_money + "}"),
       "amount must be between -1,000,000,000,000 and 1,000,000,000,000"},
      {"update_one_time_expense", id_body_args("itemId", 1, R"({"amount": -)" + past_money + "}"),
       "amount must be between -1,000,000,000,000 and 1,000,000,000,000"},
  };
  // A refused call changes nothing, so the cases don't depend on their order.
  for (const Case& c : past) expect_refused(c.name, c.args, std::string(c.name) + ": invalid: " + c.detail);
}

TEST_F(WriteLimitsTest, DaysTermsAndFlagsAreTakenAtEachEndAndRefusedPastIt) {
  make_account(R"({"name": "Checking"})");
  make_account(R"({"name": "Visa", "type": "credit_card", "cc_payment_account_id": 1})");
  const int64_t bill = make_bill(R"({"label": "Loan", "default_amount": 10, "start_month": "2026-01"})");
  // low and high are the ends still taken; the values to refuse are derived from them. For
  // loan_term_months, 1 and 1200 are stored while 0 and 1201 are refused; for a flag, -1 and 2 are
  // refused.
  struct Case {
    const char* name;
    const char* key;
    const char* range;  // the refusal's words after the key
    int64_t low;
    int64_t high;
  } cases[] = {
      {"update_account", "cc_closing_day", "must be a day from 1 to 31", 1, 31},
      {"update_account", "cc_payment_day", "must be a day from 1 to 31", 1, 31},
      {"update_account", "is_active", "must be 0 or 1", 0, 1},
      {"update_account", "cc_is_autopay", "must be 0 or 1", 0, 1},
      {"update_bill", "loan_term_months", "must be from 1 to 1200", 1, 1200},
      {"update_bill", "is_active", "must be 0 or 1", 0, 1},
      {"update_bill", "is_seasonal", "must be 0 or 1", 0, 1},
      {"update_bill", "is_envelope", "must be 0 or 1", 0, 1},
      {"update_bill", "loan_is_amortized", "must be 0 or 1", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const bool on_bill = std::string_view(c.name) == "update_bill";
    // Builds the arguments for the row the command works on: the bill under billId, or the card,
    // account 2, under accountId.
    const auto args = [&](int64_t value) {
      return id_body_args(on_bill ? "billId" : "accountId", on_bill ? bill : 2,
                          "{\"" + std::string(c.key) + "\": " + std::to_string(value) + "}");
    };
    // The low end goes first, so each flag is left at 1 and the bill and the card are active again
    // for the cases that follow.
    for (int64_t value : {c.low, c.high}) EXPECT_EQ(ok(c.name, args(value))[c.key], value);
    for (int64_t value : {c.low - 1, c.high + 1}) {
      expect_refused(c.name, args(value), std::string(c.name) + ": invalid: " + c.key + " " + c.range);
    }
  }
}

// A refusal that quotes what it was given must not grow with it. One message is compared in full
// to fix the cut at 40 characters and the ellipsis; the other two are held to a length.
TEST_F(WriteLimitsTest, ARefusalQuotesAShortPrefixOfAGivenText) {
  make_account(R"({"name": "Checking"})");
  const std::string type(5000, 't');
  const std::string detail =
      error("update_account", id_body_args("accountId", 1, "{\"type\": \"" + type + "\"}"));
  EXPECT_EQ(detail,
            "update_account: invalid: an account's type can't be changed after it's created (checking → " +
                std::string(40, 't') + "…); create a new account instead");
  // The text is 5000 characters long, so a message under 200 bytes can't hold it whole. The exact
  // words are left open here.
  EXPECT_LT(error("create_bill",
                  body_args(R"({"label": "x", "default_amount": 1, "start_month": ")" + type + "\"}"))
                .size(),
            200U);
  EXPECT_LT(error("mark_complete", R"({"eventType": ")" + type + R"(", "eventId": 1, "month": "2026-03-01"})")
                .size(),
            200U);
}

}  // namespace
}  // namespace qm::commands
