/*
 * Checks the milestone reader against rows written with plain SQL, so that no milestone writer
 * takes part. The cases are a row with every nullable column left out, a row inside a sandbox, and
 * the ids that must be refused.
 */
#include "db-writer/one_time/milestones.h"

#include <gtest/gtest.h>

#include "core/json.h"
#include "db-writer/base/writer_test_fixture.h"

namespace qm {
namespace {

using MilestonesTest = testing::WriterTest;

TEST_F(MilestonesTest, ReadsTheEightKeysWithNulls) {
  sql("INSERT INTO milestones (label, planned_month, created_at) VALUES ('House', '2030-06-01', "
      "'2026-01-02')");
  // The first row inserted gets id 1, which these tests count on.
  auto record = get_milestone(conn, 1);
  ASSERT_TRUE(record.has_value()) << record.error().text();
  // The dump lists its keys alphabetically, not in the order of the field table.
  EXPECT_EQ(dump_json(*record),
            R"({"created_at":"2026-01-02","emoji":null,"id":1,"label":"House","notes":null,)"
            R"("planned_date":null,"planned_month":"2030-06-01","sandbox_session_id":null})");
}

TEST_F(MilestonesTest, ReadsASandboxMilestone) {
  const int64_t sandbox = add_sandbox();
  sql("INSERT INTO milestones (label, planned_month, planned_date, sandbox_session_id, emoji, notes) VALUES "
      "('Trip', '2027-02-01', '2027-02-14', " +
      std::to_string(sandbox) + ", 'x', 'n')");
  auto record = get_milestone(conn, 1);
  ASSERT_TRUE(record.has_value()) << record.error().text();
  EXPECT_EQ((*record)["sandbox_session_id"], sandbox);
  EXPECT_EQ((*record)["planned_date"], "2027-02-14");
}

TEST_F(MilestonesTest, MissingOrUnreadableIsNotFound) {
  // A label stored as a blob cannot be read as the record's text.
  sql("INSERT INTO milestones (label, planned_month) VALUES (X'4142', '2030-06-01')");
  // Id 1 exists but cannot be read, while 2 and -1 name no row; the refusal is worded alike for
  // all three.
  for (int64_t id : {int64_t{1}, int64_t{2}, int64_t{-1}}) {
    SCOPED_TRACE(id);
    auto record = get_milestone(conn, id);
    ASSERT_FALSE(record.has_value());
    EXPECT_EQ(record.error().text(), "invalid: milestone " + std::to_string(id) + " not found");
  }
}

}  // namespace
}  // namespace qm
