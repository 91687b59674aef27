/*
 * Checks how a JSON body is read into a SettingsUpdate, without a database, and how
 * update_user_settings applies such a change to a fresh one. The fixture's fixed clock stands at
 * June 2026, which pins the bounds of the end year. Successful updates are judged by the answered
 * row, refused ones by their error text and by a dump of every table that must not change.
 */
#include "db-writer/user_state/settings.h"

#include <gtest/gtest.h>

#include "db-writer/base/writer_test_fixture.h"

namespace qm {
namespace {

using SettingsTest = testing::WriterTest;
using AccountChange = SettingsUpdate::AccountChange;

TEST(ParseSettingsInput, ReadsOnlyIntegersAndClearsTheAccountOnAnythingElse) {
  struct Case {
    const char* name;
    // Bodies are raw text so that the parser decides the kind of each number: 2070.0 and 1e3 come
    // out as reals and do not count, although their values are whole. 9223372036854775808 is one
    // above the signed 64-bit maximum and must be dropped, not wrapped to a negative year.
    const char* body;
    std::optional<int64_t> birth_year;
    std::optional<int64_t> end_year;
    AccountChange account;
    int64_t account_id;
  } cases[] = {
      {"empty", R"({})", {}, {}, AccountChange::kKeep, 0},
      {"not an object", R"([1990, 2070])", {}, {}, AccountChange::kKeep, 0},
      {"null body", R"(null)", {}, {}, AccountChange::kKeep, 0},
      {"integers", R"({"birth_year": 1990, "projection_end_year": 2070, "default_account_id": 7})", 1990,
       2070, AccountChange::kSet, 7},
      {"years of other kinds",
       R"({"birth_year": null, "projection_end_year": "2070"})",
       {},
       {},
       AccountChange::kKeep,
       0},
      {"real year", R"({"projection_end_year": 2070.0, "birth_year": 1e3})", {}, {}, AccountChange::kKeep, 0},
      {"year beyond 64 bits",
       R"({"projection_end_year": 9223372036854775808})",
       {},
       {},
       AccountChange::kKeep,
       0},
      {"account null", R"({"default_account_id": null})", {}, {}, AccountChange::kClear, 0},
      {"account digits", R"({"default_account_id": "7"})", {}, {}, AccountChange::kClear, 0},
      {"account real", R"({"default_account_id": 7.0})", {}, {}, AccountChange::kClear, 0},
      {"account false", R"({"default_account_id": false})", {}, {}, AccountChange::kClear, 0},
      {"account beyond 64 bits",
       R"({"default_account_id": 18446744073709551615})",
       {},
       {},
       AccountChange::kClear,
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SettingsUpdate got = parse_settings_input(Json::parse(c.body));
    EXPECT_EQ(got.birth_year, c.birth_year);
    EXPECT_EQ(got.projection_end_year, c.end_year);
    EXPECT_EQ(got.default_account, c.account);
    // The id has a meaning only with kSet, so the other cases leave it uncompared.
    if (c.account == AccountChange::kSet) {
      EXPECT_EQ(got.default_account_id, c.account_id);
    }
  }
}

TEST_F(SettingsTest, EndYearBoundsFollowTheLocalYear) {
  // The clock reads June 2026.
  struct Case {
    int64_t year;
    const char* error;  // empty: stored
  } cases[] = {
      {2026, ""},
      {2126, ""},
      {2025, "invalid: projection_end_year cannot be in the past"},
      {2127, "invalid: projection_end_year cannot exceed 2126"},
      {INT64_MIN, "invalid: projection_end_year cannot be in the past"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    SettingsUpdate change;
    change.projection_end_year = c.year;
    const auto before = dump();
    auto row = update_user_settings(conn, change, clock);
    if (*c.error == '\0') {
      ASSERT_TRUE(row.has_value()) << row.error().text();
      EXPECT_EQ((*row)["projection_end_year"], c.year);
    } else {
      ASSERT_FALSE(row.has_value());
      EXPECT_EQ(row.error().text(), c.error);
      EXPECT_EQ(dump(), before);
    }
  }
}

TEST_F(SettingsTest, KeepsWhatIsNotGivenAndRenewsUpdatedAt) {
  const int64_t account = add_account("Checking");
  sql("UPDATE user_settings SET birth_year = 1980, default_account_id = " + std::to_string(account) +
      ", updated_at = '2000-01-01'");
  // Read from the row, so the test does not depend on the year the schema puts there.
  const std::string end_year = text("SELECT projection_end_year FROM user_settings");
  // An empty body parses to a change that keeps everything, yet the update still runs and
  // updated_at moves from 2000 to today.
  auto row = update_user_settings(conn, parse_settings_input(Json::parse("{}")), clock);
  ASSERT_TRUE(row.has_value()) << row.error().text();
  EXPECT_EQ(row->size(), 6u);
  EXPECT_EQ((*row)["birth_year"], 1980);
  EXPECT_EQ((*row)["default_account_id"], account);
  EXPECT_EQ(std::to_string((*row)["projection_end_year"].get<int64_t>()), end_year);
  EXPECT_EQ((*row)["updated_at"], utc_today());

  auto cleared =
      update_user_settings(conn, parse_settings_input(Json::parse(R"({"default_account_id": null})")), clock);
  ASSERT_TRUE(cleared.has_value()) << cleared.error().text();
  EXPECT_TRUE((*cleared)["default_account_id"].is_null());
  EXPECT_EQ((*cleared)["birth_year"], 1980);
}

TEST_F(SettingsTest, UnknownAccountIsRefusedByTheForeignKey) {
  const auto before = dump();
  // Parsing accepts 99 as a valid integer and the writer does not look the account up; the refusal
  // comes from the engine during the UPDATE, and the transaction is rolled back.
  auto row =
      update_user_settings(conn, parse_settings_input(Json::parse(R"({"default_account_id": 99})")), clock);
  ASSERT_FALSE(row.has_value());
  EXPECT_EQ(row.error().text(), "sqlite: FOREIGN KEY constraint failed");
  EXPECT_FALSE(conn.in_transaction());
  EXPECT_EQ(dump(), before);
}

TEST_F(SettingsTest, TheLowestRowIsUpdatedAndAMissingRowIsRefused) {
  // The schema already brings a row with id 1; this second one must stay as it is, its birth_year
  // NULL.
  sql("INSERT INTO user_settings (projection_end_year) VALUES (2050)");
  auto row = update_user_settings(conn, parse_settings_input(Json::parse(R"({"birth_year": 1975})")), clock);
  ASSERT_TRUE(row.has_value()) << row.error().text();
  EXPECT_EQ((*row)["id"], 1);
  EXPECT_EQ(rows("SELECT id, birth_year FROM user_settings ORDER BY id"),
            (std::vector<std::string>{"1|1975", "2|NULL"}));

  sql("DELETE FROM user_settings");
  const auto before = dump();
  // The empty change gives no end year, so the year check is skipped and the missing row is what
  // refuses it.
  auto none = update_user_settings(conn, SettingsUpdate{}, clock);
  ASSERT_FALSE(none.has_value());
  EXPECT_EQ(none.error().text(), "invalid: user settings not initialised");
  EXPECT_EQ(dump(), before);
}

}  // namespace
}  // namespace qm
