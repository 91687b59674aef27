// Streams, adjustments, scenarios and switches made by their commands, as the projection and the month view
// then read them.
#include <gtest/gtest.h>

#include "app/commands/write_command_test.h"

namespace qm::commands {
namespace {

// The tests write through the commands and check what `project` or `this_month` reads back, so
// writer and reader have to agree on ids, months and flags. Scenario 1 is used without being
// created: it comes with the database and is the baseline until a test changes that.
class IncomePlanTest : public testing::WriteCommandTest {
 protected:
  IncomePlanTest() { sql("UPDATE user_settings SET projection_end_year = 2027"); }

  // The stream's income_applied in each month of the span, "month=amount" joined by blanks.
  std::string applied(std::string_view req, std::string_view stream) {
    // The request is pasted in as JSON text, so it has to be a complete object of its own.
    Json doc = ok("project", std::string(R"({"req": )") + std::string(req) + "}");
    std::string out;
    for (const auto& [month, point] : doc["months"].items()) {
      const Json& income = point["income_applied"];
      if (!out.empty()) out += ' ';
      // Seven characters keep the year and month, so a key such as "2026-03-01" prints as 2026-03.
      out += month.substr(0, 7);
      out += '=';
      // A stream with no entry prints as "-", which keeps "not part of this month's plan" apart
      // from an amount of zero.
      out += income.contains(stream) ? dump_json(income[std::string(stream)]) : "-";
    }
    return out;
  }
};

TEST_F(IncomePlanTest, AnAdjustmentChangesTheIncomeFromItsMonthOn) {
  make_account(R"({"name": "Checking"})");
  ok("create_income_stream", body_args(R"({"scenario_id": 1, "label": "Salary", "amount": 4000,
                                           "start_month": "2026-01", "deposit_account_id": 1})"));
  const char* req = R"({"start_month": "2026-03", "end_month": "2026-06"})";
  EXPECT_EQ(applied(req, "1"), "2026-03=4000.0 2026-04=4000.0 2026-05=4000.0 2026-06=4000.0");
  // The day in the month is ignored: an adjustment dated 10 May already gives 4500 for the whole
  // of May, while April stays at 4000.
  ok("create_income_adjustment",
     body_args(R"({"income_stream_id": 1, "effective_month": "2026-05-10", "new_amount": 4500})"));
  EXPECT_EQ(applied(req, "1"), "2026-03=4000.0 2026-04=4000.0 2026-05=4500.0 2026-06=4500.0");
}

TEST_F(IncomePlanTest, ASandboxAdjustmentShowsOnlyInThatSandbox) {
  make_account(R"({"name": "Checking"})");
  // The sandboxes must exist before an adjustment can name one; sandbox 4 stays empty to serve as
  // the counterexample.
  sql("INSERT INTO sandbox_sessions (id, label) VALUES (3, 'What if'), (4, 'Other')");
  ok("create_income_stream", body_args(R"({"scenario_id": 1, "label": "Salary", "amount": 4000,
                                           "start_month": "2026-01", "deposit_account_id": 1})"));
  ok("create_income_adjustment", body_args(R"({"income_stream_id": 1, "effective_month": "2026-04",
                                               "new_amount": 100, "sandbox_session_id": 3})"));
  // Without a sandbox_id the projection shows the live plan, which must not pick up the sandbox's
  // 100.
  EXPECT_EQ(applied(R"({"start_month": "2026-03", "end_month": "2026-04"})", "1"),
            "2026-03=4000.0 2026-04=4000.0");
  EXPECT_EQ(applied(R"({"start_month": "2026-03", "end_month": "2026-04", "sandbox_id": 3})", "1"),
            "2026-03=4000.0 2026-04=100.0");
  EXPECT_EQ(applied(R"({"start_month": "2026-03", "end_month": "2026-04", "sandbox_id": 4})", "1"),
            "2026-03=4000.0 2026-04=4000.0");
}

TEST_F(IncomePlanTest, ASwitchMovesTheIncomeToAnotherScenario) {
  make_account(R"({"name": "Checking"})");
  // This scenario gets id 2, since scenario 1 already exists; the second stream and the switch
  // below rely on that.
  ok("create_scenario", body_args(R"({"name": "New job"})"));
  ok("create_income_stream", body_args(R"({"scenario_id": 1, "label": "Old", "amount": 4000,
                                           "start_month": "2026-01", "deposit_account_id": 1})"));
  ok("create_income_stream", body_args(R"({"scenario_id": 2, "label": "New", "amount": 5000,
                                           "start_month": "2026-01", "deposit_account_id": 1})"));
  // A switch dated 20 April counts for all of April, so the old stream's last month is March.
  ok("create_scenario_switch", body_args(R"({"to_scenario_id": 2, "switch_month": "2026-04-20"})"));
  const char* req = R"({"start_month": "2026-03", "end_month": "2026-05"})";
  // The old stream drops out altogether rather than showing zero from the switch on.
  EXPECT_EQ(applied(req, "1"), "2026-03=4000.0 2026-04=- 2026-05=-");
  EXPECT_EQ(applied(req, "2"), "2026-03=- 2026-04=5000.0 2026-05=5000.0");
}

// The loader takes the lowest-id scenario with any flag other than 0 as the baseline.
TEST_F(IncomePlanTest, TheBaselineIsAnyNonZeroFlag) {
  make_account(R"({"name": "Checking"})");
  ok("create_income_stream", body_args(R"({"scenario_id": 1, "label": "Old", "amount": 4000,
                                           "start_month": "2026-01", "deposit_account_id": 1})"));
  // Scenario 1 has the lower id, so scenario 2 can only win if creating it with a flag also
  // cleared the flag of scenario 1.
  ok("create_scenario", body_args(R"({"name": "Two", "is_baseline": 2})"));
  ok("create_income_stream", body_args(R"({"scenario_id": 2, "label": "Two", "amount": 10,
                                           "start_month": "2026-01", "deposit_account_id": 1})"));
  const char* req = R"({"start_month": "2026-03", "end_month": "2026-04"})";
  EXPECT_EQ(applied(req, "2"), "2026-03=10.0 2026-04=10.0");
  EXPECT_EQ(applied(req, "1"), "2026-03=- 2026-04=-");
  // Taking the flag from scenario 2 does not give it back to scenario 1, so no baseline is left
  // and the projection fails.
  ok("update_scenario", id_body_args("scenarioId", 2, R"({"is_baseline": 0})"));
  EXPECT_EQ(error("project", std::string(R"({"req": )") + req + "}"),
            "load projection: no baseline scenario found (set is_baseline = 1 on one scenario)");
}

TEST_F(IncomePlanTest, ThisMonthListsAWeeklyStreamsPaychecks) {
  make_account(R"({"name": "Checking"})");
  ok("create_income_stream",
     body_args(R"({"scenario_id": 1, "label": "Pay", "amount": 500, "frequency": "weekly",
                                           "start_month": "2026-01", "deposit_account_id": 1})"));
  Json may = ok("this_month", R"({"month": "2026-05"})");  // Fridays: 1, 8, 15, 22, 29
  const Json& income = may["income_streams"];
  // The loop below checks rows one by one, which only makes sense once there is one row for each
  // of the five Fridays.
  ASSERT_EQ(income.size(), 5u) << income;
  for (size_t n = 0; n < income.size(); ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(income[n]["label"], "Pay \u2014 Paycheck " + std::to_string(n + 1));
    EXPECT_EQ(income[n]["amount"], 500.0);
    EXPECT_EQ(income[n]["original_stream_id"], 1);
    // Each paycheck row also carries the total for the month: 5 paychecks of 500 make 2500.
    EXPECT_EQ(income[n]["monthly_amount"], 2500.0);
  }
}

}  // namespace
}  // namespace qm::commands
