/*
 * Checks the setting and removing of stops by the rows they leave in amount_changes. A test seeds
 * that table through reset_changes, calls the writer, and compares what is left, so rows that must
 * survive are checked along with the new stop. Sessions 1 and 2 exist throughout, which lets a
 * stop in one be told from a stop in the other. No bill or stream is inserted, since the writers
 * do not look the item up.
 */
#include "db-writer/sandboxes/sandbox_stops.h"

#include <gtest/gtest.h>

#include "db-writer/base/writer_test_fixture.h"

namespace qm {
namespace {

class SandboxStopsTest : public testing::WriterTest {
 protected:
  void SetUp() override {
    WriterTest::SetUp();
    sql("INSERT INTO sandbox_sessions (id, label) VALUES (1, 'A'), (2, 'B')");
  }

  // Starts again from exactly these amount changes, ids from 1.
  void reset_changes(std::string_view rows) {
    // Clearing the table's row in sqlite_sequence makes AUTOINCREMENT count from 1 again. Without
    // it the ids would run on from the case before and the expected rows would not match.
    sql("DELETE FROM amount_changes; DELETE FROM sqlite_sequence WHERE name = 'amount_changes'");
    // An INSERT with nothing after VALUES is a syntax error, so a case without rows stops at the
    // empty table.
    if (!rows.empty()) {
      sql("INSERT INTO amount_changes (item_type, item_id, effective_month, kind, value, one_month, source, "
          "label, sandbox_session_id, created_at) VALUES " +
          std::string(rows));
    }
  }

  // Gives one string per row with its columns joined by '|', and '-' for a NULL value, label or
  // sandbox. A creation date of the current day becomes 'today', so the expected rows do not
  // depend on when the test runs, while a date kept from a seeded row still shows.
  std::vector<std::string> changes() {
    return rows(
        "SELECT id, item_type, item_id, effective_month, kind, coalesce(value, '-'), one_month, source, "
        "coalesce(label, '-'), coalesce(sandbox_session_id, '-'), CASE WHEN created_at = date('now') THEN "
        "'today' ELSE created_at END FROM amount_changes ORDER BY id");
  }
};

// The stop is written in two steps, and the ids tell which one acted. An earlier stop is deleted
// first, so its id 1 is gone and the new row gets 2. A lasting change of 2031-06 meets the insert
// as a conflict and is rewritten in place, keeping its id, source and date. In the percent case
// both happen: row 1 is deleted and row 2 becomes the stop, still dated 2021-01-01. A one-month
// change does not conflict, because one_month is part of the index, so it stays beside the stop.
TEST_F(SandboxStopsTest, ANewStopReplacesTheItemsEarlierOneAndTakesOverALastingChange) {
  using Rows = std::vector<std::string>;
  struct Case {
    const char* name;
    const char* before;  // rows of amount_changes
    bool bill;           // a bill stop, else a cutoff; always of item 5 in sandbox 1, 2031-06
    Rows want;
  } cases[] = {
      {"first stop", "", false, {"1|income|5|2031-06-01|ends|-|0|user|Rudider: income ends|1|today"}},
      {"an earlier stop at another month goes",
       "('income', 5, '2030-01-01', 'ends', NULL, 0, 'user', 'Rudider: income ends', 1, '2025-01-01')",
       false,
       {"2|income|5|2031-06-01|ends|-|0|user|Rudider: income ends|1|today"}},
      {"a lasting set of the month becomes the stop, keeping id, source and date",
       "('bill', 5, '2031-06-01', 'set', 900, 0, 'prune', 'Prune: x', 1, '2020-02-02')",
       true,
       {"1|bill|5|2031-06-01|ends|-|0|prune|Rudider: expense ends|1|2020-02-02"}},
      {"a lasting percent is taken over too, and the earlier stop goes",
       "('income', 5, '2030-01-01', 'ends', NULL, 0, 'user', 'old', 1, '2025-01-01'),"
       "('income', 5, '2031-06-01', 'percent', 3, 0, 'user', NULL, 1, '2021-01-01')",
       false,
       {"2|income|5|2031-06-01|ends|-|0|user|Rudider: income ends|1|2021-01-01"}},
      {"a lasting resume is taken over",
       "('bill', 5, '2031-06-01', 'resume', NULL, 0, 'statement', NULL, 1, '2021-01-01')",
       true,
       {"1|bill|5|2031-06-01|ends|-|0|statement|Rudider: expense ends|1|2021-01-01"}},
      {"a one-month change of the month stays",
       "('income', 5, '2031-06-01', 'set', 10, 1, 'user', NULL, 1, '2021-01-01')",
       false,
       {"1|income|5|2031-06-01|set|10.0|1|user|-|1|2021-01-01",
        "2|income|5|2031-06-01|ends|-|0|user|Rudider: income ends|1|today"}},
      {"live changes and other sandboxes' stops stay",
       "('bill', 5, '2031-06-01', 'set', 10, 0, 'user', NULL, NULL, '2021-01-01'),"
       "('bill', 5, '2030-01-01', 'ends', NULL, 0, 'user', 'Rudider: expense ends', 2, '2021-01-01')",
       true,
       {"1|bill|5|2031-06-01|set|10.0|0|user|-|-|2021-01-01",
        "2|bill|5|2030-01-01|ends|-|0|user|Rudider: expense ends|2|2021-01-01",
        "3|bill|5|2031-06-01|ends|-|0|user|Rudider: expense ends|1|today"}},
      {"a bill stop of the same number is not a cutoff's",
       "('bill', 5, '2030-01-01', 'ends', NULL, 0, 'user', 'Rudider: expense ends', 1, '2021-01-01'),"
       "('bill', 5, '2031-06-01', 'set', 7, 0, 'user', NULL, 1, '2021-01-01')",
       false,
       {"1|bill|5|2030-01-01|ends|-|0|user|Rudider: expense ends|1|2021-01-01",
        "2|bill|5|2031-06-01|set|7.0|0|user|-|1|2021-01-01",
        "3|income|5|2031-06-01|ends|-|0|user|Rudider: income ends|1|today"}},
      {"another item's stop stays",
       "('income', 6, '2030-01-01', 'ends', NULL, 0, 'user', 'Rudider: income ends', 1, '2021-01-01')",
       false,
       {"1|income|6|2030-01-01|ends|-|0|user|Rudider: income ends|1|2021-01-01",
        "2|income|5|2031-06-01|ends|-|0|user|Rudider: income ends|1|today"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    reset_changes(c.before);
    // Both kinds use item number 5, so only item_type keeps a bill's rows apart from a stream's.
    auto answer = c.bill ? set_sandbox_bill_stop(conn, 1, "2031-06-01", 5)
                         : set_sandbox_cutoff(conn, 1, "2031-06-01", 5);
    ASSERT_TRUE(answer.has_value()) << answer.error().text();
    EXPECT_EQ(changes(), c.want);
  }
}

// The short form 2030-01 is answered as 2030-01-01, the form that is stored, and a month already
// in that form comes back unchanged. The two calls use different sandboxes and items to show that
// the answer repeats the ids it was given.
TEST_F(SandboxStopsTest, AnswersEchoTheStoredMonth) {
  auto cutoff = set_sandbox_cutoff(conn, 2, "2030-01", 9);
  ASSERT_TRUE(cutoff.has_value()) << cutoff.error().text();
  EXPECT_EQ(dump_json(*cutoff),
            R"({"cutoff_month":"2030-01-01","income_stream_id":9,"sandbox_session_id":2})");
  auto stop = set_sandbox_bill_stop(conn, 1, "2030-02-01", 4);
  ASSERT_TRUE(stop.has_value()) << stop.error().text();
  EXPECT_EQ(dump_json(*stop), R"({"bill_id":4,"sandbox_session_id":1,"stop_month":"2030-02-01"})");
}

// The last case has both a missing sandbox and a bad month, and the month is what gets reported:
// it is normalised before the transaction opens and the sandbox is looked up. The month 2030-1
// fails for want of its second digit.
TEST_F(SandboxStopsTest, RefusalsWriteNothing) {
  struct Case {
    int64_t sandbox;
    const char* month;
    const char* want;
  } cases[] = {
      {3, "2030-01-01", "invalid: sandbox_session 3 not found"},
      {1, "2030-1", "invalid: bad month: 2030-1"},
      {3, "2030", "invalid: bad month: 2030"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.month);
    const auto before = dump();
    // Cutoff and bill stop go through the same steps, so they must refuse with the same text. One
    // dump after the loop covers both.
    for (bool bill : {false, true}) {
      auto answer = bill ? set_sandbox_bill_stop(conn, c.sandbox, c.month, 1)
                         : set_sandbox_cutoff(conn, c.sandbox, c.month, 1);
      ASSERT_FALSE(answer.has_value());
      EXPECT_EQ(answer.error().text(), c.want);
    }
    EXPECT_EQ(dump(), before);
  }
}

// The four rows get ids 1 to 4, and each of the last three differs from the first in one thing
// that must protect it from the cutoff's delete: row 2 is in sandbox 2, row 3 is a set and not an
// end, row 4 is a bill's.
TEST_F(SandboxStopsTest, DeletesTakeTheStoppedItemAndOnlyItsStopInThatSandbox) {
  reset_changes(
      "('income', 5, '2030-01-01', 'ends', NULL, 0, 'user', NULL, 1, '2021-01-01'),"
      "('income', 5, '2030-01-01', 'ends', NULL, 0, 'user', NULL, 2, '2021-01-01'),"
      "('income', 5, '2029-01-01', 'set', 5, 0, 'user', NULL, 1, '2021-01-01'),"
      "('bill', 5, '2030-01-01', 'ends', NULL, 0, 'user', NULL, 1, '2021-01-01')");
  ASSERT_TRUE(delete_sandbox_cutoff(conn, 1, 5).has_value());
  EXPECT_EQ(rows("SELECT id FROM amount_changes ORDER BY id"), (std::vector<std::string>{"2", "3", "4"}));
  ASSERT_TRUE(delete_sandbox_bill_stop(conn, 2, 5).has_value());  // none there
  // Row 4 is the only bill stop and sits in sandbox 1, so the call for sandbox 2 succeeded without
  // removing anything and this one takes it.
  ASSERT_TRUE(delete_sandbox_bill_stop(conn, 1, 5).has_value());
  EXPECT_EQ(rows("SELECT id FROM amount_changes ORDER BY id"), (std::vector<std::string>{"2", "3"}));
}

}  // namespace
}  // namespace qm
