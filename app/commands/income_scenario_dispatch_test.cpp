// What the income and scenario commands share through the dispatcher: each reports a missing file before its
// body. That each is in the table and refuses a missing key is in tests/bad_input.
#include <gtest/gtest.h>

#include "app/commands/write_command_test.h"

namespace qm::commands {
namespace {

using IncomeScenarioDispatchTest = testing::WriteCommandTest;

struct IncomeScenarioCall {
  const char* name;
  const char* args;  // arguments that pass the bridge; bodies that the command itself would refuse
};

constexpr IncomeScenarioCall kIncomeScenarioCalls[] = {
    {"create_income_stream", R"({"body": {}})"},
    {"update_income_stream", R"({"streamId": 1, "body": {"start_month": "bad"}})"},
    {"delete_income_stream", R"({"streamId": 1})"},
    {"list_income_streams", R"({})"},
    {"list_scenario_income_streams", R"({"scenarioId": 1})"},
    {"create_income_adjustment", R"({"body": null})"},
    {"update_income_adjustment", R"({"adjId": 1, "body": {"effective_month": "bad"}})"},
    {"delete_income_adjustment", R"({"adjId": 1})"},
    {"list_adjustments", R"({"streamId": 1})"},
    {"list_scenarios", R"({})"},
    {"create_scenario", R"({"body": {}})"},
    {"update_scenario", R"({"scenarioId": 1, "body": {}})"},
    {"delete_scenario", R"({"scenarioId": 1})"},
    {"list_switches", R"({"sandboxId": 2})"},
    {"create_scenario_switch", R"({"body": {}})"},
    {"update_scenario_switch", R"({"switchId": 1, "body": {"switch_month": "bad"}})"},
    {"delete_scenario_switch", R"({"switchId": 1})"},
};

TEST_F(IncomeScenarioDispatchTest, AMissingFileIsReportedBeforeTheBody) {
  use_missing_file();
  for (const IncomeScenarioCall& c : kIncomeScenarioCalls) {
    SCOPED_TRACE(c.name);
    const std::string detail = error(c.name, c.args);
    EXPECT_EQ(detail.rfind("open db: sqlite: ", 0), 0u) << detail;
  }
}

TEST_F(IncomeScenarioDispatchTest, ABadArgumentStopsTheCallBeforeTheDatabase) {
  use_missing_file();
  struct Case {
    const char* name;
    const char* args;
    const char* rejection;
  } cases[] = {
      {"list_switches", R"({"sandboxId": "4"})",
       "invalid args `sandboxId` for command `list_switches`: invalid type: string \"4\", expected i64"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    Reply reply = call(c.name, c.args);
    EXPECT_EQ(reply.kind, Reply::Kind::kRejected);
    EXPECT_EQ(reply.rejection, c.rejection);
  }
}

}  // namespace
}  // namespace qm::commands
