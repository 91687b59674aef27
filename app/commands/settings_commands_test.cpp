/*
 * Drives get_settings and update_settings by command name against the fixture's database and
 * compares the answered row, the stored columns and the exact error texts. The cases cover partial
 * bodies, refused values, a missing row, a missing file and the effect of a new end year on the
 * projection.
 */
#include "app/commands/settings_commands.h"

#include <gtest/gtest.h>

#include "app/commands/command_test_fixture.h"

namespace qm::commands {
namespace {

using SettingsCommandsTest = testing::CommandTest;

TEST_F(SettingsCommandsTest, GetSettingsAnswersTheSeedRow) {
  Json row = ok("get_settings");
  // The expected end year is built from SQLite's own clock, so the check holds in whatever year
  // the test runs.
  const std::string utc_year = rows("SELECT strftime('%Y', 'now')").front();
  EXPECT_TRUE(row["birth_year"].is_null());
  EXPECT_TRUE(row["default_account_id"].is_null());
  EXPECT_EQ(row["projection_end_year"], std::stoi(utc_year) + 40);
  EXPECT_EQ(row["id"], 1);
  EXPECT_TRUE(row["created_at"].is_string());
  EXPECT_TRUE(row["updated_at"].is_string());
  EXPECT_EQ(row.size(), 6u);
}

TEST_F(SettingsCommandsTest, GetSettingsOfAnEmptyTable) {
  sql("DELETE FROM user_settings");
  EXPECT_EQ(error("get_settings"), "get_settings: sqlite: Query returned no rows");
}

TEST_F(SettingsCommandsTest, UpdateKeepsWhatItIsNotGiven) {
  // Account 7 has to exist before the settings row can name it, because the foreign key is
  // enforced.
  sql("INSERT INTO accounts (id, name) VALUES (7, 'Checking'); "
      "UPDATE user_settings SET birth_year = 1980, default_account_id = 7, updated_at = '2000-01-01'");
  const std::string today = rows("SELECT date('now')").front();
  struct Case {
    const char* body;
    const char* want;  // birth_year|projection_end_year|default_account_id afterwards
  } cases[] = {
      {R"({})", "1980|2060|7"},
      {R"(null)", "1980|2060|7"},
      {R"([2070])", "1980|2060|7"},
      {R"({"birth_year": null, "projection_end_year": "2070"})", "1980|2060|7"},
      {R"({"projection_end_year": 2070.0})", "1980|2060|7"},
      {R"({"projection_end_year": 2070, "birth_year": 1985})", "1985|2070|7"},
      {R"({"default_account_id": 7})", "1985|2070|7"},
      {R"({"default_account_id": null})", "1985|2070|NULL"},
  };
  // A fixed end year replaces the seed's, which depends on the current year.
  sql("UPDATE user_settings SET projection_end_year = 2060");
  // The cases share one row and run in order, so each starts from what the last one left: 1985 and
  // 2070 stay once set. A null clears default_account_id but leaves birth_year at 1980, and the
  // text "2070" and the number 2070.0 are both passed over.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    Json row = ok("update_settings", std::string(R"({"body": )") + c.body + "}");
    EXPECT_EQ(row["updated_at"], today);
    EXPECT_EQ(row.size(), 6u);
    EXPECT_EQ(rows("SELECT birth_year, projection_end_year, default_account_id FROM user_settings"),
              (std::vector<std::string>{c.want}));
  }
}

TEST_F(SettingsCommandsTest, UpdateRefusalsChangeNothing) {
  // The clock reads March 2026.
  struct Case {
    const char* body;
    const char* detail;
  } cases[] = {
      {R"({"projection_end_year": 2025})",
       "update_settings: invalid: projection_end_year cannot be in the past"},
      {R"({"projection_end_year": 2127})",
       "update_settings: invalid: projection_end_year cannot exceed 2126"},
      {R"({"default_account_id": 99})", "update_settings: sqlite: FOREIGN KEY constraint failed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    const auto before = dump();
    EXPECT_EQ(error("update_settings", std::string(R"({"body": )") + c.body + "}"), c.detail);
    EXPECT_EQ(dump(), before);
  }
  // Both ends of the range are accepted: the current year, 2026, and 2126, a hundred years on.
  EXPECT_EQ(ok("update_settings", R"({"body": {"projection_end_year": 2026}})")["projection_end_year"], 2026);
  EXPECT_EQ(ok("update_settings", R"({"body": {"projection_end_year": 2126}})")["projection_end_year"], 2126);

  sql("DELETE FROM user_settings");
  EXPECT_EQ(error("update_settings", R"({"body": {}})"),
            "update_settings: invalid: user settings not initialised");
}

TEST_F(SettingsCommandsTest, MissingFileFailsAtTheOpenWhateverTheBody) {
  use_missing_file();
  // Year 1 would be refused as past, so the open error shows that the open comes first.
  EXPECT_EQ(error("update_settings", R"({"body": {"projection_end_year": 1}})"),
            "open db: sqlite: unable to open database file");
  EXPECT_EQ(error("get_settings"), "open db: sqlite: unable to open database file");
}

TEST_F(SettingsCommandsTest, NewEndYearIsTheDefaultHorizon) {
  ok("update_settings", R"({"body": {"projection_end_year": 2028}})");
  Json doc = ok("project", R"({"req": {}})");
  EXPECT_EQ(doc["end_month"], "2028-01-01");
  // Ten months of 2026, twelve of 2027 and one of 2028 make 23.
  EXPECT_EQ(doc["months"].size(), 23u);  // March 2026 through January 2028
}

}  // namespace
}  // namespace qm::commands
