// What the bill, schedule, override, spending, account and card commands share through the dispatcher: each
// takes its arguments before anything else and reports a missing file before its body. That each is in the
// table and refuses a missing key is in tests/bad_input.
#include <gtest/gtest.h>

#include "app/commands/write_command_test.h"

namespace qm::commands {
namespace {

using BillAccountDispatchTest = testing::WriteCommandTest;

struct Call {
  const char* name;
  const char* args;  // arguments that pass the bridge; bodies that the command itself would refuse
};

// Many of these bodies are wrong on purpose: a null body, an amount of -1, month 13, an
// effective_month of "bad". A command that looked at its body before opening the file would answer
// with a complaint about that value, and the test below would see the wrong message.
constexpr Call kCalls[] = {
    {"create_bill", R"({"body": {}})"},
    {"update_bill", R"({"billId": 1, "body": {"default_amount": -1}})"},
    {"delete_bill", R"({"billId": 1})"},
    {"list_bills", R"({})"},
    {"create_bill_schedule", R"({"body": null})"},
    {"update_bill_schedule", R"({"entryId": 1, "body": {"effective_month": "bad"}})"},
    {"delete_bill_schedule", R"({"entryId": 1})"},
    {"get_all_bill_schedules", R"({})"},
    {"set_month_override", R"({"body": {}})"},
    {"upsert_bill_override", R"({"billId": 1, "monthNumber": 13, "body": {}})"},
    {"delete_bill_override", R"({"billId": 1, "monthNumber": 1})"},
    {"list_overrides", R"({"billId": 1})"},
    {"create_spending", R"({"billId": 1, "body": {}})"},
    {"delete_spending", R"({"billId": 1, "entryId": 1})"},
    {"list_spending", R"({"billId": 1, "month": "2026-03-01"})"},
    {"create_account", R"({"body": {}})"},
    {"update_account", R"({"accountId": 1, "body": {"type": "bad"}})"},
    {"delete_account", R"({"accountId": 1})"},
    {"update_balance", R"({"accountId": 1, "body": {}})"},
    {"list_accounts", R"({})"},
    {"ccpif_setup", R"({"accountId": 1, "body": null})"},
    {"toggle_bill_lock", R"({"billId": 1})"},
    {"set_statement_window", R"({"accountId": 1, "body": {"m1_amount": -1}})"},
    {"get_statement_window", R"({"accountId": 1})"},
    {"cc_set_mode", R"({"accountId": 1, "body": {}})"},
};

// Runs the whole table against a file that is not there, so one command that checks its body too
// early fails under its own name in the trace.
TEST_F(BillAccountDispatchTest, AMissingFileIsReportedBeforeTheBody) {
  use_missing_file();
  for (const Call& c : kCalls) {
    SCOPED_TRACE(c.name);
    const std::string detail = error(c.name, c.args);
    // rfind with position 0 can match only at the start, so this is a prefix test; the rest of the
    // message is left open and printed on failure.
    EXPECT_EQ(detail.rfind("open db: sqlite: ", 0), 0u) << detail;
  }
}

// The file is missing here too, so a rejection that names the argument, in place of the open
// error, shows that arguments are checked first.
TEST_F(BillAccountDispatchTest, ABadArgumentStopsTheCallBeforeTheDatabase) {
  use_missing_file();
  // The cases cover a number sent as text, a whole number written as 12.0, which still counts as
  // floating point, a null where a string is due, and a key left out. The last differs from the
  // null body that ccpif_setup is given in kCalls: a null body passes the argument check, a
  // missing one does not.
  struct Case {
    const char* name;
    const char* args;
    const char* rejection;
  } cases[] = {
      {"update_bill", R"({"billId": "5", "body": {}})",
       "invalid args `billId` for command `update_bill`: invalid type: string \"5\", expected i64"},
      {"upsert_bill_override", R"({"billId": 1, "monthNumber": 12.0, "body": {}})",
       "invalid args `monthNumber` for command `upsert_bill_override`: invalid type: floating point `12.0`, "
       "expected i64"},
      {"list_spending", R"({"billId": 1, "month": null})",
       "invalid args `month` for command `list_spending`: invalid type: null, expected a string"},
      {"ccpif_setup", R"({"accountId": 1})",
       "invalid args `body` for command `ccpif_setup`: command ccpif_setup missing required key body"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    Reply reply = call(c.name, c.args);
    // The kind is checked as well as the text, since a rejected call is a different reply from a
    // command that ran and failed.
    EXPECT_EQ(reply.kind, Reply::Kind::kRejected);
    EXPECT_EQ(reply.rejection, c.rejection);
  }
}

}  // namespace
}  // namespace qm::commands
