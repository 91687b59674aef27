/*
 * Runs the bill and stream writers on the fixture's database and judges them by whole JSON
 * records, error texts and dumps of the data taken before and after a call. SetUp leaves session 1
 * behind, and the tests add further rows in plain SQL, so that a row can be live, in another
 * sandbox or unreadable. The session read-back is checked beside the other two and must answer and
 * fail in the same way.
 */
#include "db-writer/sandboxes/sandbox_items.h"

#include <gtest/gtest.h>

#include "db-writer/base/writer_test_fixture.h"
#include "db-writer/sandboxes/sandbox_sessions.h"

namespace qm {
namespace {

class SandboxItemsTest : public testing::WriterTest {
 protected:
  void SetUp() override {
    // The base goes first, since the insert needs the database it sets up. Both dates are given
    // because the session read-back is compared with them literally.
    WriterTest::SetUp();
    sql("INSERT INTO sandbox_sessions (id, label, created_at, updated_at) VALUES (1, 'A', '2026-01-02', "
        "'2026-01-03')");
  }

  // The values follow the member order of SandboxStreamFields: the two nullopts are end_month and
  // deposit_account_id, and 0.03 is the escalation rate.
  static SandboxStreamFields stream(std::string start = "2026-07-01") {
    return {"Side", 250.5, "weekly", std::move(start), std::nullopt, std::nullopt, 0.03};
  }
};

// Bill 7 is live and stream 8 belongs to sandbox 1, yet the id alone finds both. Amounts are read
// as reals, so the 3000 put in comes back as 3000.0, while is_archived stays the integer 0.
TEST_F(SandboxItemsTest, ReadBacksAreTypedByRoleAndAnswerAnySandbox) {
  sql("INSERT INTO accounts (id, name) VALUES (3, 'Checking');"
      "INSERT INTO bills (id, label, default_amount, start_month, category) VALUES (7, 'Rent', 12.345, "
      "'2026-01-01', 'home');"
      "INSERT INTO income_streams (id, scenario_id, label, amount, start_month, end_month, "
      "deposit_account_id, "
      "sandbox_session_id) VALUES (8, 1, 'Pay', 3000, '2026-01-01', '2030-01-01', 3, 1)");
  auto bill = get_sandbox_bill(conn, 7);
  ASSERT_TRUE(bill.has_value()) << bill.error().text();
  EXPECT_EQ(
      dump_json(*bill),
      R"({"category":"home","default_amount":12.345,"end_month":null,"frequency":"monthly","id":7,)"
      R"("label":"Rent","pay_from_account_id":null,"sandbox_session_id":null,"start_month":"2026-01-01"})");
  auto stream = get_sandbox_stream(conn, 8);
  ASSERT_TRUE(stream.has_value()) << stream.error().text();
  EXPECT_EQ(
      dump_json(*stream),
      R"({"amount":3000.0,"deposit_account_id":3,"end_month":"2030-01-01","escalation_rate":null,)"
      R"("frequency":"monthly","id":8,"label":"Pay","sandbox_session_id":1,"start_month":"2026-01-01"})");
  auto session = get_sandbox_session(conn, 1);
  ASSERT_TRUE(session.has_value()) << session.error().text();
  EXPECT_EQ(dump_json(*session), R"({"color":null,"created_at":"2026-01-02","id":1,"is_archived":0,)"
                                 R"("label":"A","notes":null,"updated_at":"2026-01-03"})");
}

TEST_F(SandboxItemsTest, AnyFailureOfAReadBackIsNotFound) {
  // A label stored as a blob cannot be read as text.
  sql("INSERT INTO bills (id, label, default_amount, start_month) VALUES (2, X'41', 1, '2026-01-01');"
      "INSERT INTO income_streams (id, scenario_id, label, amount, start_month) VALUES (2, 1, X'41', 1, "
      "'2026-01-01');"
      "INSERT INTO sandbox_sessions (id, label) VALUES (2, X'41')");
  // Id 2 has a row with an unreadable label, id 9 has no row. Both must give the same text, so a
  // caller cannot tell the two apart.
  for (int64_t id : {int64_t{2}, int64_t{9}}) {
    SCOPED_TRACE(id);
    const std::string n = std::to_string(id);
    EXPECT_EQ(get_sandbox_bill(conn, id).error().text(), "invalid: bill " + n + " not found");
    EXPECT_EQ(get_sandbox_stream(conn, id).error().text(), "invalid: income_stream " + n + " not found");
    EXPECT_EQ(get_sandbox_session(conn, id).error().text(), "invalid: sandbox_session " + n + " not found");
  }
}

// The setups pile up, as nothing is reset between cases. In the second, 3 wins over 4 by its lower
// id although 4 is listed first. With no flag left the stream falls back to 1, and a flag of 2
// does not count as a baseline. Once scenario 1 is gone, the fallback names no row and the foreign
// key refuses the stream.
TEST_F(SandboxItemsTest, AStreamTakesTheLowestBaselineElseScenarioOne) {
  struct Case {
    const char* setup;
    const char* want;  // scenario_id of the new stream, or the error
  } cases[] = {
      {"", "1"},
      {"UPDATE scenarios SET is_baseline = 0; INSERT INTO scenarios (id, name, is_baseline) VALUES (4, 'B', "
       "1), "
       "(3, 'C', 1)",
       "3"},
      {"UPDATE scenarios SET is_baseline = 0", "1"},
      {"UPDATE scenarios SET is_baseline = 2 WHERE id = 3", "1"},
      {"DELETE FROM scenarios WHERE id = 1", "sqlite: FOREIGN KEY constraint failed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setup);
    sql(c.setup);
    // Taken after the setup, so that a refused insert is compared with the state it met.
    const auto before = dump();
    auto written = insert_sandbox_stream(conn, 1, stream());
    if (!written) {
      EXPECT_EQ(written.error().text(), c.want);
      EXPECT_EQ(dump(), before);
      continue;
    }
    EXPECT_EQ(text("SELECT scenario_id FROM income_streams WHERE id = " + dump_json((*written)["id"])),
              c.want);
  }
}

// Bill 5 belongs to sandbox 2 and stream 6 to none, while both saves name sandbox 1. The calls
// succeed and answer the old labels, so success alone does not tell a caller that the fields were
// written.
TEST_F(SandboxItemsTest, ASaveOutsideTheSandboxChangesNothing) {
  sql("INSERT INTO sandbox_sessions (id, label) VALUES (2, 'B');"
      "INSERT INTO bills (id, label, default_amount, start_month, sandbox_session_id) VALUES (5, 'Boat', 40, "
      "'2026-01-01', 2);"
      "INSERT INTO income_streams (id, scenario_id, label, amount, start_month) VALUES (6, 1, 'Pay', 1, "
      "'2026-01-01')");
  const auto before = dump();
  auto bill = save_sandbox_bill(conn, 1, 5, {"X", 1.0, "annual", "2027-01", std::nullopt, std::nullopt, "c"});
  ASSERT_TRUE(bill.has_value()) << bill.error().text();
  EXPECT_EQ((*bill)["label"], "Boat");
  auto live = save_sandbox_stream(conn, 1, 6, stream());
  ASSERT_TRUE(live.has_value()) << live.error().text();
  EXPECT_EQ((*live)["label"], "Pay");
  EXPECT_EQ(dump(), before);
  // An id with no row at all does fail, with the read-back's error text.
  EXPECT_EQ(save_sandbox_stream(conn, 1, 99, stream()).error().text(), "invalid: income_stream 99 not found");
}

}  // namespace
}  // namespace qm
