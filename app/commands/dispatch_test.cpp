/*
 * Checks how far a call gets through the dispatcher: an unknown name, an argument that cannot be
 * read, or the command's own open of the database. The harness points at a file that does not
 * exist, so a call that passes its arguments ends in an open error and the stages can be told
 * apart without any stored data. Two further tests hold the command table and the published name
 * list to each other.
 */
#include "app/commands/dispatch.h"

#include <gtest/gtest.h>

#include <set>

#include "app/commands/command_table.h"
#include "core/date.h"

namespace qm::commands {
namespace {

struct Harness {
  FixedClock clock{make_date(2026, 3, 10)};
  // A file that does not exist: a call that got past its arguments would fail at its open.
  MapEnv env{{{"QUILLMARSH_DB", "/nonexistent/quillmarsh-frame-test.db"}}};
  // Context keeps references to the clock and env members above, so it is good only as long as
  // this Harness, and a copied Harness would still refer to the first one's members.
  Context context{clock, env};
  Reply call(std::string_view name, const char* args) {
    return dispatch_command(context, name, Json::parse(args));
  }
};

TEST(CommandTable, HoldsEveryCommandOnceWithinTheNameLengths) {
  std::set<std::string_view> names;
  for (const CommandRow& row : command_table()) {
    SCOPED_TRACE(row.name);
    // insert reports false for a name already in the set, which is how a duplicate row shows up.
    EXPECT_TRUE(names.insert(row.name).second);
    // Both bounds are reached: "project" has 7 characters and "list_scenario_income_streams" has
    // 28. A command with a shorter or longer name needs them moved.
    EXPECT_GE(row.name.size(), 7u);
    EXPECT_LE(row.name.size(), 28u);
    // The dispatcher calls body without testing it, so a row with no function must be caught here.
    EXPECT_NE(row.body, nullptr);
  }
}

TEST(Dispatch, UnknownNamesAreLeftToTheBridge) {
  Harness h;
  // Near misses of "project" by case, by a space and by a missing letter: the lookup takes exact
  // names only.
  std::vector<std::string> names = {"Project", "project ", " project", "projec", "", "list_bills_x"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    Reply reply = h.call(name, "{}");
    EXPECT_EQ(reply.kind, Reply::Kind::kRejected);
    // handled separates this rejection from one for bad arguments, which has the same kind but
    // leaves handled true.
    EXPECT_FALSE(reply.handled);
    EXPECT_EQ(reply.rejection, std::string("Command ") + name + " not found");
  }
}

TEST(Dispatch, NamesAreTheTableInItsOrder) {
  std::vector<std::string> names = command_names();
  std::vector<std::string> want = {"project",         "this_month",   "mark_complete",
                                   "mark_incomplete", "get_settings", "update_settings"};
  for (const std::string& name : want) {
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  }
  // at moves on only when a row has the next expected name, so it reaches the end only if the
  // names appear in table order. Rows that command_names leaves out would be skipped without
  // failing.
  size_t at = 0;
  for (const CommandRow& row : command_table()) {
    if (at < names.size() && row.name == names[at]) ++at;
  }
  EXPECT_EQ(at, names.size());
}

// Arguments are read in the order of the command's row, and the first failure is the one reported:
// with eventType 3 and eventId "x" only eventType is named. The id 9223372036854775808 is one more
// than the largest i64, and 5.0 is refused although its value is whole. An array or null in place
// of the object counts as having no keys.
TEST(Dispatch, FirstBadArgumentRejectsTheCallBeforeTheDatabase) {
  struct Case {
    const char* name;
    const char* args;
    const char* rejection;
  } cases[] = {
      {"mark_complete", R"({"eventType": "bill", "month": "2026-03"})",
       "invalid args `eventId` for command `mark_complete`: command mark_complete missing required key "
       "eventId"},
      {"mark_complete", R"({"eventType": 3, "eventId": "x"})",
       "invalid args `eventType` for command `mark_complete`: invalid type: integer `3`, expected a string"},
      {"mark_complete", R"({"eventType": "bill", "eventId": 5.0})",
       "invalid args `eventId` for command `mark_complete`: invalid type: floating point `5.0`, expected "
       "i64"},
      {"mark_complete", R"({"eventType": "bill", "eventId": null})",
       "invalid args `eventId` for command `mark_complete`: invalid type: null, expected i64"},
      {"mark_incomplete", R"({"eventType": "bill", "eventId": 9223372036854775808})",
       "invalid args `eventId` for command `mark_incomplete`: invalid value: integer `9223372036854775808`, "
       "expected i64"},
      {"mark_complete", R"({"eventType": "bill", "eventId": 1, "month": 202603})",
       "invalid args `month` for command `mark_complete`: invalid type: integer `202603`, expected a string"},
      {"mark_complete", R"(["bill", 1])",
       "invalid args `eventType` for command `mark_complete`: command mark_complete missing required key "
       "eventType"},
      {"update_settings", R"({})",
       "invalid args `body` for command `update_settings`: command update_settings missing required key "
       "body"},
      {"project", R"(null)",
       "invalid args `req` for command `project`: command project missing required key req"},
      {"this_month", R"({"month": ["2026-03"]})",
       "invalid args `month` for command `this_month`: invalid type: sequence, expected a string"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    Harness h;
    Reply reply = h.call(c.name, c.args);
    EXPECT_EQ(reply.kind, Reply::Kind::kRejected);
    EXPECT_TRUE(reply.handled);
    EXPECT_EQ(reply.rejection, c.rejection);
  }
}

TEST(Dispatch, BytesPayloadRejectsTheFirstRequiredKey) {
  Harness h;
  // The bytes themselves do not matter: the dispatcher passes on no JSON at all, so the first
  // required key fails with its own text.
  Reply reply = dispatch_command(h.context, "mark_complete", RawBytes{"\x01\x02"});
  EXPECT_EQ(reply.kind, Reply::Kind::kRejected);
  EXPECT_EQ(
      reply.rejection,
      "invalid args `eventType` for command `mark_complete`: command mark_complete expected a value for "
      "key eventType but the IPC call used a bytes payload");
}

TEST(Dispatch, MissingFileFailsAtTheOpen) {
  Harness h;
  // "Bill" and the year 1900 are readable arguments, so they get past the dispatcher, and the open
  // error comes before any complaint about their values.
  struct Case {
    const char* name;
    const char* args;
  } cases[] = {
      {"mark_complete", R"({"eventType": "bill", "eventId": 1})"},
      {"mark_incomplete", R"({"eventType": "Bill", "eventId": 1, "month": null})"},
      {"get_settings", R"({})"},
      {"update_settings", R"({"body": {"projection_end_year": 1900}})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reply reply = h.call(c.name, c.args);
    ASSERT_EQ(reply.kind, Reply::Kind::kError);
    EXPECT_EQ(reply.error.code, "error");
    // rfind from position 0 tests the start of the text only, leaving the rest of SQLite's message
    // open.
    EXPECT_EQ(reply.error.detail.rfind("open db: sqlite: ", 0), 0u) << reply.error.detail;
  }
}

}  // namespace
}  // namespace qm::commands
