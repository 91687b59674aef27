/*
 * Runs the milestone commands against a database and compares their answers, the stored columns
 * and the refusal texts. The tables of cases pair a body with the row or message it must lead to.
 * Ids are counted from 1 in each test, so the order of the create calls decides which milestone a
 * later id means.
 */
#include "app/commands/milestone_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/commands/write_command_test.h"

namespace qm::commands {
namespace {

using Rows = std::vector<std::string>;

class MilestoneCommandsTest : public testing::WriteCommandTest {
 protected:
  MilestoneCommandsTest() {
    // Milestones can point at sandbox 1 or 2; the refusal cases use 9 because it does not exist.
    sql("INSERT INTO sandbox_sessions (id, label) VALUES (1, 'What if'), (2, 'Or else')");
  }

  Json create(std::string_view body) { return ok("create_milestone", body_args(body)); }

  // The columns come joined by "|", with a missing value as NULL, so "x|" at the end means empty
  // notes and "NULL" means none.
  std::string stored(int64_t id) {
    return row(
        "SELECT label, planned_month, planned_date, sandbox_session_id, emoji, notes FROM milestones "
        "WHERE id = " +
        std::to_string(id));
  }
};

TEST_F(MilestoneCommandsTest, CreateAnswersTheRecord) {
  Json house = create(R"({"label": "House", "planned_month": "2030-06", "planned_date": "2030-06-05"})");
  // The whole text is compared, so a key added, dropped or renamed shows up here. The month
  // "2030-06" is stored as its first day, while the planned date keeps its day.
  EXPECT_EQ(dump_json(house), R"({"created_at":")" + row("SELECT date('now')") +
                                  R"(","emoji":null,"id":1,"label":"House","notes":null,)"
                                  R"("planned_date":"2030-06-05","planned_month":"2030-06-01",)"
                                  R"("sandbox_session_id":null})");
  // The month is trimmed and moved to day 1, but planned_date is stored as given, even "someday".
  // The number 5 for a text and 1.0 for an integer count as missing and end as NULL.
  struct Case {
    const char* body;
    const char* want;
  } cases[] = {
      {R"({"label": "Trip", "planned_month": " 2031-02-14 ", "planned_date": "someday", "sandbox_session_id": 1,
          "emoji": "x", "notes": ""})",
       "Trip|2031-02-01|someday|1|x|"},
      {R"({"label": "", "planned_month": "2031-02", "planned_date": 5, "sandbox_session_id": 1.0, "emoji": null})",
       "|2031-02-01|NULL|NULL|NULL|NULL"},
  };
  // "House" took id 1, so the increment before the comparison makes the first case expect id 2.
  int64_t id = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    Json made = create(c.body);
    EXPECT_EQ(made["id"], ++id);
    EXPECT_EQ(made.size(), 8u);
    EXPECT_EQ(stored(id), c.want);
  }
}

TEST_F(MilestoneCommandsTest, CreateRefusalsStoreNothing) {
  // The label is asked for before the month. A month given as the number 203006 counts as missing,
  // while the text "203006" reaches the writer and is refused there, under the command's name.
  struct Case {
    const char* body;
    const char* detail;
  } cases[] = {
      {R"({})", "label required"},
      {R"(null)", "label required"},
      {R"({"planned_month": "2030-06"})", "label required"},
      {R"({"label": "House"})", "planned_month required"},
      {R"({"label": "House", "planned_month": 203006})", "planned_month required"},
      {R"({"label": "House", "planned_month": "203006"})", "create_milestone: invalid: bad month: 203006"},
      {R"({"label": "House", "planned_month": "2030-6"})", "create_milestone: invalid: bad month: 2030-6"},
      {R"({"label": "House", "planned_month": "abcd-ef"})", "create_milestone: invalid: bad month: abcd-ef"},
      {R"({"label": "House", "planned_month": " July 2031 "})",
       "create_milestone: invalid: bad month: July 2031"},
      {R"({"label": "House", "planned_month": "2030-06", "sandbox_session_id": 9})",
       "create_milestone: sqlite: FOREIGN KEY constraint failed"},
  };
  for (const auto& c : cases) expect_refused("create_milestone", body_args(c.body), c.detail);
}

TEST_F(MilestoneCommandsTest, UpdateKeepsWhatItIsNotGiven) {
  create(
      R"({"label": "Trip", "planned_month": "2031-02", "planned_date": "2031-02-14", "sandbox_session_id": 1,
             "emoji": "x", "notes": "n"})");
  // The cases run in order on one row, so each expected row builds on the one before: once "Move"
  // is stored, the later cases still show it.
  struct Case {
    const char* body;
    const char* want;
  } cases[] = {
      {R"({})", "Trip|2031-02-01|2031-02-14|1|x|n"},
      {R"(null)", "Trip|2031-02-01|2031-02-14|1|x|n"},
      // A value of another kind counts as missing; a null label or month keeps them, as they cannot be empty.
      {R"({"label": null, "planned_month": null, "planned_date": 3, "sandbox_session_id": "1", "emoji": 1})",
       "Trip|2031-02-01|2031-02-14|1|x|n"},
      {R"({"label": "Move", "planned_month": "2032-09-30", "planned_date": "later", "emoji": "", "notes": "m"})",
       "Move|2032-09-01|later|1||m"},
      {R"({"sandbox_session_id": 2})", "Move|2032-09-01|later|2||m"},
      // A null clears: the milestone leaves its sandbox for the Dashboard.
      {R"({"planned_date": null, "sandbox_session_id": null, "emoji": null, "notes": null})",
       "Move|2032-09-01|NULL|NULL|NULL|NULL"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    Json milestone = ok("update_milestone", id_body_args("milestoneId", 1, c.body));
    // The answer to an update has to be the same record that the list then gives.
    EXPECT_EQ(milestone, ok("list_milestones")[0]);
    EXPECT_EQ(stored(1), c.want);
  }
}

TEST_F(MilestoneCommandsTest, UpdateRefusalsChangeNothing) {
  create(R"({"label": "House", "planned_month": "2030-06"})");
  // A bad month is reported even when the milestone does not exist, so the month is checked before
  // the record is looked up. An unknown sandbox gets a message of its own here, whereas create
  // passes on SQLite's foreign key error.
  struct Case {
    int64_t id;
    const char* body;
    const char* detail;
  } cases[] = {
      {99, R"({})", "update_milestone: invalid: milestone 99 not found"},
      {99, R"({"planned_month": "2030/06"})", "update_milestone: invalid: bad month: 2030/06"},
      {1, R"({"planned_month": "2030-13"})", "update_milestone: invalid: bad month: 2030-13"},
      {1, R"({"sandbox_session_id": 9})", "update_milestone: invalid: sandbox_session 9 not found"},
  };
  for (const auto& c : cases) {
    expect_refused("update_milestone", id_body_args("milestoneId", c.id, c.body), c.detail);
  }
}

TEST_F(MilestoneCommandsTest, DeleteFailsTheSecondTime) {
  create(R"({"label": "House", "planned_month": "2030-06"})");
  // The second milestone shows that only the row with the given id goes.
  create(R"({"label": "Kept", "planned_month": "2030-06"})");
  EXPECT_TRUE(ok("delete_milestone", id_args("milestoneId", 1)).is_null());
  EXPECT_EQ(rows("SELECT label FROM milestones"), (Rows{"Kept"}));
  expect_refused("delete_milestone", id_args("milestoneId", 1),
                 "delete_milestone: invalid: milestone 1 not found");
}

TEST_F(MilestoneCommandsTest, ListsEveryMilestoneByMonthThenLabelUntilItsSandboxGoes) {
  create(R"({"label": "B", "planned_month": "2030-06"})");
  create(R"({"label": "Z", "planned_month": "2030-01", "sandbox_session_id": 2})");
  create(R"({"label": "A", "planned_month": "2030-06", "sandbox_session_id": 1})");
  create(R"({"label": "C", "planned_month": "2029-12"})");
  const auto labels = [&] {
    Rows found;
    for (const Json& m : ok("list_milestones")) found.push_back(m["label"].get<std::string>());
    return found;
  };
  // Live and sandbox milestones are listed together. A and B share June 2030, so the label
  // decides, although B was created first.
  EXPECT_EQ(labels(), (Rows{"C", "Z", "A", "B"}));
  // Deleting sandbox 1 takes its milestone A along; Z belongs to sandbox 2 and stays.
  sql("DELETE FROM sandbox_sessions WHERE id = 1");
  EXPECT_EQ(labels(), (Rows{"C", "Z", "B"}));
}

}  // namespace
}  // namespace qm::commands
