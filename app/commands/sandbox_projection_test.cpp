// The projection of a sandbox made through the sandbox commands, and the live plan that none of them
// touches.
#include <gtest/gtest.h>

#include "app/commands/sandbox_command_test.h"

namespace qm::commands {
namespace {

using SandboxProjectionTest = testing::SandboxCommandTest;
using Rows = std::vector<std::string>;

// The live rows of every plan table.
constexpr const char* kLiveTables[] = {
    "income_streams",       "bills",
    "amount_changes",       "one_time_income",
    "one_time_expenses",    "one_time_transfers",
    "scenario_switches",    "milestones",
    "chart_configurations",
};

// Builds one sandbox with an added stream, an added bill, a cutoff and a bill stop, then reads
// both projections. The live one must come back as the same text, while the sandbox one must show
// all four edits next to the live items.
TEST_F(SandboxProjectionTest, ASandboxAddsItsItemsAndStopsLiveOnesOnlyInItsOwnProjection) {
  make_live_plan();
  const std::string live_before = project_text("{}");
  const int64_t sandbox = make_sandbox();
  // Binds the new sandbox's id, so each create call below spells out just its own body.
  auto in_sandbox = [&](std::string_view body) { return id_body_args("sandboxId", sandbox, body); };
  ok("create_sandbox_stream", in_sandbox(R"({"label": "Side", "amount": 400, "start_month": "2026-06-01"})"));
  ok("create_sandbox_bill", in_sandbox(R"({"label": "Boat", "amount": 150, "start_month": "2026-05-01",
                                            "pay_from_account_id": 1})"));
  // Stream 1 and bill 1 belong to the live plan. The stop month is the first month without the
  // item: bill 1 still counts in 2026-09 and is gone in 2026-10, and stream 1 still pays in
  // 2027-01 but not in 2027-02.
  ok("create_sandbox_cutoff", in_sandbox(R"({"income_stream_id": 1, "cutoff_month": "2027-02-01"})"));
  ok("create_sandbox_bill_stop", in_sandbox(R"({"bill_id": 1, "stop_month": "2026-10-01"})"));

  EXPECT_EQ(project_text("{}"), live_before);
  const Json doc = project_sandbox(sandbox);
  EXPECT_EQ(doc["sandbox_id"], sandbox);
  const Json& months = doc["months"];
  // Expected amounts by item id for the months around each change. Whole objects are compared, so
  // a stopped item has to be absent, not present with 0. The sandbox bill takes id 3 and appears
  // in May at 150; the sandbox stream takes id 2 and appears in June at 400. Stream 1 still moves
  // from 3000 to 3120 by September, so the live plan's own change carries into the sandbox.
  struct Case {
    const char* month;
    Json income;
    Json bills;
  } cases[] = {
      {"2026-03-01", {{"1", 3000.0}}, {{"1", 1200.0}, {"2", 80.0}}},
      {"2026-05-01", {{"1", 3000.0}}, {{"1", 1200.0}, {"2", 80.0}, {"3", 150.0}}},
      {"2026-06-01", {{"1", 3000.0}, {"2", 400.0}}, {{"1", 1200.0}, {"2", 80.0}, {"3", 150.0}}},
      {"2026-09-01", {{"1", 3120.0}, {"2", 400.0}}, {{"1", 1200.0}, {"2", 80.0}, {"3", 150.0}}},
      {"2026-10-01", {{"1", 3120.0}, {"2", 400.0}}, {{"2", 80.0}, {"3", 150.0}}},
      {"2027-01-01", {{"1", 3120.0}, {"2", 400.0}}, {{"2", 80.0}, {"3", 150.0}}},
      {"2027-02-01", {{"2", 400.0}}, {{"2", 80.0}, {"3", 150.0}}},
      {"2028-01-01", {{"2", 400.0}}, {{"2", 80.0}, {"3", 150.0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.month);
    EXPECT_EQ(months[c.month]["income_applied"], c.income);
    EXPECT_EQ(months[c.month]["bills_applied"], c.bills);
  }
}

// Runs the sandbox commands one after another and checks after each that the live rows and the
// live projection equal the copies taken at the start.
TEST_F(SandboxProjectionTest, NoSandboxCommandTouchesTheLivePlan) {
  make_live_plan();
  // Plan tables hold live and sandbox rows together, told apart by a null sandbox_session_id, so
  // just the null ones are collected. The table name in front of each row shows in a failure where
  // the difference lies.
  auto live_rows = [&] {
    Rows out;
    for (const char* table : kLiveTables) {
      for (std::string& r :
           rows(std::string("SELECT * FROM ") + table + " WHERE sandbox_session_id IS NULL ORDER BY id"))
        out.push_back(table + (": " + r));
    }
    // No sandbox filter here: these tables are compared whole, so an added row counts as a change
    // too.
    for (const char* table :
         {"accounts", "scenarios", "spending_entries", "monthly_overrides", "user_settings"}) {
      for (std::string& r : rows(std::string("SELECT * FROM ") + table + " ORDER BY id"))
        out.push_back(table + (": " + r));
    }
    return out;
  };
  const Rows rows_before = live_rows();
  const std::string project_before = project_text("{}");

  // Updates, deletes and stops name live ids (stream 1, bills 1 and 2) wherever they take an item.
  const char* item = R"({"label": "X", "amount": 9, "start_month": "2026-04-01", "frequency": "annual"})";
  // The order matters, since later calls use what earlier ones made. Sandbox 1 has to exist before
  // it is filled, the cutoff and the stop before they are deleted, and the duplicate before
  // sandbox 2 can be removed.
  const std::pair<const char*, const char*> calls[] = {
      {"create_sandbox", R"({"body": {"label": "A"}})"},
      {"update_sandbox", R"({"sandboxId": 1, "body": {"notes": "n", "is_archived": 1}})"},
      {"create_sandbox_stream",
       R"({"sandboxId": 1, "body": {"label": "S", "amount": 5, "start_month": "2026-04"}})"},
      {"update_sandbox_stream", nullptr},
      {"create_sandbox_bill",
       R"({"sandboxId": 1, "body": {"label": "B", "amount": 5, "start_month": "2026-04"}})"},
      {"update_sandbox_bill", nullptr},
      {"create_sandbox_cutoff",
       R"({"sandboxId": 1, "body": {"income_stream_id": 1, "cutoff_month": "2026-05-01"}})"},
      {"create_sandbox_bill_stop", R"({"sandboxId": 1, "body": {"bill_id": 1, "stop_month": "2026-05-01"}})"},
      {"list_sandboxes", "{}"},
      {"list_sandbox_streams", R"({"sandboxId": 1})"},
      {"list_sandbox_bills", R"({"sandboxId": 1})"},
      {"list_sandbox_cutoffs", R"({"sandboxId": 1})"},
      {"list_sandbox_bill_stops", R"({"sandboxId": 1})"},
      {"duplicate_sandbox", R"({"sandboxId": 1, "body": {"label": "B"}})"},
      {"delete_sandbox_stream", R"({"sandboxId": 1, "streamId": 1})"},
      {"delete_sandbox_bill", R"({"sandboxId": 1, "billId": 2})"},
      {"delete_sandbox_cutoff", R"({"sandboxId": 1, "streamId": 1})"},
      {"delete_sandbox_bill_stop", R"({"sandboxId": 1, "billId": 1})"},
      {"delete_sandbox", R"({"sandboxId": 1})"},
      {"delete_sandbox", R"({"sandboxId": 2})"},
  };
  for (const auto& [name, given] : calls) {
    SCOPED_TRACE(name);
    // A null entry marks the two updates whose arguments are built below from the shared item
    // body. Building a std::string from a null pointer is undefined, hence the test.
    std::string args = given ? given : "";
    if (std::string_view(name) == "update_sandbox_stream")
      args = std::string(R"({"sandboxId": 1, "streamId": 1, "body": )") + item + "}";
    if (std::string_view(name) == "update_sandbox_bill")
      args = std::string(R"({"sandboxId": 1, "billId": 1, "body": )") + item + "}";
    ok(name, args);
    EXPECT_EQ(live_rows(), rows_before);
    EXPECT_EQ(project_text("{}"), project_before);
  }
  // Both sandboxes are gone, which also confirms that the duplicate had received id 2.
  EXPECT_EQ(rows("SELECT count(*) FROM sandbox_sessions"), Rows{"0"});
}

}  // namespace
}  // namespace qm::commands
