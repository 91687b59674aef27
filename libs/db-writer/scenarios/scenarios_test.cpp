/*
 * Checks the two read-back functions against the fixture's database: a seeded scenario, a switch
 * with NULL columns, and ids that give an error.
 */
#include "db-writer/scenarios/scenarios.h"

#include <gtest/gtest.h>

#include "core/json.h"
#include "db-writer/base/writer_test_fixture.h"

namespace qm {
namespace {

using ScenariosTest = testing::WriterTest;

TEST_F(ScenariosTest, ReadsTheSeededBaseline) {
  auto record = get_scenario(conn, 1);
  ASSERT_TRUE(record.has_value()) << record.error().text();
  EXPECT_EQ(record->size(), 6u);
  EXPECT_EQ((*record)["name"], "Current");
  EXPECT_EQ((*record)["is_baseline"], 1);
  // The seeded description is not pinned down: NULL and text both pass.
  EXPECT_TRUE((*record)["description"].is_null() || (*record)["description"].is_string());
}

// The inserted scenario gets id 2 after the seeded 1, which is what to_scenario_id refers to.
// Giving created_at explicitly keeps the compared JSON independent of the day of the run.
TEST_F(ScenariosTest, ReadsASwitchWithAWildcardSource) {
  sql("INSERT INTO scenarios (name) VALUES ('Raise')");
  sql("INSERT INTO scenario_switches (from_scenario_id, to_scenario_id, switch_month, created_at) VALUES "
      "(NULL, 2, '2027-01-01', '2026-05-05')");
  auto record = get_scenario_switch(conn, 1);
  ASSERT_TRUE(record.has_value()) << record.error().text();
  EXPECT_EQ(dump_json(*record),
            R"({"created_at":"2026-05-05","from_scenario_id":null,"id":1,"notes":null,)"
            R"("sandbox_session_id":null,"switch_month":"2027-01-01","to_scenario_id":2})");
}

// SQLite keeps 'yes' as text because it cannot be converted to a number, so the row exists but
// fails to read, with the same message as an id that has no row.
TEST_F(ScenariosTest, MissingOrUnreadableIsNotFound) {
  sql("INSERT INTO scenarios (name, is_baseline) VALUES ('Odd', 'yes')");  // is_baseline must read as integer
  auto odd = get_scenario(conn, 2);
  ASSERT_FALSE(odd.has_value());
  EXPECT_EQ(odd.error().text(), "invalid: scenario 2 not found");
  auto none = get_scenario(conn, 77);
  ASSERT_FALSE(none.has_value());
  EXPECT_EQ(none.error().text(), "invalid: scenario 77 not found");
  auto no_switch = get_scenario_switch(conn, 3);
  ASSERT_FALSE(no_switch.has_value());
  EXPECT_EQ(no_switch.error().text(), "invalid: scenario_switch 3 not found");
}

}  // namespace
}  // namespace qm
