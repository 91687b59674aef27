/*
 * Exercises the scenario and switch commands by name against a test database, checking the JSON
 * answers, the stored rows and the exact refusal texts. Most tests insert rows with SQL, run a
 * command and read the tables back. The fixture's database already holds scenario 1, "Current",
 * flagged as baseline, and the expected ids build on it. Some case tables carry state from one
 * case to the next, so their order is part of the test.
 */
#include "app/commands/scenario_commands.h"

#include <gtest/gtest.h>

#include "app/commands/write_command_test.h"

namespace qm::commands {
namespace {

using Rows = std::vector<std::string>;
using ScenarioCommandsTest = testing::WriteCommandTest;

// On create, any non-zero integer takes the baseline from the others and is stored as it came:
// flag 2 gives "1|0,2|2". true and 1.0 are not read as integers, so they count as 0 and Current
// keeps its flag.
TEST_F(ScenarioCommandsTest, CreateMovesTheBaselineForAnyNonZeroFlag) {
  struct Case {
    const char* flag;   // the is_baseline field as JSON
    const char* flags;  // id|is_baseline of every scenario afterwards
  } cases[] = {
      {"1", "1|0,2|1"},    {"2", "1|0,2|2"}, {"-1", "1|0,2|-1"},
      {"true", "1|1,2|0"}, {"0", "1|1,2|0"}, {"1.0", "1|1,2|0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flag);
    // Each case starts from one scenario. Clearing sqlite_sequence restarts the id count, so
    // Current is 1 and the created scenario is 2 every time. The old updated_at makes a later
    // stamp visible.
    sql("DELETE FROM scenarios; DELETE FROM sqlite_sequence WHERE name = 'scenarios';"
        "INSERT INTO scenarios (name, is_baseline, updated_at) VALUES ('Current', 1, '2000-01-01')");
    Json record =
        ok("create_scenario", body_args(std::string(R"({"name": "Raise", "is_baseline": )") + c.flag + "}"));
    EXPECT_EQ(record.size(), 6u);
    EXPECT_EQ(record["id"], 2);
    Rows flags = rows("SELECT id || '|' || is_baseline FROM scenarios ORDER BY id");
    std::string joined;
    for (const std::string& f : flags) joined += (joined.empty() ? "" : ",") + f;
    EXPECT_EQ(joined, c.flags);
    // Clearing the flags is an update of every row, which the trigger stamps.
    const bool cleared = std::string(c.flags).starts_with("1|0");
    EXPECT_EQ(row("SELECT updated_at FROM scenarios WHERE id = 1") != "2000-01-01", cleared);
  }
}

TEST_F(ScenarioCommandsTest, CreateReadsNameAndDescription) {
  Json record = ok("create_scenario", body_args(R"({"name": "Job hunt", "description": "if laid off"})"));
  EXPECT_EQ(record["name"], "Job hunt");
  EXPECT_EQ(record["description"], "if laid off");
  EXPECT_EQ(record["is_baseline"], 0);
  // An optional field of the wrong type is dropped, not refused: the number 4 as description is
  // stored as null.
  EXPECT_TRUE(
      ok("create_scenario", body_args(R"({"name": "B", "description": 4})"))["description"].is_null());
  // The required name is stricter: a missing body field, a null body and a name that is a number
  // all get the same refusal.
  for (const char* body : {R"({})", R"(null)", R"({"name": 1, "is_baseline": 1})"}) {
    expect_refused("create_scenario", body_args(body), "name required");
  }
}

// Update differs from create: just the value 1 clears the other flags. The cases build on each
// other: after scenario 2 becomes baseline, giving 3 the flag 2 leaves both flagged, then 0 clears
// scenario 2 alone, and true changes nothing.
TEST_F(ScenarioCommandsTest, UpdateClearsTheOtherFlagsOnlyForOne) {
  struct Case {
    int64_t scenario;
    const char* body;
    const char* flags;
  } cases[] = {
      {2, R"({"is_baseline": 1})", "1|0,2|1,3|0"},
      {3, R"({"is_baseline": 2})", "1|0,2|1,3|2"},
      {2, R"({"is_baseline": 0})", "1|0,2|0,3|2"},
      {3, R"({"is_baseline": true})", "1|0,2|0,3|2"},
  };
  // These become ids 2 and 3, after the fixture's scenario 1.
  sql("INSERT INTO scenarios (name) VALUES ('Two'), ('Three')");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    Json record = ok("update_scenario", id_body_args("scenarioId", c.scenario, c.body));
    EXPECT_EQ(record["id"], c.scenario);
    Rows flags = rows("SELECT id || '|' || is_baseline FROM scenarios ORDER BY id");
    std::string joined;
    for (const std::string& f : flags) joined += (joined.empty() ? "" : ",") + f;
    EXPECT_EQ(joined, c.flags);
  }
}

TEST_F(ScenarioCommandsTest, UpdateWithAnEmptyBodyAnswersTheRecord) {
  sql("UPDATE scenarios SET updated_at = '2000-01-01'");
  // Null and a number are both read as not given, so nothing is changed and the full record still
  // comes back.
  Json record = ok("update_scenario", id_body_args("scenarioId", 1, R"({"name": null, "description": 3})"));
  EXPECT_EQ(record["name"], "Current");
  EXPECT_EQ(record["description"], "My current income and employment");
  EXPECT_EQ(record["is_baseline"], 1);
  Json renamed = ok("update_scenario", id_body_args("scenarioId", 1, R"({"name": "Now"})"));
  EXPECT_EQ(renamed["name"], "Now");
  // An empty body does not hide a missing scenario: the id is checked even with nothing to change.
  expect_refused("update_scenario", id_body_args("scenarioId", 4, "{}"),
                 "update_scenario: invalid: scenario 4 not found");
}

// Any non-zero flag protects a scenario, so number 2 with flag 2 is refused just like the baseline
// with flag 1. Only the unflagged scenario 3 goes; an unknown id gets its own text.
TEST_F(ScenarioCommandsTest, DeleteRefusesAnyFlaggedScenario) {
  sql("INSERT INTO scenarios (id, name, is_baseline) VALUES (2, 'Two', 2), (3, 'Three', 0)");
  const char* refusal =
      "delete_scenario: invalid: Cannot delete the baseline scenario. Set another as baseline first.";
  expect_refused("delete_scenario", id_args("scenarioId", 1), refusal);
  expect_refused("delete_scenario", id_args("scenarioId", 2), refusal);
  expect_refused("delete_scenario", id_args("scenarioId", 7),
                 "delete_scenario: invalid: scenario 7 not found");
  EXPECT_TRUE(ok("delete_scenario", id_args("scenarioId", 3)).is_null());
  EXPECT_EQ(rows("SELECT id FROM scenarios ORDER BY id"), (Rows{"1", "2"}));
}

// Deleting scenario 2 removes its live and sandbox streams, the amount changes of those streams
// and the switch leading into it. Stream 3 belongs to scenario 1 and keeps its change.
TEST_F(ScenarioCommandsTest, DeleteTakesTheScenariosStreamsAndSwitchesInto) {
  sql("INSERT INTO scenarios (id, name) VALUES (2, 'Gone'), (3, 'Other');"
      "INSERT INTO sandbox_sessions (id, label) VALUES (1, 'What if');"
      "INSERT INTO income_streams (id, scenario_id, label, amount, start_month, sandbox_session_id) VALUES "
      "  (1, 2, 'Live', 1, '2026-01-01', NULL), (2, 2, 'Sandbox', 1, '2026-01-01', 1),"
      "  (3, 1, 'Kept', 1, '2026-01-01', NULL);"
      "INSERT INTO amount_changes (item_type, item_id, effective_month, kind, value, sandbox_session_id) "
      "VALUES "
      "  ('income', 1, '2026-05-01', 'set', 2, NULL), ('income', 2, '2026-05-01', 'percent', 3, 1),"
      "  ('income', 3, '2026-05-01', 'set', 4, NULL);"
      "INSERT INTO scenario_switches (id, from_scenario_id, to_scenario_id, switch_month) VALUES "
      "  (1, 1, 2, '2027-01-01'), (2, 2, 3, '2028-01-01'), (3, 1, 3, '2029-01-01')");
  EXPECT_TRUE(ok("delete_scenario", id_args("scenarioId", 2)).is_null());
  EXPECT_EQ(rows("SELECT id, label FROM income_streams"), (Rows{"3|Kept"}));
  EXPECT_EQ(rows("SELECT item_id, value FROM amount_changes"), (Rows{"3|4.0"}));
  // Switch 1 led into the deleted scenario and is gone. Switch 2 led out of it and survives with a
  // null source, which makes it a wildcard switch into scenario 3. Switch 3 never named scenario
  // 2.
  EXPECT_EQ(rows("SELECT id, quote(from_scenario_id), to_scenario_id FROM scenario_switches ORDER BY id"),
            (Rows{"2|NULL|3", "3|1|3"}));
}

// Byte order puts capitals before small letters, so "Zulu" precedes "alpha"; an order that ignored
// case would swap them.
TEST_F(ScenarioCommandsTest, ListScenariosInByteOrder) {
  sql("INSERT INTO scenarios (name) VALUES ('alpha'), ('Zulu')");
  Json list = ok("list_scenarios");
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0]["name"], "Current");
  EXPECT_EQ(list[1]["name"], "Zulu");
  EXPECT_EQ(list[2]["name"], "alpha");
  EXPECT_EQ(list[0].size(), 6u);
}

// The mid-month date 2027-01-15 is stored as 2027-01-01, and the source given as the text "1" is
// stored as null.
TEST_F(ScenarioCommandsTest, CreateSwitchStoresTheWildcardAndNormalMonth) {
  sql("INSERT INTO scenarios (id, name) VALUES (2, 'Raise'); INSERT INTO sandbox_sessions (id, label) VALUES "
      "(4, 'What if')");
  Json record =
      ok("create_scenario_switch",
         body_args(R"({"to_scenario_id": 2, "switch_month": "2027-01-15", "from_scenario_id": "1"})"));
  // Comparing the whole dumped text fixes the set of fields, their order and which are null, not
  // just the values.
  EXPECT_EQ(dump_json(record),
            R"({"created_at":")" + row("SELECT date('now')") +
                R"(","from_scenario_id":null,"id":1,"notes":null,"sandbox_session_id":null,)"
                R"("switch_month":"2027-01-01","to_scenario_id":2})");
  // With every field given in its right type, the optional ones are kept. The month may also come
  // without a day.
  Json full = ok("create_scenario_switch",
                 body_args(R"({"from_scenario_id": 1, "to_scenario_id": 2, "switch_month": "2028-02",
                               "sandbox_session_id": 4, "notes": "n"})"));
  EXPECT_EQ(full["from_scenario_id"], 1);
  EXPECT_EQ(full["sandbox_session_id"], 4);
  EXPECT_EQ(full["notes"], "n");
}

TEST_F(ScenarioCommandsTest, CreateSwitchRefusalsStoreNothing) {
  struct Case {
    const char* body;
    const char* detail;
  } cases[] = {
      {R"({"from_scenario_id": 1})", "to_scenario_id required"},
      {R"({"to_scenario_id": 1.5, "switch_month": "2027-01"})", "to_scenario_id required"},
      {R"({"to_scenario_id": 1})", "switch_month required"},
      {R"({"to_scenario_id": 1, "switch_month": "27-01"})",
       "create_scenario_switch: invalid: bad month: 27-01"},
      {R"({"to_scenario_id": 9, "switch_month": "2027-01"})",
       "create_scenario_switch: sqlite: FOREIGN KEY constraint failed"},
      {R"({"from_scenario_id": 9, "to_scenario_id": 1, "switch_month": "2027-01"})",
       "create_scenario_switch: sqlite: FOREIGN KEY constraint failed"},
      {R"({"to_scenario_id": 1, "switch_month": "2027-01", "sandbox_session_id": 3})",
       "create_scenario_switch: sqlite: FOREIGN KEY constraint failed"},
  };
  for (const auto& c : cases) expect_refused("create_scenario_switch", body_args(c.body), c.detail);
}

// Switches come back by month, not by id: live switch 4 in 2026 precedes live switch 1 in 2029.
// Asking for sandbox 4 slots its switch 2 between them and leaves out sandbox 5's.
TEST_F(ScenarioCommandsTest, ListSwitchesJoinsOneSandbox) {
  sql("INSERT INTO sandbox_sessions (id, label) VALUES (4, 'A'), (5, 'B');"
      "INSERT INTO scenario_switches (id, to_scenario_id, switch_month, sandbox_session_id) VALUES "
      "  (1, 1, '2029-01-01', NULL), (2, 1, '2027-01-01', 4), (3, 1, '2028-01-01', 5), (4, 1, '2026-06-01', "
      "NULL)");
  auto ids = [&](std::string_view args) {
    Rows out;
    for (const Json& s : ok("list_switches", args)) out.push_back(dump_json(s["id"]));
    return out;
  };
  EXPECT_EQ(ids("{}"), (Rows{"4", "1"}));
  EXPECT_EQ(ids(R"({"sandboxId": null})"), (Rows{"4", "1"}));
  EXPECT_EQ(ids(R"({"sandboxId": 4})"), (Rows{"4", "2", "1"}));
  EXPECT_EQ(ids(R"({"sandboxId": 5})"), (Rows{"4", "3", "1"}));
  // An unknown sandbox is no error; it adds nothing to the live switches.
  EXPECT_EQ(ids(R"({"sandboxId": 6})"), (Rows{"4", "1"}));
}

// The cases run on one row in turn. Absent and null fields leave it as it was, including its
// sandbox. The last case changes four fields, moves 2028-03-31 to the first of the month and
// stores an empty note as an empty string.
TEST_F(ScenarioCommandsTest, UpdateSwitchKeepsWhatItIsNotGiven) {
  sql("INSERT INTO scenarios (id, name) VALUES (2, 'Raise'), (3, 'Other');"
      "INSERT INTO sandbox_sessions (id, label) VALUES (4, 'A');"
      "INSERT INTO scenario_switches (id, from_scenario_id, to_scenario_id, switch_month, "
      "sandbox_session_id, "
      "notes) VALUES (1, 1, 2, '2027-01-01', 4, 'n')");
  // quote() keeps a null apart from an empty string: the first prints as NULL, the second as ''.
  const std::string columns =
      "SELECT quote(from_scenario_id), to_scenario_id, switch_month, sandbox_session_id, quote(notes) FROM "
      "scenario_switches";
  struct Case {
    const char* body;
    const char* want;
  } cases[] = {
      {R"({})", "1|2|2027-01-01|4|'n'"},
      {R"({"from_scenario_id": null, "notes": null, "sandbox_session_id": null})", "1|2|2027-01-01|4|'n'"},
      {R"({"from_scenario_id": 3, "to_scenario_id": 1, "switch_month": "2028-03-31", "notes": ""})",
       "3|1|2028-03-01|4|''"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    EXPECT_EQ(ok("update_scenario_switch", id_body_args("switchId", 1, c.body)).size(), 7u);
    EXPECT_EQ(row(columns), c.want);
  }
  expect_refused("update_scenario_switch", id_body_args("switchId", 2, "{}"),
                 "update_scenario_switch: invalid: scenario_switch 2 not found");
  // Switch 2 does not exist either, yet the answer is about the month: its form is checked before
  // the row is looked for.
  expect_refused("update_scenario_switch", id_body_args("switchId", 2, R"({"switch_month": "2026-3"})"),
                 "update_scenario_switch: invalid: bad month: 2026-3");
  expect_refused("update_scenario_switch", id_body_args("switchId", 1, R"({"to_scenario_id": 8})"),
                 "update_scenario_switch: sqlite: FOREIGN KEY constraint failed");
}

TEST_F(ScenarioCommandsTest, DeleteSwitch) {
  sql("INSERT INTO scenario_switches (id, to_scenario_id, switch_month) VALUES (1, 1, '2027-01-01')");
  EXPECT_TRUE(ok("delete_scenario_switch", id_args("switchId", 1)).is_null());
  EXPECT_EQ(rows("SELECT id FROM scenario_switches"), Rows{});
  // A second delete is refused, so a caller learns that the switch was already gone.
  expect_refused("delete_scenario_switch", id_args("switchId", 1),
                 "delete_scenario_switch: invalid: scenario_switch 1 not found");
}

}  // namespace
}  // namespace qm::commands
