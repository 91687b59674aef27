/*
 * Tests the sandbox stream and bill commands, together with the cutoff and bill stop commands, by
 * calling them by name with JSON argument text. Each test starts from a live plan plus one sandbox
 * that owns one stream and one bill. Calls that should succeed go through ok, which hands back the
 * answer, and calls that should fail go through expect_refused, which compares the error text.
 * Stored effects are then read with SQL or by comparing whole database dumps. Many expectations
 * name ids outright, so they depend on the order in which the fixture creates its rows.
 */
#include "app/commands/sandbox_item_commands.h"

#include <gtest/gtest.h>

#include "app/commands/sandbox_command_test.h"
#include "app/commands/sandbox_stop_commands.h"

namespace qm::commands {
namespace {

// The live plan holds stream 1 ("Pay") and bills 1 ("Rent") and 2, so the sandbox's own stream
// gets id 2 and its own bill id 3. Adding a stream or bill to the live plan would shift these ids
// and break the literal ones in the tests.
class SandboxItemCommandsTest : public testing::SandboxCommandTest {
 protected:
  SandboxItemCommandsTest() {
    // The plan has to exist before the sandbox's items, since their ids follow on from the live
    // ones.
    make_live_plan();
    sandbox = make_sandbox();
    // If the answer object has no id, the member becomes -1.
    stream_id = ok("create_sandbox_stream",
                   id_body_args("sandboxId", sandbox,
                                R"({"label": "Side", "amount": 1, "start_month": "2026-05-01"})"))
                    .value("id", int64_t{-1});
    bill_id = ok("create_sandbox_bill",
                 id_body_args("sandboxId", sandbox,
                              R"({"label": "Boat", "amount": 1, "start_month": "2026-05-01"})"))
                  .value("id", int64_t{-1});
  }

  // Builds the arguments of an update, for example {"sandboxId": 1, "streamId": 2, "body": {...}}.
  // The body is pasted in as raw JSON, which lets a test send null or an array in place of an
  // object.
  std::string item_args(std::string_view item_key, int64_t item, std::string_view body) const {
    return "{\"sandboxId\": " + std::to_string(sandbox) + ", \"" + std::string(item_key) +
           "\": " + std::to_string(item) + ", \"body\": " + std::string(body) + "}";
  }
  std::string sandbox_body(std::string_view body) const { return id_body_args("sandboxId", sandbox, body); }

  // The first sandbox made, so its id is 1, and some tests write that number directly.
  int64_t sandbox = 0;
  int64_t stream_id = 0;  // the sandbox's own stream
  int64_t bill_id = 0;    // the sandbox's own bill
};

// A body that is not an object acts like an empty one, and a value of the wrong type counts as
// absent: the text "100" is not converted to an amount, and true is not taken as 1.
TEST_F(SandboxItemCommandsTest, TheFirstMissingRequiredFieldIsAnsweredInBodyOrder) {
  struct Case {
    const char* body;
    const char* detail;
  } item_cases[] = {
      {R"(null)", "label required"},
      {R"([1, 2])", "label required"},
      {R"({"amount": 1, "start_month": "2026-05-01"})", "label required"},
      {R"({"label": null, "amount": 1, "start_month": "2026-05-01"})", "label required"},
      {R"({"label": 7, "amount": 1, "start_month": "2026-05-01"})", "label required"},
      {R"({"label": "x", "start_month": "2026-05-01"})", "amount required"},
      {R"({"label": "x", "amount": "100", "start_month": "2026-05-01"})", "amount required"},
      {R"({"label": "x", "amount": true, "start_month": "2026-05-01"})", "amount required"},
      {R"({"label": "x", "amount": 1})", "start_month required"},
      {R"({"label": "x", "amount": 1, "start_month": 202605})", "start_month required"},
      // Fields after the first missing one are not read, so a bad month there does not count.
      {R"({"label": "x", "amount": 1, "end_month": "bad"})", "start_month required"},
  };
  // One table serves all four commands because streams and bills read these fields through the
  // same code. The expected text has no command name in front, unlike the refusals of bad values.
  for (const auto& c : item_cases) {
    expect_refused("create_sandbox_stream", sandbox_body(c.body), c.detail);
    expect_refused("create_sandbox_bill", sandbox_body(c.body), c.detail);
    expect_refused("update_sandbox_stream", item_args("streamId", stream_id, c.body), c.detail);
    expect_refused("update_sandbox_bill", item_args("billId", bill_id, c.body), c.detail);
    // Missing fields come before the sandbox's lookup.
    expect_refused("create_sandbox_stream", id_body_args("sandboxId", 99, c.body), c.detail);
  }
  // The stop commands require an integer id first and a month second. 1.0, "1" and true all fail
  // as ids, and a valid month does not make up for an absent id.
  struct StopCase {
    const char* name;
    const char* body;
    const char* detail;
  } stop_cases[] = {
      {"create_sandbox_cutoff", R"({})", "income_stream_id required"},
      {"create_sandbox_cutoff", R"({"cutoff_month": "2030-01-01"})", "income_stream_id required"},
      {"create_sandbox_cutoff", R"({"income_stream_id": 1.0, "cutoff_month": "2030-01-01"})",
       "income_stream_id required"},
      {"create_sandbox_cutoff", R"({"income_stream_id": "1", "cutoff_month": "2030-01-01"})",
       "income_stream_id required"},
      {"create_sandbox_cutoff", R"({"income_stream_id": 1})", "cutoff_month required"},
      {"create_sandbox_cutoff", R"({"income_stream_id": 1, "cutoff_month": null})", "cutoff_month required"},
      {"create_sandbox_bill_stop", R"({"stop_month": "2030-01-01"})", "bill_id required"},
      {"create_sandbox_bill_stop", R"({"bill_id": true, "stop_month": "2030-01-01"})", "bill_id required"},
      {"create_sandbox_bill_stop", R"({"bill_id": 1, "stop_month": 5})", "stop_month required"},
      {"create_sandbox_bill_stop", R"([1])", "bill_id required"},
  };
  for (const auto& c : stop_cases) expect_refused(c.name, sandbox_body(c.body), c.detail);
}

// A month may come as year and month or as a full date. The day is dropped in favour of the first,
// so 2030-01-15 is stored as 2030-01-01, and surrounding spaces are trimmed. A one-digit month, a
// bare year, month 13 and a five-digit year are refused.
TEST_F(SandboxItemCommandsTest, MonthsAreStoredInTheirOneFormOrRefused) {
  struct Case {
    const char* month;
    const char* stored;  // null: refused with "bad month: " and the trimmed text
    // Left at its default by the accepted rows, which never read it.
    const char* refused = "";
  } cases[] = {
      {"2030-01-01", "2030-01-01"},
      {"2030-01", "2030-01-01"},
      {"2030-01-15", "2030-01-01"},
      {" 2030-02 ", "2030-02-01"},
      {"2030-1", nullptr, "2030-1"},
      {"2030", nullptr, "2030"},
      {"", nullptr, ""},
      {"2030-13-01", nullptr, "2030-13-01"},
      {"20300-01", nullptr, "20300-01"},
      {"abcd-01", nullptr, "abcd-01"},
  };
  // The order of the cases matters to the query after the loop. Each accepted month replaces the
  // stop set by the one before it, and refused months leave it alone, so the last accepted one,
  // 2030-02-01, is what remains. DISTINCT folds the stream's cutoff and the bill's stop into one
  // row.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.month);
    // Dumping the month as JSON adds the quotes, so the bodies below append it without any of
    // their own.
    const std::string month = dump_json(Json(c.month));
    // Built anew for each month because the arguments contain it. Between them the calls send the
    // month as cutoff, stop, start and end, through both creates and updates.
    struct Call {
      const char* name;
      std::string args;
      const char* answer_key;  // where the answer shows the stored month
    } calls[] = {
        {"create_sandbox_cutoff", sandbox_body(R"({"income_stream_id": 1, "cutoff_month": )" + month + "}"),
         "cutoff_month"},
        {"create_sandbox_bill_stop", sandbox_body(R"({"bill_id": 1, "stop_month": )" + month + "}"),
         "stop_month"},
        {"create_sandbox_stream",
         sandbox_body(R"({"label": "S", "amount": 1, "start_month": )" + month + "}"), "start_month"},
        {"update_sandbox_stream",
         item_args("streamId", stream_id,
                   R"({"label": "S", "amount": 1, "start_month": "2026-05-01", "end_month": )" + month + "}"),
         "end_month"},
        {"create_sandbox_bill",
         sandbox_body(R"({"label": "B", "amount": 1, "start_month": "2026-05-01", "end_month": )" + month +
                      "}"),
         "end_month"},
        {"update_sandbox_bill",
         item_args("billId", bill_id, R"({"label": "B", "amount": 1, "start_month": )" + month + "}"),
         "start_month"},
    };
    for (const Call& call : calls) {
      SCOPED_TRACE(call.name);
      if (c.stored == nullptr) {
        // For the empty month the expected text simply ends after "bad month: ".
        expect_refused(call.name, call.args, std::string(call.name) + ": invalid: bad month: " + c.refused);
      } else {
        EXPECT_EQ(ok(call.name, call.args)[call.answer_key], c.stored);
      }
    }
  }
  // Every stored month reads back as a date: the sandbox still projects.
  EXPECT_EQ(rows("SELECT DISTINCT effective_month FROM amount_changes WHERE kind = 'ends'"),
            std::vector<std::string>{"2030-02-01"});
  EXPECT_TRUE(project_sandbox(sandbox)["months"].is_object());
}

TEST_F(SandboxItemCommandsTest, CreatesTakeTheDefaultsAndTheTableChecksOnlyTheFrequency) {
  Json stream =
      ok("create_sandbox_stream",
         sandbox_body(R"({"label": "", "amount": 100, "frequency": "weekly", "start_month": "2026-06-01",
                                    "deposit_account_id": 1, "escalation_rate": 0.03, "end_month": null})"));
  // An empty label passes, since only its presence as text is required. The integer 100 comes back
  // as 100.0, and the new id is 3 because the fixture's stream took 2.
  EXPECT_EQ(dump_json(stream),
            R"({"amount":100.0,"deposit_account_id":1,"end_month":null,"escalation_rate":0.03,)"
            R"("frequency":"weekly","id":3,"label":"","sandbox_session_id":1,)"
            R"("start_month":"2026-06-01"})");
  // These columns cannot be set from the body. The stream joins scenario 1, and coalesce turns the
  // two nulls into a visible "-".
  EXPECT_EQ(row("SELECT scenario_id, coalesce(notes, '-'), coalesce(raise_month, '-') FROM income_streams "
                "WHERE id = 3"),
            "1|-|-");
  // Mixes values that are kept with values that are dropped. The negative amount keeps its sign
  // and all three decimals, while the account id 1.0 is not an integer and becomes null, and the
  // numeric frequency falls back to "monthly".
  Json bill =
      ok("create_sandbox_bill",
         sandbox_body(R"({"label": "Boat", "amount": -12.345, "start_month": "2026-06-01", "category": "fun",
                                  "pay_from_account_id": 1.0, "frequency": 3})"));
  EXPECT_EQ(dump_json(bill),
            R"({"category":"fun","default_amount":-12.345,"end_month":null,"frequency":"monthly",)"
            R"("id":4,"label":"Boat","pay_from_account_id":null,"sandbox_session_id":1,)"
            R"("start_month":"2026-06-01"})");
  // A sandbox bill starts out active, and neither as an envelope nor as generated.
  EXPECT_EQ(row("SELECT is_active, is_envelope, is_auto_generated FROM bills WHERE id = 4"), "1|0|0");

  // "weekly" was accepted for the stream above but is not in the bills table's list. No rule in
  // the command looks at the frequency, so the refusal is SQLite's own constraint text behind the
  // command's name.
  expect_refused(
      "create_sandbox_bill",
      sandbox_body(R"({"label": "B", "amount": 1, "frequency": "weekly", "start_month": "2026-06-01"})"),
      "create_sandbox_bill: sqlite: CHECK constraint failed: frequency IN ('monthly', 'bimonthly', "
      "'quarterly', 'semiannual', 'annual')");
  // Account 9 does not exist. The command does not look it up, so the foreign key is what stops
  // the insert.
  expect_refused(
      "create_sandbox_stream",
      sandbox_body(R"({"label": "S", "amount": 1, "start_month": "2026-06-01", "deposit_account_id": 9})"),
      "create_sandbox_stream: sqlite: FOREIGN KEY constraint failed");
  // No baseline: scenario 1; and without scenario 1 its foreign key refuses the stream.
  sql("INSERT INTO scenarios (id, name) VALUES (2, 'Other'); UPDATE scenarios SET is_baseline = 0");
  // Scenario 2 exists by now but is not picked: with no row marked as baseline, the stream still
  // goes to id 1.
  Json fallback =
      ok("create_sandbox_stream", sandbox_body(R"({"label": "S", "amount": 1, "start_month": "2026-06"})"));
  EXPECT_EQ(row("SELECT scenario_id FROM income_streams WHERE id = " + dump_json(fallback["id"])), "1");
  // Scenario 2 survives this delete, yet the next create is refused. The fallback is the fixed id
  // 1 and not whichever scenario is left.
  sql("DELETE FROM scenarios WHERE id = 1");
  expect_refused("create_sandbox_stream",
                 sandbox_body(R"({"label": "S", "amount": 1, "start_month": "2026-06"})"),
                 "create_sandbox_stream: sqlite: FOREIGN KEY constraint failed");
}

TEST_F(SandboxItemCommandsTest, UpdatesRewriteEveryBodyColumnButOnlyInTheSandbox) {
  // Fills every optional column first, so that the shorter updates below can show them being
  // cleared. Without this step the nulls expected later would prove nothing, as the fixture's
  // items start with nulls.
  ok("update_sandbox_stream",
     item_args("streamId", stream_id,
               R"({"label": "S", "amount": 5, "frequency": "annual", "start_month": "2026-07-01",
                                            "end_month": "2027-01-01", "deposit_account_id": 1, "escalation_rate": 0.1})"));
  ok("update_sandbox_bill",
     item_args("billId", bill_id,
               R"({"label": "B", "amount": 5, "frequency": "annual", "start_month": "2026-07-01",
                                          "end_month": "2027-01-01", "pay_from_account_id": 1, "category": "c"})"));
  Json stream =
      ok("update_sandbox_stream",
         item_args("streamId", stream_id, R"({"label": "S2", "amount": 6, "start_month": "2026-08-01"})"));
  // The second body named only label, amount and start_month. "annual" has gone back to "monthly",
  // and the end month, account and rate set before are null again.
  EXPECT_EQ(dump_json(stream),
            R"({"amount":6.0,"deposit_account_id":null,"end_month":null,"escalation_rate":null,)"
            R"("frequency":"monthly","id":2,"label":"S2","sandbox_session_id":1,)"
            R"("start_month":"2026-08-01"})");
  Json bill =
      ok("update_sandbox_bill",
         item_args("billId", bill_id, R"({"label": "B2", "amount": 7, "start_month": "2026-08-01"})"));
  EXPECT_EQ(dump_json(bill),
            R"({"category":null,"default_amount":7.0,"end_month":null,"frequency":"monthly",)"
            R"("id":3,"label":"B2","pay_from_account_id":null,"sandbox_session_id":1,)"
            R"("start_month":"2026-08-01"})");

  // Naming a live item, or another sandbox's, changes nothing and answers the row as stored.
  const std::vector<std::string> before = dump();
  // The label "X" is in no stored row, so an answer of "Pay" or "Rent" shows that the row was read
  // back and not written.
  const char* body = R"({"label": "X", "amount": 1, "start_month": "2030-01-01"})";
  EXPECT_EQ(ok("update_sandbox_stream", item_args("streamId", 1, body))["label"], "Pay");
  EXPECT_EQ(ok("update_sandbox_bill", item_args("billId", 1, body))["label"], "Rent");
  // Making a sandbox adds data itself, so the dump to compare with is taken after it.
  const int64_t other = make_sandbox("Other");
  const std::vector<std::string> with_other = dump();
  // Bill 3 belongs to the first sandbox. Sent with the second one's id, the update matches no row
  // to write but still answers the bill with its current label.
  EXPECT_EQ(ok("update_sandbox_bill", "{\"sandboxId\": " + std::to_string(other) +
                                          ", \"billId\": 3, \"body\": " + body + "}")["label"],
            "B2");
  EXPECT_EQ(dump(), with_other);
  // Shows that a dump does notice a change, here the added sandbox, which gives the equality above
  // its meaning.
  EXPECT_NE(before, with_other);
}

TEST_F(SandboxItemCommandsTest, DeletesTakeOnlyTheSandboxsRowsAndAnswerNull) {
  // Inserted directly so that the sandbox's stream 2 and bill 3 have dependent rows: an amount
  // change each, and a spending entry for the bill. The literal ids rely on the fixture's
  // numbering.
  sql("INSERT INTO amount_changes (item_type, item_id, effective_month, kind, value, sandbox_session_id) "
      "VALUES "
      "('income', 2, '2027-01-01', 'set', 9, 1), ('bill', 3, '2027-01-01', 'set', 9, 1);"
      "INSERT INTO spending_entries (bill_id, month, amount) VALUES (3, '2026-05-01', 1)");
  // Both sandboxes stop the same live stream, in different months, so a delete that ignored the
  // sandbox id would take both stops.
  const int64_t other = make_sandbox("Other");
  ok("create_sandbox_cutoff", sandbox_body(R"({"income_stream_id": 1, "cutoff_month": "2027-01-01"})"));
  ok("create_sandbox_cutoff",
     id_body_args("sandboxId", other, R"({"income_stream_id": 1, "cutoff_month": "2028-01-01"})"));
  ok("create_sandbox_bill_stop", sandbox_body(R"({"bill_id": 2, "stop_month": "2027-01-01"})"));

  // Ids outside the sandbox, and items without a stop there: null, and nothing changes.
  const std::vector<std::string> before = dump();
  // Each row misses for its own reason: stream 1 and bill 1 are live, stream 2 has a "set" change
  // but no stop, bill 1 is not the stopped bill, and 99 does not exist. The stream 2 case also
  // checks that deleting a cutoff leaves other kinds of change alone.
  struct Case {
    const char* name;
    const char* key;
    int64_t id;
  } no_ops[] = {
      {"delete_sandbox_stream", "streamId", 1},  {"delete_sandbox_bill", "billId", 1},
      {"delete_sandbox_cutoff", "streamId", 2},  {"delete_sandbox_bill_stop", "billId", 1},
      {"delete_sandbox_stream", "streamId", 99},
  };
  for (const Case& c : no_ops) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(ok(c.name, "{\"sandboxId\": " + std::to_string(sandbox) + ", \"" + c.key +
                               "\": " + std::to_string(c.id) + "}")
                    .is_null());
  }
  // One comparison after the loop covers all five calls.
  EXPECT_EQ(dump(), before);

  // The stop goes by the stopped stream's id; the other sandbox keeps its own.
  EXPECT_TRUE(ok("delete_sandbox_cutoff", "{\"sandboxId\": 1, \"streamId\": 1}").is_null());
  // Columns are joined with "|", so the one row left reads as the other sandbox's id followed by
  // its month.
  EXPECT_EQ(rows("SELECT sandbox_session_id, effective_month FROM amount_changes WHERE kind = 'ends' AND "
                 "item_type = 'income'"),
            std::vector<std::string>{std::to_string(other) + "|2028-01-01"});
  EXPECT_TRUE(ok("delete_sandbox_bill_stop", "{\"sandboxId\": 1, \"billId\": 2}").is_null());
  // The "set" change on bill 3 is still stored here and is kept out of the count by the kind
  // filter.
  EXPECT_EQ(rows("SELECT count(*) FROM amount_changes WHERE item_type = 'bill' AND kind = 'ends'"),
            std::vector<std::string>{"0"});
  // An item goes with its amount changes and its spending.
  EXPECT_TRUE(ok("delete_sandbox_stream", "{\"sandboxId\": 1, \"streamId\": 2}").is_null());
  EXPECT_TRUE(ok("delete_sandbox_bill", "{\"sandboxId\": 1, \"billId\": 3}").is_null());
  // With the stops already gone, the rows that could still be counted are the two "set" changes
  // inserted at the start, so zero means they were removed along with their items.
  EXPECT_EQ(rows("SELECT count(*) FROM amount_changes WHERE sandbox_session_id = 1"),
            std::vector<std::string>{"0"});
  EXPECT_EQ(rows("SELECT count(*) FROM spending_entries"), std::vector<std::string>{"0"});
  // Counts over all sandboxes. The live stream has a null sandbox_session_id and is not part of
  // it.
  EXPECT_EQ(rows("SELECT count(*) FROM income_streams WHERE sandbox_session_id IS NOT NULL"),
            std::vector<std::string>{"0"});
}

TEST_F(SandboxItemCommandsTest, ListsShowOneSandboxsRowsWithTheirKeys) {
  ok("create_sandbox_cutoff", sandbox_body(R"({"income_stream_id": 1, "cutoff_month": "2031-01-01"})"));
  // Stream 2 is the sandbox's own, so a cutoff may name either a live stream or one the sandbox
  // added.
  ok("create_sandbox_cutoff", sandbox_body(R"({"income_stream_id": 2, "cutoff_month": "2030-05-01"})"));
  // A second stop of stream 1 replaces its first.
  ok("create_sandbox_cutoff", sandbox_body(R"({"income_stream_id": 1, "cutoff_month": "2031-06-01"})"));
  ok("create_sandbox_bill_stop", sandbox_body(R"({"bill_id": 2, "stop_month": "2030-01-01"})"));
  const std::string args = id_args("sandboxId", sandbox);
  // The replacement is a new row and not an edit: stream 1's stop now has id 5, after stream 2's
  // 4. Cutoffs and bill stops share one id sequence, which is why the bill stop below has 6.
  EXPECT_EQ(dump_json(ok("list_sandbox_cutoffs", args)),
            R"([{"effective_month":"2030-05-01","id":4,"income_stream_id":2,"sandbox_session_id":1},)"
            R"({"effective_month":"2031-06-01","id":5,"income_stream_id":1,"sandbox_session_id":1}])");
  EXPECT_EQ(dump_json(ok("list_sandbox_bill_stops", args)),
            R"([{"bill_id":2,"effective_month":"2030-01-01","id":6,"sandbox_session_id":1}])");
  // Only the sandbox's own stream appears, although live stream 1 exists and has a cutoff here.
  // The keys are the same as in a create's answer.
  EXPECT_EQ(
      dump_json(ok("list_sandbox_streams", args)),
      R"([{"amount":1.0,"deposit_account_id":null,"end_month":null,"escalation_rate":null,"frequency":"monthly",)"
      R"("id":2,"label":"Side","sandbox_session_id":1,"start_month":"2026-05-01"}])");
  EXPECT_EQ(
      dump_json(ok("list_sandbox_bills", args)),
      R"([{"category":null,"default_amount":1.0,"end_month":null,"frequency":"monthly","id":3,"label":"Boat",)"
      R"("pay_from_account_id":null,"sandbox_session_id":1,"start_month":"2026-05-01"}])");
  // No sandbox 42 exists, and all four lists answer it with an empty array.
  for (const char* name :
       {"list_sandbox_cutoffs", "list_sandbox_bill_stops", "list_sandbox_streams", "list_sandbox_bills"}) {
    EXPECT_EQ(ok(name, id_args("sandboxId", 42)), Json::array()) << name;
  }
}

}  // namespace
}  // namespace qm::commands
