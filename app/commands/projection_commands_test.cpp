#include "app/commands/projection_commands.h"

#include <gtest/gtest.h>

#include "app/commands/command_test_fixture.h"

namespace qm::commands {
namespace {

class ProjectCommandTest : public testing::CommandTest {
 protected:
  ProjectCommandTest() { sql("UPDATE user_settings SET projection_end_year = 2027"); }

  // The document's span as "start end months".
  std::string span(std::string_view req) {
    Json doc = ok("project", std::string(R"({"req": )") + std::string(req) + "}");
    return doc["start_month"].get<std::string>() + " " + doc["end_month"].get<std::string>() + " " +
           std::to_string(doc["months"].size());
  }
};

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

TEST_F(ProjectCommandTest, FailuresInTheOrderOfTheSteps) {
  struct Case {
    const char* req;
    const char* detail;
  } cases[] = {
      {R"({"start_month": "2026-03", "end_month": "2026-03-01"})", "end_month must be after start_month"},
      {R"({"start_month": "2026-05", "end_month": "2026-04"})", "end_month must be after start_month"},
      {R"({"start_month": "2027-02"})", "end_month must be after start_month"},
      {R"({"start_month": "bad", "end_month": "worse"})", "bad start_month: input contains invalid characters"},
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
  EXPECT_EQ(span("{}"), "2026-03-01 2069-01-01 515");
  for (const char* year : {"10000", "-1"}) {
    SCOPED_TRACE(year);
    sql(std::string("DELETE FROM user_settings; INSERT INTO user_settings (projection_end_year) VALUES (") + year +
        ")");
    EXPECT_EQ(error("project", R"({"req": {}})"), std::string("invalid end year: ") + year);
  }
  sql("UPDATE user_settings SET projection_end_year = 2030.5");
  EXPECT_EQ(error("project", R"({"req": {}})"),
            "settings: sqlite: Invalid column type Real at index: 0, name: projection_end_year");
}

TEST_F(ProjectCommandTest, LoadFailures) {
  sql("UPDATE scenarios SET is_baseline = 0");
  EXPECT_EQ(error("project", R"({"req": {}})"),
            "load projection: no baseline scenario found (set is_baseline = 1 on one scenario)");
  use_missing_file();
  EXPECT_EQ(error("project", R"({"req": {}})"), "settings: sqlite: unable to open database file");
  EXPECT_EQ(error("project", R"({"req": {"start_month": "2026-03", "end_month": "2026-05"}})"),
            "load projection: sqlite: unable to open database file");
}

TEST_F(ProjectCommandTest, SandboxRowsJoinOnlyWhenAsked) {
  sql("INSERT INTO accounts (id, name, current_balance) VALUES (1, 'Checking', 1000.0);"
      "INSERT INTO sandbox_sessions (id, label) VALUES (5, 'What if');"
      "INSERT INTO bills (id, label, default_amount, start_month, pay_from_account_id) VALUES "
      "(1, 'Rent', 100.0, '2026-01-01', 1);"
      "INSERT INTO bills (id, label, default_amount, start_month, pay_from_account_id, sandbox_session_id) VALUES "
      "(2, 'Boat', 40.0, '2026-01-01', 1, 5)");
  const char* req = R"({"req": {"start_month": "2026-03", "end_month": "2026-04"}})";
  Json live = ok("project", req);
  EXPECT_EQ(live["months"]["2026-03-01"]["bills_applied"], Json({{"1", 100.0}}));
  EXPECT_TRUE(live["sandbox_id"].is_null());
  Json sandbox = ok("project", R"({"req": {"start_month": "2026-03", "end_month": "2026-04", "sandbox_id": 5}})");
  EXPECT_EQ(sandbox["months"]["2026-03-01"]["bills_applied"], Json({{"1", 100.0}, {"2", 40.0}}));
  EXPECT_EQ(sandbox["sandbox_id"], 5);
}

}  // namespace
}  // namespace qm::commands
