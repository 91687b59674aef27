/*
 * Runs sample requests through the router and compares the command and the whole argument object
 * with what is expected, then does the same for the status of requests that must be refused. Both
 * tests are tables of cases, so a new rule is covered by adding a row.
 */
#include "tools/dev_server/api_routes.h"

#include <gtest/gtest.h>

namespace qm::dev_server {
namespace {

// One request and its expected call. The router keeps only a reference to `query` while it runs,
// and the case outlives that call.
struct Case {
  const char* name;
  const char* method;
  const char* path;
  std::multimap<std::string, std::string> query;
  const char* body;
  const char* command;
  Json args;
};

// The rows cover each way an argument can arrive: path, query and body, together with what happens
// when an optional one is missing.
TEST(RouteApiRequest, GivesTheCommandAndTheShellArguments) {
  const Case cases[] = {
      {"no arguments", "GET", "/settings", {}, "", "get_settings", Json::object()},
      {"body", "PATCH", "/settings", {}, R"({"theme":1})", "update_settings", {{"body", {{"theme", 1}}}}},
      {"decimal id", "DELETE", "/accounts/7", {}, "", "delete_account", {{"accountId", 7}}},
      {"negative id", "DELETE", "/accounts/-3", {}, "", "delete_account", {{"accountId", -3}}},
      {"text id passed on", "DELETE", "/accounts/abc", {}, "", "delete_account", {{"accountId", "abc"}}},
      {"too large an id passed on", "DELETE", "/accounts/99999999999999999999", {}, "", "delete_account",
       {{"accountId", "99999999999999999999"}}},
      {"two ids and a body", "PATCH", "/sandboxes/2/bills/5", {}, "{}", "update_sandbox_bill",
       {{"sandboxId", 2}, {"billId", 5}, {"body", Json::object()}}},
      {"literal before placeholder", "GET", "/bill_schedule/all", {}, "", "get_all_bill_schedules", Json::object()},
      {"no sandbox", "GET", "/one_time_income", {}, "", "list_one_time_income", {{"sandboxId", nullptr}}},
      {"sandbox", "GET", "/scenario_switches", {{"sandbox_id", "4"}}, "", "list_switches", {{"sandboxId", 4}}},
      {"projection without a body", "POST", "/projection", {}, "", "project", {{"req", Json::object()}}},
      {"projection request", "POST", "/projection", {}, R"({"months":3})", "project", {{"req", {{"months", 3}}}}},
      {"this month without a month", "GET", "/this_month", {}, "", "this_month", Json::object()},
      {"this month", "GET", "/this_month", {{"month", "2026-03-01"}}, "", "this_month", {{"month", "2026-03-01"}}},
      {"completion", "POST", "/this_month/complete", {{"event_type", "bill"}, {"event_id", "12"}}, "", "mark_complete",
       {{"eventType", "bill"}, {"eventId", 12}}},
      {"completion with month", "DELETE", "/this_month/complete",
       {{"event_type", "income"}, {"event_id", "3"}, {"month", "2026-04-01"}}, "", "mark_incomplete",
       {{"eventType", "income"}, {"eventId", 3}, {"month", "2026-04-01"}}},
      {"spending month", "GET", "/bills/9/spending", {{"month", "2026-05-01"}}, "", "list_spending",
       {{"billId", 9}, {"month", "2026-05-01"}}},
      {"override month number", "PUT", "/bills/9/overrides/3", {}, R"({"amount":5})", "upsert_bill_override",
       {{"billId", 9}, {"monthNumber", 3}, {"body", {{"amount", 5}}}}},
  };
  for (const Case& c : cases) {
    // Names the row in any failure message, since all rows share the same assertions.
    SCOPED_TRACE(c.name);
    auto call = route_api_request({c.method, c.path, c.query, c.body});
    // Must be an ASSERT: reading the call below is undefined when the result holds a failure. It
    // also ends the test, so later rows do not run.
    ASSERT_TRUE(call.has_value()) << call.error().detail;
    EXPECT_EQ(call->command, c.command);
    // Compares the whole object, so an extra or missing key fails, as does "7" in place of 7 or an
    // absent key in place of null.
    EXPECT_EQ(call->args, c.args);
  }
}

// The 404 rows cover an unknown path, a known path with a method it lacks, and a trailing slash.
// The 400 row fits a route, so only its body can be at fault.
TEST(RouteApiRequest, RefusesWhatNoRouteHasAndBodiesThatAreNotJson) {
  // No row depends on a query, so all share this empty map.
  const std::multimap<std::string, std::string> none;
  struct Refusal {
    const char* method;
    const char* path;
    const char* body;
    int status;
  } refusals[] = {
      {"GET", "/nothing", "", 404},
      {"PUT", "/settings", "", 404},
      {"GET", "/accounts/", "", 404},
      {"GET", "/accounts/7/balance", "", 404},
      {"POST", "/accounts", "{not json", 400},
  };
  for (const auto& r : refusals) {
    SCOPED_TRACE(std::string(r.method) + " " + r.path);
    auto call = route_api_request({r.method, r.path, none, r.body});
    // error() may only be read when there is no value, hence the ASSERT.
    ASSERT_FALSE(call.has_value());
    EXPECT_EQ(call.error().status, r.status);
    // The wording is left free; only its presence is required.
    EXPECT_FALSE(call.error().detail.empty());
  }
}

}  // namespace
}  // namespace qm::dev_server
