/*
 * Runs project and this_month by name through the command test fixture, with JSON argument text
 * going in and either the answer or the exact error text coming out. A test arranges rows with SQL
 * or with other commands, then reads the plan back, so the loaders, the projection and the JSON
 * writer are exercised together. The fixture's clock stands at March 2026, which fixes the default
 * start and the month counts expected here. An error's prefix tells which step failed, so the
 * error texts also pin the order of the steps.
 */
#include "app/commands/projection_commands.h"

#include <gtest/gtest.h>

#include "app/commands/command_test_fixture.h"
#include "core/errors.h"
#include "core/format.h"

namespace qm::commands {
namespace {

// Pins the stored end year so that a request without end_month has a known span. A test that needs
// another year, or no settings row, changes it after this constructor has run.
class ProjectCommandTest : public testing::CommandTest {
 protected:
  ProjectCommandTest() { sql("UPDATE user_settings SET projection_end_year = 2027"); }

  // The document's span as "start end months".
  std::string span(std::string_view req) {
    // req is spliced in as raw JSON, not quoted, so a caller can pass null, an array or a bare
    // string as well as an object.
    Json doc = ok("project", std::string(R"({"req": )") + std::string(req) + "}");
    // The count includes both ends: 2026-05-01 to 2026-07-01 is May, June and July, so 3.
    return doc["start_month"].get<std::string>() + " " + doc["end_month"].get<std::string>() + " " +
           std::to_string(doc["months"].size());
  }
};

// The first five cases must give the same span, because a req that is not an object, or a month of
// the wrong type, falls back to the default instead of failing. The last case shows that an
// explicit span may lie wholly before the current month.
TEST_F(ProjectCommandTest, ReqMembersOfOtherTypesCountAsAbsent) {
  // The clock reads March 2026; the stored end year is 2027.
  struct Case {
    const char* req;
    const char* want;
  } cases[] = {
      {R"({})", "2026-03-01 2027-01-01 11"},
      {R"(null)", "2026-03-01 2027-01-01 11"},
      {R"([1, 2])", "2026-03-01 2027-01-01 11"},
      {R"("2026-05")", "2026-03-01 2027-01-01 11"},
      {R"({"start_month": 202605, "end_month": null, "sandbox_id": "1"})", "2026-03-01 2027-01-01 11"},
      {R"({"start_month": "2026-05"})", "2026-05-01 2027-01-01 9"},
      {R"({"start_month": "2026-05-01", "end_month": "2026-07"})", "2026-05-01 2026-07-01 3"},
      {R"({"end_month": "2030-12-01"})", "2026-03-01 2030-12-01 58"},
      {R"({"start_month": "2025-11", "end_month": "2026-01"})", "2025-11-01 2026-01-01 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.req);
    EXPECT_EQ(span(c.req), c.want);
  }
}

// The start is parsed before the end, and both before they are compared, so two bad texts report
// only start_month. A start of 2027-02 alone fails against the stored end, January 2027. Equal
// months fail too: the end must be strictly later.
TEST_F(ProjectCommandTest, FailuresInTheOrderOfTheSteps) {
  struct Case {
    const char* req;
    const char* detail;
  } cases[] = {
      {R"({"start_month": "2026-03", "end_month": "2026-03-01"})", "end_month must be after start_month"},
      {R"({"start_month": "2026-05", "end_month": "2026-04"})", "end_month must be after start_month"},
      {R"({"start_month": "2027-02"})", "end_month must be after start_month"},
      {R"({"start_month": "bad", "end_month": "worse"})",
       "bad start_month: input contains invalid characters"},
      {R"({"start_month": "2026-3", "end_month": "2026-04"})", "bad start_month: premature end of input"},
      {R"({"end_month": "2026-13"})", "bad end_month: input is out of range"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.req);
    EXPECT_EQ(error("project", std::string(R"({"req": )") + c.req + "}"), c.detail);
  }
}

TEST_F(ProjectCommandTest, EndYearFromTheSettingsRow) {
  sql("DELETE FROM user_settings");
  // Without a settings row the end year falls back to 2069: 10 months of 2026, 42 full years and
  // January 2069 make 10 + 504 + 1 = 515.
  EXPECT_EQ(span("{}"), "2026-03-01 2069-01-01 515");
  // Both values are integers and read without error; it is the command's range check that refuses
  // them, before a date is built.
  for (const char* year : {"10000", "-1"}) {
    SCOPED_TRACE(year);
    sql(std::string("DELETE FROM user_settings; INSERT INTO user_settings (projection_end_year) VALUES (") +
        year + ")");
    EXPECT_EQ(error("project", R"({"req": {}})"), std::string("invalid end year: ") + year);
  }
  // The loop's last insert left a row for this UPDATE to change. SQLite cannot make 2030.5 an
  // integer without loss and keeps it as REAL, which the typed read refuses rather than rounds.
  sql("UPDATE user_settings SET projection_end_year = 2030.5");
  EXPECT_EQ(error("project", R"({"req": {}})"),
            "settings: sqlite: Invalid column type Real at index: 0, name: projection_end_year");
}

TEST_F(ProjectCommandTest, LoadFailures) {
  // The baseline is missed only when the plan is read, after the settings have given the end year,
  // hence the prefix.
  sql("UPDATE scenarios SET is_baseline = 0");
  EXPECT_EQ(error("project", R"({"req": {}})"),
            "load projection: no baseline scenario found (set is_baseline = 1 on one scenario)");
  use_missing_file();
  // One missing file, two prefixes: without end_month the settings read is the first to open it,
  // while with both months given the plan load is.
  EXPECT_EQ(error("project", R"({"req": {}})"), "settings: sqlite: unable to open database file");
  EXPECT_EQ(error("project", R"({"req": {"start_month": "2026-03", "end_month": "2026-05"}})"),
            "load projection: sqlite: unable to open database file");
}

TEST_F(ProjectCommandTest, SandboxRowsJoinOnlyWhenAsked) {
  sql("INSERT INTO accounts (id, name, current_balance) VALUES (1, 'Checking', 1000.0);"
      "INSERT INTO sandbox_sessions (id, label) VALUES (5, 'What if');"
      "INSERT INTO bills (id, label, default_amount, start_month, pay_from_account_id) VALUES "
      "(1, 'Rent', 100.0, '2026-01-01', 1);"
      "INSERT INTO bills (id, label, default_amount, start_month, pay_from_account_id, sandbox_session_id) "
      "VALUES "
      "(2, 'Boat', 40.0, '2026-01-01', 1, 5)");
  const char* req = R"({"req": {"start_month": "2026-03", "end_month": "2026-04"}})";
  Json live = ok("project", req);
  // A sandbox adds to the live plan and does not replace it: without an id only Rent (1) applies,
  // with sandbox 5 both Rent and Boat (2) do.
  EXPECT_EQ(live["months"]["2026-03-01"]["bills_applied"], Json({{"1", 100.0}}));
  EXPECT_TRUE(live["sandbox_id"].is_null());
  Json sandbox =
      ok("project", R"({"req": {"start_month": "2026-03", "end_month": "2026-04", "sandbox_id": 5}})");
  EXPECT_EQ(sandbox["months"]["2026-03-01"]["bills_applied"], Json({{"1", 100.0}, {"2", 40.0}}));
  EXPECT_EQ(sandbox["sandbox_id"], 5);
}

// A student with only a card and a line of credit: with no checking account the card, the lowest id, is the
// fallback that pays its own payment bill, which then moves nothing. The card only takes its interest, no
// expense is counted, and the month's checklist shows the payment at 0.
TEST_F(ProjectCommandTest, ACardsOwnPaymentBillPaidFromTheCardItselfMovesNothing) {
  // Made through the command, not with SQL, because creating the card this way also creates its
  // payment bill.
  ok("create_account", R"({"body": {"name": "Visa", "type": "credit_card", "current_balance": 1200,
      "interest_rate": 0.24, "cc_payment_type": "minimum", "cc_monthly_payment": 25}})");
  ok("create_account", R"({"body": {"name": "Line", "type": "line_of_credit", "current_balance": 3000,
      "interest_rate": 0.09, "loc_payment_type": "fixed"}})");
  // Only the card brings a bill; the line of credit, given no payment amount, adds none. The
  // checklist check on the first bill relies on this.
  ASSERT_EQ(ok("list_bills").size(), 1u);
  const Json doc = ok("project", R"({"req": {"start_month": "2026-03", "end_month": "2026-04"}})");
  const Json& march = doc["months"]["2026-03-01"];
  const Json& april = doc["months"]["2026-04-01"];
  // Debt shows as a negative balance. A yearly 0.24 is 0.02 a month: 1200 * 1.02 = 1224, then 1224
  // * 1.02 = 1248.48, with the 25 never taken off.
  EXPECT_EQ(march["account_balances"]["1"], -1224.0);
  EXPECT_EQ(april["account_balances"]["1"], -1248.48);
  for (const Json* month : {&march, &april}) {
    // A payment that moves nothing is left out of the map, while the checklist keeps its row and
    // shows 0.
    EXPECT_EQ((*month)["bills_applied"], Json::object());
    EXPECT_EQ((*month)["total_expenses"], 0.0);
  }
  const Json checklist = ok("this_month");
  ASSERT_EQ(checklist["bills"].size(), 1u);
  EXPECT_EQ(checklist["bills"][0]["label"], "Visa payment");
  EXPECT_EQ(checklist["bills"][0]["display_amount"], 0.0);
}

}  // namespace
}  // namespace qm::commands

namespace qm::commands {
namespace {

// Needs no pinned end year: this_month projects only from the current month to the one asked for.
class ThisMonthCommandTest : public testing::CommandTest {
 protected:
  // An envelope bill with spending, a completion and a one-time expense in May 2026, and a sandbox bill.
  void fill_may() {
    // Rows go in before those that refer to them: the account before the bill it pays, the sandbox
    // before its own bill.
    sql("INSERT INTO accounts (id, name, current_balance) VALUES (1, 'Checking', 1000.0);"
        "INSERT INTO bills (id, label, default_amount, start_month, pay_from_account_id, is_envelope) VALUES "
        "(1, 'Groceries', 300.0, '2026-01-01', 1, 1);"
        "INSERT INTO spending_entries (bill_id, month, amount, label) VALUES (1, '2026-05-01', 45.5, "
        "'market');"
        "INSERT INTO one_time_expenses (label, amount, planned_month, pay_from_account_id) VALUES "
        "('Dentist', 120.0, '2026-05-01', 1);"
        "INSERT INTO sandbox_sessions (id, label) VALUES (5, 'What if');"
        "INSERT INTO bills (id, label, default_amount, start_month, sandbox_session_id) VALUES "
        "(2, 'Boat', 40.0, '2026-01-01', 5)");
  }
};

// An explicit null counts as absent, not as a bad month text.
TEST_F(ThisMonthCommandTest, WithoutMonthShowsTheCurrentMonth) {
  Json absent = ok("this_month");
  EXPECT_EQ(absent["month"], "2026-03-01");
  EXPECT_EQ(ok("this_month", R"({"month": null})"), absent);
}

TEST_F(ThisMonthCommandTest, AFullDateShowsItsWholeMonth) {
  fill_may();
  // The mark is made with a full date too; both count for May.
  ok("mark_complete", R"({"eventType": "bill", "eventId": 1, "month": "2026-05-20"})");
  Json may = ok("this_month", R"({"month": "2026-05"})");
  EXPECT_EQ(ok("this_month", R"({"month": "2026-05-15"})"), may);
  EXPECT_EQ(ok("this_month", R"({"month": "2026-05-01"})"), may);

  EXPECT_EQ(may["month"], "2026-05-01");
  ASSERT_EQ(may["bills"].size(), 1u) << "the sandbox's bill is never joined";
  const Json& bill = may["bills"][0];
  EXPECT_EQ(bill["id"], 1);
  EXPECT_EQ(bill["completed"], true);
  EXPECT_EQ(bill["spending_entries"].size(), 1u);
  EXPECT_EQ(bill["spent_amount"], 45.5);
  ASSERT_EQ(may["one_time_expenses"].size(), 1u);
  EXPECT_EQ(may["one_time_expenses"][0]["label"], "Dentist");
}

// January lies before the run, which starts in March 2026, so it has no projected month and the
// amount shown is the bill's stored default, 300.
TEST_F(ThisMonthCommandTest, MonthsBeforeTheCurrentOneUseTheStoredPlan) {
  fill_may();
  Json past = ok("this_month", R"({"month": "2026-01"})");
  EXPECT_EQ(past["month"], "2026-01-01");
  ASSERT_EQ(past["bills"].size(), 1u);
  EXPECT_EQ(past["bills"][0]["display_amount"], 300.0);
}

TEST_F(ThisMonthCommandTest, Failures) {
  EXPECT_EQ(error("this_month", R"({"month": "bad"})"), "bad month: input contains invalid characters");
  EXPECT_EQ(error("this_month", R"({"month": "2026-5"})"), "bad month: premature end of input");
  sql("UPDATE scenarios SET is_baseline = 0");
  EXPECT_EQ(error("this_month"),
            "load this_month: no baseline scenario found (set is_baseline = 1 on one scenario)");
  use_missing_file();
  // The month is parsed before the file is opened, so a bad text is reported even when there is no
  // file.
  EXPECT_EQ(error("this_month", R"({"month": "bad"})"), "bad month: input contains invalid characters");
  EXPECT_EQ(error("this_month"), "load this_month: sqlite: unable to open database file");
}

// Both loads run on one connection; each keeps its own prefix, and the month inputs' fault comes first.
TEST_F(ThisMonthCommandTest, EachLoadKeepsItsFailureText) {
  // With foreign keys off, a text that names no account can be stored. Only the plan load trips
  // over it; the month inputs still load.
  const char* bad_default = "PRAGMA foreign_keys = OFF; UPDATE user_settings SET default_account_id = 'x'";
  sql(bad_default);
  EXPECT_EQ(error("this_month"),
            "load projection for this_month: sqlite: Invalid column type Text at index: 0, name: "
            "default_account_id");
  // Now both loads fail, since the bad default account is still there, and the month inputs are
  // checked first.
  sql("UPDATE scenarios SET is_baseline = 0");
  EXPECT_EQ(error("this_month"),
            "load this_month: no baseline scenario found (set is_baseline = 1 on one scenario)");
  // A schema one version too new is reported ahead of both faults, which are still in the file.
  sql(format("PRAGMA user_version = {}", kSupportedSchemaVersion + 1));
  EXPECT_EQ(error("this_month"),
            format("load this_month: this database (schema v{}) is newer than this version of Quillmarsh "
                   "supports (schema v{}) \u2014 update the app before opening it",
                   kSupportedSchemaVersion + 1, kSupportedSchemaVersion));
}

}  // namespace
}  // namespace qm::commands
