/*
 * Exercises the income stream writer and its read-back against the fixture's database, pinning
 * error texts and a whole JSON record byte for byte. The insert tests start from salary() and
 * change just the fields they are about, while the read-back test writes its rows with plain SQL,
 * so that they can hold a sandbox id and a text amount. Refusals are checked twice over: by the
 * error text and by comparing a dump of the database before and after.
 */
#include "db-writer/income/income_streams.h"

#include <gtest/gtest.h>

#include "core/json.h"
#include "db-writer/base/writer_test_fixture.h"

namespace qm {
namespace {

using IncomeStreamsTest = testing::WriterTest;

constexpr const char* kFrequencyRefusal =
    "invalid: frequency must be one of [\"weekly\", \"biweekly\", \"monthly\", \"bimonthly\", \"quarterly\", "
    "\"semiannual\", \"annual\"]";

// The start month has a day in it, so a record built from this stream also shows the normalizing:
// 2031-07-15 comes back as 2031-07-01.
NewIncomeStream salary() {
  NewIncomeStream s;
  s.scenario_id = 1;
  s.label = "Salary";
  s.amount = 4200.5;
  s.frequency = "monthly";
  s.start_month = "2031-07-15";
  return s;
}

TEST_F(IncomeStreamsTest, FrequencyIsOneOfSevenByteForByte) {
  for (const char* good :
       {"weekly", "biweekly", "monthly", "bimonthly", "quarterly", "semiannual", "annual"}) {
    EXPECT_TRUE(check_income_frequency(good).has_value()) << good;
  }
  // The match neither folds case nor trims, so "monthly " with its trailing blank is refused,
  // although months do get trimmed (" 27-01 " is reported as 27-01 below).
  for (const char* bad : {"Monthly", "monthly ", "", "daily"}) {
    auto refused = check_income_frequency(bad);
    ASSERT_FALSE(refused.has_value()) << bad;
    EXPECT_EQ(refused.error().text(), kFrequencyRefusal);
  }
}

TEST_F(IncomeStreamsTest, InsertAnswersTheTenKeysOfALiveStream) {
  NewIncomeStream s = salary();
  s.end_month = "2030-01";  // before the start: stored as given
  auto record = insert_income_stream(conn, s);
  ASSERT_TRUE(record.has_value()) << record.error().text();
  EXPECT_EQ(record->size(), 10u);
  // The creation time can't be known beforehand, so it is taken from the record and spliced into
  // the expected text; only its date part is then compared with today's UTC date.
  const std::string created = (*record)["created_at"].get<std::string>();
  EXPECT_EQ(dump_json(*record),
            std::string(R"({"amount":4200.5,"created_at":")") + created +
                R"(","deposit_account_id":null,"end_month":"2030-01-01","frequency":"monthly","id":1,)"
                R"("label":"Salary","notes":null,"scenario_id":1,"start_month":"2031-07-01"})");
  EXPECT_EQ(created.substr(0, 10), utc_today());
  // quote() turns a NULL into the text NULL. Joined bare, one NULL column would make the whole ||
  // result NULL.
  EXPECT_EQ(
      text("SELECT quote(sandbox_session_id) || quote(applied_from_sandbox_id) || quote(escalation_rate) "
           "|| quote(raise_month) FROM income_streams"),
      "NULLNULLNULLNULL");

  NewIncomeStream full = salary();
  // No range check applies to the amount: a negative one is stored and read back unchanged.
  full.amount = -3;
  full.frequency = "weekly";
  full.deposit_account_id = add_account("Checking");
  full.notes = "side job";
  auto second = insert_income_stream(conn, full);
  ASSERT_TRUE(second.has_value()) << second.error().text();
  EXPECT_EQ((*second)["amount"], -3.0);
  EXPECT_EQ((*second)["deposit_account_id"], 1);
  EXPECT_EQ((*second)["notes"], "side job");
  EXPECT_TRUE((*second)["end_month"].is_null());
}

TEST_F(IncomeStreamsTest, RefusalsWriteNothing) {
  struct Case {
    const char* frequency;
    const char* start_month;
    std::optional<std::string> end_month;
    int64_t scenario_id;
    std::optional<int64_t> deposit_account_id;
    // The first case has a bad month as well, yet expects the frequency text: the frequency is
    // checked first. In the last case the insert itself fails, on the account's foreign key.
    const char* want;
  } cases[] = {
      {"Monthly", "x", std::nullopt, 1, std::nullopt, kFrequencyRefusal},
      {"monthly", "2031-13", std::nullopt, 1, std::nullopt, "invalid: bad month: 2031-13"},
      {"monthly", "2031-07", " 27-01 ", 1, std::nullopt, "invalid: bad month: 27-01"},
      {"monthly", "2031-07", std::nullopt, 99, std::nullopt, "invalid: scenario 99 not found"},
      {"monthly", "2031-07", std::nullopt, 1, 5, "sqlite: FOREIGN KEY constraint failed"},
  };
  const auto before = dump();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.want);
    NewIncomeStream s = salary();
    s.frequency = c.frequency;
    s.start_month = c.start_month;
    s.end_month = c.end_month;
    s.scenario_id = c.scenario_id;
    s.deposit_account_id = c.deposit_account_id;
    auto refused = insert_income_stream(conn, s);
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().text(), c.want);
    EXPECT_EQ(dump(), before);
  }
}

TEST_F(IncomeStreamsTest, ReadsAnySandboxButNoValueOfTheWrongType) {
  const int64_t sandbox = add_sandbox();
  sql("INSERT INTO income_streams (scenario_id, label, amount, start_month, sandbox_session_id) VALUES "
      "(1, 'Gig', 12, '2026-01-01', " +
      std::to_string(sandbox) + "), (1, 'Odd', 'lots', '2026-01-01', NULL)");
  auto gig = get_income_stream(conn, 1);
  ASSERT_TRUE(gig.has_value()) << gig.error().text();
  EXPECT_EQ((*gig)["amount"], 12.0);
  EXPECT_TRUE((*gig)["amount"].is_number_float());
  EXPECT_FALSE(gig->contains("sandbox_session_id"));
  // Row 2 exists but holds the text 'lots' as its amount, and row 3 doesn't exist; a caller gets
  // the same error for both.
  for (int64_t id : {2, 3}) {
    auto missing = get_income_stream(conn, id);
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(missing.error().text(), "invalid: income_stream " + std::to_string(id) + " not found");
  }
}

}  // namespace
}  // namespace qm
