/*
 * Runs the income commands by name against a database and compares their answers, their refusals
 * and the rows they leave. Streams live in income_streams, while adjustments are the income rows
 * of amount_changes, a table shared with bills and with other kinds of change, so many cases plant
 * neighbouring rows by SQL and check that they are left alone. The tests write small ids out
 * literally, which ties them to the order in which rows are inserted. Refusal tables list body,
 * value and database errors and so record which check comes first.
 */
#include "app/commands/income_commands.h"

#include <gtest/gtest.h>

#include "app/commands/write_command_test.h"

namespace qm::commands {
namespace {

using Rows = std::vector<std::string>;

// The accepted names are matched by exact case, so "Weekly" gets this text.
constexpr const char* kFrequencyRefusal =
    "frequency must be one of [\"weekly\", \"biweekly\", \"monthly\", \"bimonthly\", \"quarterly\", "
    "\"semiannual\", \"annual\"]";

class IncomeCommandsTest : public testing::WriteCommandTest {
 protected:
  // Gives the new stream's id, or -1 when the answer is no object or has no id, so a failed create
  // is not taken for a stored stream.
  int64_t make_stream(std::string_view body) {
    Json record = ok("create_income_stream", body_args(body));
    return record.is_object() ? record.value("id", int64_t{-1}) : -1;
  }
  // Called first in a test, it creates stream 1, and the SQL and bodies that follow use that
  // number directly. Another stream inserted before it would shift them to the wrong row.
  int64_t salary() {
    return make_stream(R"({"scenario_id": 1, "label": "Salary", "amount": 4000, "start_month": "2026-01"})");
  }
  Json adjust(std::string_view body) { return ok("create_income_adjustment", body_args(body)); }
};

TEST_F(IncomeCommandsTest, CreateStreamReadsItsFieldsByKind) {
  // Every optional field has the wrong kind or is null, and the create still succeeds: frequency 7
  // gives "monthly", while 1.5 and 3 give null. The unknown key is dropped, and the 15th of July
  // is stored as the 1st.
  Json record = ok("create_income_stream",
                   body_args(R"({"scenario_id": 1, "label": "Salary", "amount": 4000, "frequency": 7,
                                 "start_month": "2031-07-15", "end_month": null, "deposit_account_id": 1.5,
                                 "notes": 3, "ignored": true})"));
  // Create and update answer ten keys; the lists answer fifteen for the same stream.
  EXPECT_EQ(record.size(), 10u);
  EXPECT_EQ(record["frequency"], "monthly");
  EXPECT_EQ(record["start_month"], "2031-07-01");
  EXPECT_EQ(record["amount"], 4000.0);
  for (const char* key : {"end_month", "deposit_account_id", "notes"})
    EXPECT_TRUE(record[key].is_null()) << key;

  // The account has to exist before the next create, since deposit_account_id is held by a foreign
  // key.
  make_account(R"({"name": "Checking"})");
  Json full = ok("create_income_stream",
                 body_args(R"({"scenario_id": 1, "label": "Gig", "amount": 12.5, "frequency": "biweekly",
                               "start_month": "2026-03", "end_month": "2026-12-31", "deposit_account_id": 1,
                               "notes": ""})"));
  // quote writes a NULL as NULL and an empty text as '', so the joined row shows that the empty
  // notes were stored as a text. The stream has id 2 because the first create took 1.
  EXPECT_EQ(row("SELECT frequency, start_month, end_month, deposit_account_id, quote(notes), "
                "quote(sandbox_session_id), quote(escalation_rate), quote(raise_month) FROM income_streams "
                "WHERE id = 2"),
            "biweekly|2026-03-01|2026-12-01|1|''|NULL|NULL|NULL");
  EXPECT_EQ(full["id"], 2);
}

TEST_F(IncomeCommandsTest, CreateStreamRefusalsStoreNothing) {
  // The details show three stages. A missing or mistyped required field is answered without the
  // command's name, so "Monthly" with no start_month complains about start_month. Once the
  // required fields are there, frequency is refused before the bad month "x". Scenario 99 is
  // looked up and gets its own text, while account 9 is found missing only by SQLite's foreign
  // key.
  struct Case {
    const char* body;
    const char* detail;
  } cases[] = {
      {R"({})", "scenario_id required"},
      {R"(null)", "scenario_id required"},
      {R"([1, "Salary"])", "scenario_id required"},
      {R"({"scenario_id": 2.5, "label": "S", "amount": 1, "start_month": "2026-01"})",
       "scenario_id required"},
      {R"({"scenario_id": 1})", "label required"},
      {R"({"scenario_id": 1, "label": "S", "amount": "1", "start_month": "2026-01"})", "amount required"},
      {R"({"scenario_id": 1, "label": "S", "amount": 1, "frequency": "Monthly"})", "start_month required"},
      {R"({"scenario_id": 1, "label": "S", "amount": 1, "frequency": "Monthly", "start_month": "x"})",
       "create_income_stream: invalid: frequency must be one of [\"weekly\", \"biweekly\", \"monthly\", "
       "\"bimonthly\", \"quarterly\", \"semiannual\", \"annual\"]"},
      {R"({"scenario_id": 1, "label": "S", "amount": 1, "start_month": "2031-13"})",
       "create_income_stream: invalid: bad month: 2031-13"},
      {R"({"scenario_id": 1, "label": "S", "amount": 1, "start_month": "2026-01", "end_month": "2026-3"})",
       "create_income_stream: invalid: bad month: 2026-3"},
      {R"({"scenario_id": 99, "label": "S", "amount": 1, "start_month": "2026-01"})",
       "create_income_stream: invalid: scenario 99 not found"},
      {R"({"scenario_id": 1, "label": "S", "amount": 1, "start_month": "2026-01", "deposit_account_id": 9})",
       "create_income_stream: sqlite: FOREIGN KEY constraint failed"},
  };
  for (const auto& c : cases) expect_refused("create_income_stream", body_args(c.body), c.detail);
}

TEST_F(IncomeCommandsTest, UpdateStreamChangesOnlyWhatItIsGiven) {
  make_account(R"({"name": "Checking"})");
  const int64_t id = make_stream(R"({"scenario_id": 1, "label": "Salary", "amount": 4000,
                                     "start_month": "2026-01", "end_month": "2026-12",
                                     "deposit_account_id": 1, "notes": "n"})");
  // Sets columns that the update body has no keys for to values that are easy to recognise, so
  // that a change to any of them would show.
  sql("UPDATE income_streams SET updated_at = '2000-01-01 00:00:00', escalation_rate = 0.03, raise_month = "
      "4");
  const std::string columns =
      "SELECT label, amount, frequency, start_month, quote(end_month), quote(deposit_account_id), "
      "quote(notes), "
      "updated_at, escalation_rate, raise_month FROM income_streams WHERE id = " +
      std::to_string(id);
  // These stay the same through every case, the old updated_at included: an update does not renew
  // it.
  const std::string rest = "|2000-01-01 00:00:00|0.03|4";
  // The cases run in order on the same row, so each expected text builds on the one before: "Pay"
  // from the fourth case is still there in the last. The end month goes from 2026-12 to 2027-06,
  // is cleared by 5, is set to 2027-06 again and is then cleared by null. The second setting is
  // needed, as otherwise the null would have nothing left to clear.
  struct Case {
    const char* body;
    const char* want;  // before the columns that never change
  } cases[] = {
      {R"({})", "Salary|4000.0|monthly|2026-01-01|'2026-12-01'|1|'n'"},
      {R"(null)", "Salary|4000.0|monthly|2026-01-01|'2026-12-01'|1|'n'"},
      {R"({"label": null, "notes": 7, "deposit_account_id": "2", "amount": "5"})",
       "Salary|4000.0|monthly|2026-01-01|'2026-12-01'|1|'n'"},
      {R"({"label": "Pay", "amount": -1.5, "frequency": "weekly", "start_month": "2026-02-14"})",
       "Pay|-1.5|weekly|2026-02-01|'2026-12-01'|1|'n'"},
      {R"({"end_month": "2027-06-30"})", "Pay|-1.5|weekly|2026-02-01|'2027-06-01'|1|'n'"},
      {R"({"end_month": 5})", "Pay|-1.5|weekly|2026-02-01|NULL|1|'n'"},
      {R"({"end_month": "2027-06"})", "Pay|-1.5|weekly|2026-02-01|'2027-06-01'|1|'n'"},
      {R"({"end_month": null})", "Pay|-1.5|weekly|2026-02-01|NULL|1|'n'"},
      {R"({"notes": ""})", "Pay|-1.5|weekly|2026-02-01|NULL|1|''"},
      {R"({"notes": null, "deposit_account_id": null})", "Pay|-1.5|weekly|2026-02-01|NULL|NULL|NULL"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    // A body of {} or null is accepted and answers the unchanged record.
    Json record = ok("update_income_stream", id_body_args("streamId", id, c.body));
    EXPECT_EQ(record.size(), 10u);
    EXPECT_EQ(record["id"], id);
    EXPECT_EQ(row(columns), c.want + rest);
  }
}

TEST_F(IncomeCommandsTest, UpdateStreamReachesASandboxStream) {
  // Stored by SQL because the create command reads no sandbox_session_id from its body.
  sql("INSERT INTO sandbox_sessions (id, label) VALUES (3, 'What if');"
      "INSERT INTO income_streams (scenario_id, label, amount, start_month, sandbox_session_id) VALUES "
      "(1, 'Gig', 10, '2026-01-01', 3)");
  EXPECT_EQ(ok("update_income_stream", id_body_args("streamId", 1, R"({"amount": 20})"))["amount"], 20.0);
  // The update finds the stream by id alone and leaves it in sandbox 3.
  EXPECT_EQ(row("SELECT amount, sandbox_session_id FROM income_streams"), "20.0|3");
}

TEST_F(IncomeCommandsTest, UpdateStreamRefusalsChangeNothing) {
  const int64_t id = salary();
  struct Case {
    int64_t stream;
    const char* body;
    // A std::string, since one case joins two texts at run time and a plain pointer would outlive
    // the joined text.
    std::string detail;
  } cases[] = {
      {99, R"({"label": "x"})", "update_income_stream: invalid: income_stream 99 not found"},
      // The values are checked before the stream is looked up, frequency first.
      {99, R"({"start_month": "2026-3"})", "update_income_stream: invalid: bad month: 2026-3"},
      {99, R"({"frequency": "Weekly", "start_month": "x"})",
       std::string("update_income_stream: invalid: ") + kFrequencyRefusal},
      {id, R"({"start_month": "2026-01", "end_month": "abcd-ef"})",
       "update_income_stream: invalid: bad month: abcd-ef"},
      {id, R"({"deposit_account_id": 7})", "update_income_stream: sqlite: FOREIGN KEY constraint failed"},
  };
  // Stream 99 does not exist, yet only the first case says so: the other two have bad values that
  // are answered first. The cases with the real id show that a valid start_month does not hide a
  // bad end_month.
  for (const auto& c : cases) {
    expect_refused("update_income_stream", id_body_args("streamId", c.stream, c.body), c.detail);
  }
}

TEST_F(IncomeCommandsTest, DeleteStreamTakesAllItsChangesAndKeepsTheRest) {
  const int64_t gone = salary();
  const int64_t kept =
      make_stream(R"({"scenario_id": 1, "label": "Gig", "amount": 300, "start_month": "2026-01"})");
  // Stream 1 gets five changes: set, percent, ends, resume and a one-month set, some live and some
  // in a sandbox. Its two changes for May can stand side by side because they differ in one_month.
  // The other two rows are traps: one belongs to stream 2, and one to bill 1, which has the same
  // item_id under another item_type.
  sql("INSERT INTO sandbox_sessions (id, label) VALUES (1, 'What if');"
      "INSERT INTO amount_changes (item_type, item_id, effective_month, kind, value, one_month, "
      "sandbox_session_id) VALUES "
      "  ('income', 1, '2026-05-01', 'set', 4100, 0, NULL), ('income', 1, '2026-06-01', 'percent', 3, 0, 1),"
      "  ('income', 1, '2026-07-01', 'ends', NULL, 0, 1), ('income', 1, '2026-08-01', 'resume', NULL, 0, "
      "NULL),"
      "  ('income', 1, '2026-05-01', 'set', 1, 1, NULL), ('income', 2, '2026-05-01', 'set', 350, 0, NULL),"
      "  ('bill', 1, '2026-05-01', 'set', 70, 0, NULL);"
      "INSERT INTO bills (id, label, default_amount, start_month) VALUES (1, 'Rent', 60, '2026-01-01');"
      "INSERT INTO event_completions (event_type, event_id, month) VALUES ('income', 1, '2026-03-01');"
      "INSERT INTO chart_series (chart_id, series_type, source_id, sort_order) VALUES (1, 'income_stream', "
      "1, 2)");
  EXPECT_TRUE(ok("delete_income_stream", id_args("streamId", gone)).is_null());
  EXPECT_EQ(rows("SELECT id, label FROM income_streams"), (Rows{"2|Gig"}));
  // Of the seven changes two are left, so the delete matched on type and id together and ignored
  // kind and sandbox.
  EXPECT_EQ(rows("SELECT item_type, item_id, value FROM amount_changes ORDER BY id"),
            (Rows{"income|2|350.0", "bill|1|70.0"}));
  // Only amount changes go with the stream; the completion mark and the chart series that name it
  // stay.
  EXPECT_EQ(rows("SELECT event_type, event_id FROM event_completions"), (Rows{"income|1"}));
  EXPECT_EQ(rows("SELECT series_type, source_id FROM chart_series WHERE series_type = 'income_stream'"),
            (Rows{"income_stream|1"}));
  // The list does not require the stream to exist and answers an empty array, while a second
  // delete is refused.
  EXPECT_EQ(ok("list_adjustments", id_args("streamId", gone)), Json::array());
  expect_refused("delete_income_stream", id_args("streamId", gone),
                 "delete_income_stream: invalid: income_stream 1 not found");
  // Confirms the id 2 that the SQL above wrote out for the kept stream.
  EXPECT_EQ(kept, 2);
}

TEST_F(IncomeCommandsTest, ListsHoldLiveStreamsInByteOrder) {
  // In byte order capitals come before small letters, so "Zed" precedes "bonus"; an order that
  // ignored case would turn them round. "Aaa sandbox" would lead both lists if sandbox streams
  // were let in.
  sql("INSERT INTO scenarios (id, name) VALUES (2, 'Other');"
      "INSERT INTO sandbox_sessions (id, label) VALUES (1, 'What if');"
      "INSERT INTO income_streams (scenario_id, label, amount, start_month, sandbox_session_id) VALUES "
      "(1, 'bonus', 1, '2026-01-01', NULL), (1, 'Zed', 2, '2026-01-01', NULL), (2, 'Alpha', 3, '2026-01-01', "
      "NULL),"
      "(1, 'Aaa sandbox', 4, '2026-01-01', 1)");
  // Keeps the order of the list, so the comparisons below check sorting as well as membership.
  auto labels = [](const Json& list) {
    Rows out;
    for (const Json& item : list) out.push_back(item["label"].get<std::string>());
    return out;
  };
  Json all = ok("list_income_streams");
  EXPECT_EQ(labels(all), (Rows{"Alpha", "Zed", "bonus"}));
  EXPECT_EQ(all[0].size(), 15u);
  for (const char* key :
       {"updated_at", "sandbox_session_id", "applied_from_sandbox_id", "escalation_rate", "raise_month"}) {
    EXPECT_TRUE(all[0].contains(key)) << key;
  }
  // "Alpha" drops out because it belongs to scenario 2.
  EXPECT_EQ(labels(ok("list_scenario_income_streams", id_args("scenarioId", 1))), (Rows{"Zed", "bonus"}));
  // An unknown scenario gives an empty list, not a refusal.
  EXPECT_EQ(ok("list_scenario_income_streams", id_args("scenarioId", 5)), Json::array());
}

// A slot here is one stream, one month and either the live data or one sandbox. Creating an
// adjustment in a taken slot changes the row that is there.
TEST_F(IncomeCommandsTest, CreateAdjustmentKeepsOneRowPerSlot) {
  salary();
  sql("INSERT INTO sandbox_sessions (id, label) VALUES (1, 'What if')");
  Json first = adjust(R"({"income_stream_id": 1, "effective_month": "2026-09-15", "new_amount": 4500,
                          "label": "raise"})");
  EXPECT_EQ(first.size(), 7u);
  EXPECT_EQ(first["effective_month"], "2026-09-01");
  EXPECT_TRUE(first["sandbox_session_id"].is_null());
  // "2026-09" and the earlier "2026-09-15" both come to 2026-09-01, so this call updates the first
  // row. Its label 5 is not a text and counts as not given, which is why "raise" survives while
  // the amount becomes 4600.
  Json second = adjust(R"({"income_stream_id": 1, "effective_month": "2026-09", "new_amount": 4600,
                           "label": 5})");
  EXPECT_EQ(second["id"], first["id"]);
  EXPECT_EQ(second["created_at"], first["created_at"]);
  EXPECT_EQ(second["new_amount"], 4600.0);
  EXPECT_EQ(second["label"], "raise");
  // The same stream and month inside sandbox 1 is another slot, so a second row appears and the
  // live 4600 is not touched.
  Json sandbox = adjust(R"({"income_stream_id": 1, "effective_month": "2026-09", "new_amount": 5000,
                            "sandbox_session_id": 1})");
  EXPECT_EQ(sandbox["id"], 2);
  EXPECT_EQ(rows("SELECT item_type, item_id, effective_month, kind, value, one_month, source, "
                 "quote(sandbox_session_id) FROM amount_changes ORDER BY id"),
            (Rows{"income|1|2026-09-01|set|4600.0|0|user|NULL", "income|1|2026-09-01|set|5000.0|0|user|1"}));
}

TEST_F(IncomeCommandsTest, CreateAdjustmentRefusalsChangeNothing) {
  salary();
  // Takes two months in advance: sandbox 1 ends the income in January 2027, and a live percent
  // change sits in March 2027.
  sql("INSERT INTO sandbox_sessions (id, label) VALUES (1, 'What if');"
      "INSERT INTO amount_changes (item_type, item_id, effective_month, kind, value, sandbox_session_id) "
      "VALUES ('income', 1, '2027-01-01', 'ends', NULL, 1), ('income', 1, '2027-03-01', 'percent', 2, NULL)");
  // January in sandbox 1 is refused with a text of its own because of the end there. March meets a
  // percent change, which a set amount does not overwrite, so the insert runs into the unique
  // index. A null new_amount is refused here, although an update takes it to mean that the amount
  // is kept.
  struct Case {
    const char* body;
    const char* detail;
  } cases[] = {
      {R"([])", "income_stream_id required"},
      {R"({"income_stream_id": "1", "effective_month": "2026-09", "new_amount": 1})",
       "income_stream_id required"},
      {R"({"income_stream_id": 1, "new_amount": 1})", "effective_month required"},
      {R"({"income_stream_id": 1, "effective_month": "2026-09", "new_amount": null})", "new_amount required"},
      {R"({"income_stream_id": 1, "effective_month": "27-01", "new_amount": 1})",
       "create_income_adjustment: invalid: bad month: 27-01"},
      {R"({"income_stream_id": 9, "effective_month": "2026-09", "new_amount": 1})",
       "create_income_adjustment: invalid: income_stream 9 not found"},
      {R"({"income_stream_id": 1, "effective_month": "2027-01", "new_amount": 1, "sandbox_session_id": 1})",
       "create_income_adjustment: invalid: this scenario ends the income that month; remove the end first"},
      {R"({"income_stream_id": 1, "effective_month": "2027-03", "new_amount": 1})",
       "create_income_adjustment: sqlite: UNIQUE constraint failed: amount_changes.item_type, "
       "amount_changes.item_id, amount_changes.effective_month, amount_changes.one_month"},
      {R"({"income_stream_id": 1, "effective_month": "2026-09", "new_amount": 1, "sandbox_session_id": 8})",
       "create_income_adjustment: sqlite: FOREIGN KEY constraint failed"},
  };
  for (const auto& c : cases) expect_refused("create_income_adjustment", body_args(c.body), c.detail);
}

TEST_F(IncomeCommandsTest, UpdateAdjustmentChangesAnyIncomeChange) {
  salary();
  const int64_t id = adjust(R"({"income_stream_id": 1, "effective_month": "2026-09", "new_amount": 4500,
                                "label": "raise"})")["id"]
                         .get<int64_t>();
  // Moves the change from September to October and keeps the amount, as null is no number.
  Json moved = ok("update_income_adjustment",
                  id_body_args("adjId", id, R"({"effective_month": "2026-10-31", "new_amount": null})"));
  EXPECT_EQ(moved["effective_month"], "2026-10-01");
  EXPECT_EQ(moved["new_amount"], 4500.0);
  EXPECT_EQ(moved["label"], "raise");
  EXPECT_EQ(ok("update_income_adjustment", id_body_args("adjId", id, R"({"label": null})"))["label"],
            nullptr);
  // Planted by SQL because the create command stores set changes with source "user". As the second
  // row it gets id 2.
  sql("INSERT INTO amount_changes (item_type, item_id, effective_month, kind, value, one_month, source) "
      "VALUES "
      "('income', 1, '2026-12-01', 'percent', 3, 1, 'migrated')");
  Json percent = ok("update_income_adjustment", id_body_args("adjId", 2, R"({"new_amount": 4})"));
  EXPECT_EQ(percent["new_amount"], 4.0);
  // The new number replaced the percentage only; kind, one_month and source are as they were
  // inserted.
  EXPECT_EQ(row("SELECT kind, one_month, source FROM amount_changes WHERE id = 2"), "percent|1|migrated");
}

TEST_F(IncomeCommandsTest, UpdateAdjustmentRefusalsChangeNothing) {
  salary();
  // The ids follow the order of the rows: 1 and 2 are set changes for September and October, 3 is
  // an end, and 4 belongs to a bill.
  sql("INSERT INTO amount_changes (item_type, item_id, effective_month, kind, value) VALUES "
      "('income', 1, '2026-09-01', 'set', 4500), ('income', 1, '2026-10-01', 'set', 4600), "
      "('income', 1, '2026-11-01', 'ends', NULL), ('bill', 1, '2026-09-01', 'set', 9)");
  // Moving change 1 to October collides with change 2. The end and the bill's change are answered
  // as not found, just like the unknown id 9, which is refused even with an empty body. A bad
  // month is answered before the lookup, so "2026-13" wins over the missing id.
  struct Case {
    int64_t change;
    const char* body;
    const char* detail;
  } cases[] = {
      {1, R"({"effective_month": "2026-10"})",
       "update_income_adjustment: sqlite: UNIQUE constraint failed: amount_changes.item_type, "
       "amount_changes.item_id, amount_changes.effective_month, amount_changes.one_month"},
      {3, R"({"label": "end"})", "update_income_adjustment: invalid: income_adjustment 3 not found"},
      {4, R"({"new_amount": 1})", "update_income_adjustment: invalid: income_adjustment 4 not found"},
      {9, R"({})", "update_income_adjustment: invalid: income_adjustment 9 not found"},
      {9, R"({"effective_month": "2026-13"})", "update_income_adjustment: invalid: bad month: 2026-13"},
  };
  for (const auto& c : cases) {
    expect_refused("update_income_adjustment", id_body_args("adjId", c.change, c.body), c.detail);
  }
}

TEST_F(IncomeCommandsTest, DeleteAdjustmentTakesAnyIncomeChangeByItsId) {
  salary();
  // Change 1 is an end, which the update command answers as not found but the delete accepts.
  sql("INSERT INTO amount_changes (item_type, item_id, effective_month, kind, value) VALUES "
      "('income', 1, '2026-11-01', 'ends', NULL), ('bill', 1, '2026-09-01', 'set', 9)");
  EXPECT_TRUE(ok("delete_income_adjustment", id_args("adjId", 1)).is_null());
  EXPECT_EQ(rows("SELECT id, item_type FROM amount_changes"), (Rows{"2|bill"}));
  // The bill's change exists, yet this command reports it as not found because it is no income
  // change.
  expect_refused("delete_income_adjustment", id_args("adjId", 2),
                 "delete_income_adjustment: invalid: income_adjustment 2 not found");
}

TEST_F(IncomeCommandsTest, ListAdjustmentsHoldsTheSetChangesOfEverySandbox) {
  salary();
  // The ids run against the months, and created_at is the same throughout, so neither insertion
  // order nor creation time can explain the result. Changes 3, 4 and 5 are set changes of stream
  // 1. The percent change, the end and the bill's change are there to be left out.
  sql("INSERT INTO sandbox_sessions (id, label) VALUES (1, 'What if');"
      "INSERT INTO amount_changes (id, item_type, item_id, effective_month, kind, value, one_month, "
      "sandbox_session_id, label, created_at) VALUES "
      "  (5, 'income', 1, '2026-09-01', 'set', 10, 0, 1, 'b', '2026-01-02'),"
      "  (4, 'income', 1, '2026-09-01', 'set', 20, 1, NULL, NULL, '2026-01-02'),"
      "  (3, 'income', 1, '2026-08-01', 'set', 30, 0, NULL, NULL, '2026-01-02'),"
      "  (2, 'income', 1, '2026-07-01', 'percent', 3, 0, NULL, NULL, '2026-01-02'),"
      "  (1, 'income', 1, '2026-06-01', 'ends', NULL, 0, 1, NULL, '2026-01-02'),"
      "  (6, 'bill', 1, '2026-06-01', 'set', 40, 0, NULL, NULL, '2026-01-02')");
  // August comes first, then the two September rows by id, 4 before 5. The live one-month change
  // and the sandbox change are both listed. Comparing the whole text also fixes the key order and
  // the form of the amounts, 30.0 and not 30.
  EXPECT_EQ(dump_json(ok("list_adjustments", id_args("streamId", 1))),
            R"([{"created_at":"2026-01-02","effective_month":"2026-08-01","id":3,"income_stream_id":1,)"
            R"("label":null,"new_amount":30.0,"sandbox_session_id":null},)"
            R"({"created_at":"2026-01-02","effective_month":"2026-09-01","id":4,"income_stream_id":1,)"
            R"("label":null,"new_amount":20.0,"sandbox_session_id":null},)"
            R"({"created_at":"2026-01-02","effective_month":"2026-09-01","id":5,"income_stream_id":1,)"
            R"("label":"b","new_amount":10.0,"sandbox_session_id":1}])");
}

}  // namespace
}  // namespace qm::commands
