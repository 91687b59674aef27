/*
 * Tests writing, finding and reading income adjustments on a real schema, so defaults, unique
 * indexes and foreign keys take part. Saves go mostly through adjust, while put writes rows that
 * insert_income_adjustment would not make itself, such as 'ends', 'percent' or one-month ones.
 * Results are compared as text rows from changes, and refused calls by equal dumps before and
 * after.
 */
#include "db-writer/income/income_adjustments.h"

#include <gtest/gtest.h>

#include "core/json.h"
#include "db-writer/base/writer_test_fixture.h"

namespace qm {
namespace {

constexpr const char* kEndsRefusal =
    "invalid: this scenario ends the income that month; remove the end first";

// Adds two income streams and one sandbox to WriterTest. The helpers rely on 'Salary' getting id
// 1; the second stream has no changes, which gives the lookup test a stream with nothing to find.
class IncomeAdjustmentsTest : public testing::WriterTest {
 protected:
  void SetUp() override {
    WriterTest::SetUp();
    sql("INSERT INTO income_streams (scenario_id, label, amount, start_month) VALUES "
        "(1, 'Salary', 4000, '2026-01-01'), (1, 'Gig', 300, '2026-01-01')");
    sandbox = add_sandbox();
  }

  // Saves to stream 1; with the defaults the change is live and has no label.
  WriteResult<RecordObject> adjust(std::string_view month, double amount,
                                   std::optional<int64_t> sandbox_id = std::nullopt,
                                   std::optional<std::string> label = std::nullopt) {
    NewIncomeAdjustment a;
    a.income_stream_id = 1;
    a.effective_month = std::string(month);
    a.new_amount = amount;
    a.label = std::move(label);
    a.sandbox_session_id = sandbox_id;
    return insert_income_adjustment(conn, a);
  }

  // A change of stream 1 made with SQL: kind, month, value ("NULL" allowed), one_month and sandbox.
  void put(std::string_view kind, std::string_view month, std::string_view value, int one_month,
           std::optional<int64_t> sandbox_id) {
    sql("INSERT INTO amount_changes (item_type, item_id, effective_month, kind, value, one_month, "
        "sandbox_session_id) VALUES ('income', 1, '" +
        std::string(month) + "', '" + std::string(kind) + "', " + std::string(value) + ", " +
        std::to_string(one_month) + ", " + (sandbox_id ? std::to_string(*sandbox_id) : std::string("NULL")) +
        ")");
  }

  // quote() writes NULL as NULL and text in quotes, so an absent label cannot be mistaken for a
  // label. created_at is left out because its default follows the day of the run.
  std::vector<std::string> changes() {
    return rows(
        "SELECT id, effective_month, kind, quote(value), one_month, quote(label), source, "
        "quote(sandbox_session_id) FROM amount_changes ORDER BY id");
  }

  int64_t sandbox = 0;
};

// The day is dropped, 2026-09-20 becoming 2026-09-01, and the row shows the defaults the insert
// leaves to the table: one_month 0, source 'user' and today's created_at.
TEST_F(IncomeAdjustmentsTest, InsertsALiveSetChange) {
  auto record = adjust("2026-09-20", 4500, std::nullopt, "raise");
  ASSERT_TRUE(record.has_value()) << record.error().text();
  EXPECT_EQ(dump_json(*record), R"({"created_at":")" + utc_today() +
                                    R"(","effective_month":"2026-09-01","id":1,"income_stream_id":1,)"
                                    R"("label":"raise","new_amount":4500.0,"sandbox_session_id":null})");
  EXPECT_EQ(changes(), (std::vector<std::string>{"1|2026-09-01|set|4500.0|0|'raise'|user|NULL"}));
}

// The first row is made with SQL so that its source and created_at differ from the defaults. Were
// the row replaced instead of updated, 'migrated' and 2020-02-02 would be lost. The first save has
// no label and keeps 'raise'; the second gives 'bigger' and replaces it.
TEST_F(IncomeAdjustmentsTest, ASecondSaveForTheSlotUpdatesTheRowInPlace) {
  sql("INSERT INTO amount_changes (item_type, item_id, effective_month, kind, value, label, source, "
      "created_at) VALUES ('income', 1, '2026-09-01', 'set', 4500, 'raise', 'migrated', '2020-02-02')");
  auto kept_label = adjust("2026-09", 4600);
  ASSERT_TRUE(kept_label.has_value()) << kept_label.error().text();
  EXPECT_EQ((*kept_label)["id"], 1);
  EXPECT_EQ((*kept_label)["created_at"], "2020-02-02");
  EXPECT_EQ((*kept_label)["new_amount"], 4600.0);
  EXPECT_EQ((*kept_label)["label"], "raise");
  auto new_label = adjust("2026-09-30", 4700, std::nullopt, "bigger");
  ASSERT_TRUE(new_label.has_value()) << new_label.error().text();
  EXPECT_EQ(changes(), (std::vector<std::string>{"1|2026-09-01|set|4700.0|0|'bigger'|migrated|NULL"}));
}

// The same stream and month hold one row for the live plan and one for the sandbox. Saving to each
// a second time must leave two rows, with ids 1 and 2 and the new amounts.
TEST_F(IncomeAdjustmentsTest, LiveAndSandboxAreSeparateSlots) {
  ASSERT_TRUE(adjust("2026-09", 4500).has_value());
  auto in_sandbox = adjust("2026-09", 5000, sandbox);
  ASSERT_TRUE(in_sandbox.has_value()) << in_sandbox.error().text();
  EXPECT_EQ((*in_sandbox)["id"], 2);
  EXPECT_EQ((*in_sandbox)["sandbox_session_id"], sandbox);
  ASSERT_TRUE(adjust("2026-09", 4550).has_value());  // the live one again: updated, not a third row
  ASSERT_TRUE(adjust("2026-09", 5050, sandbox).has_value());
  EXPECT_EQ(changes(), (std::vector<std::string>{"1|2026-09-01|set|4550.0|0|NULL|user|NULL",
                                                 "2|2026-09-01|set|5050.0|0|NULL|user|1"}));
}

// Each case puts one 'ends' row at 2027-01-01 and then saves an adjustment. It is refused only
// where sandbox and normalised month both match, so 2027-01-31 meets the live end while 2027-02
// passes. An accepted save leaves two rows, the end and the new 'set'.
TEST_F(IncomeAdjustmentsTest, AnEndBlocksOnlyItsOwnSandboxAndMonth) {
  struct Case {
    const char* name;
    std::optional<int64_t> ends_in;  // the sandbox of the 'ends' row (none: live)
    int ends_once;
    std::optional<int64_t> adjust_in;
    const char* month;
    bool refused;
  } cases[] = {
      {"sandbox end, sandbox adjustment", 1, 0, 1, "2027-01", true},
      {"one-month end still blocks", 1, 1, 1, "2027-01", true},
      {"sandbox end, live adjustment", 1, 0, std::nullopt, "2027-01", false},
      {"sandbox end, next month", 1, 0, 1, "2027-02", false},
      {"live end, live adjustment", std::nullopt, 0, std::nullopt, "2027-01-31", true},
      {"live end, sandbox adjustment", std::nullopt, 0, 1, "2027-01", false},
  };
  // The cases write the sandbox id as a literal 1, so they mean something only if the fixture's
  // sandbox has that id.
  ASSERT_EQ(sandbox, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Rows of the case before would otherwise still fill the slot.
    sql("DELETE FROM amount_changes");
    put("ends", "2027-01-01", "NULL", c.ends_once, c.ends_in);
    const auto before = dump();
    auto answer = adjust(c.month, 10, c.adjust_in);
    if (c.refused) {
      ASSERT_FALSE(answer.has_value());
      EXPECT_EQ(answer.error().text(), kEndsRefusal);
      EXPECT_EQ(dump(), before);
    } else {
      ASSERT_TRUE(answer.has_value()) << answer.error().text();
      EXPECT_EQ(changes().size(), 2u);
    }
  }
}

// The lookup skips the row with one_month 1, so 4500 goes into a second row. Both may stand at one
// month because the unique index includes one_month.
TEST_F(IncomeAdjustmentsTest, AOneMonthSetIsLeftAlone) {
  put("set", "2026-09-01", "999", 1, std::nullopt);
  auto record = adjust("2026-09", 4500);
  ASSERT_TRUE(record.has_value()) << record.error().text();
  EXPECT_EQ((*record)["id"], 2);
  EXPECT_EQ(changes(), (std::vector<std::string>{"1|2026-09-01|set|999.0|1|NULL|user|NULL",
                                                 "2|2026-09-01|set|4500.0|0|NULL|user|NULL"}));
}

// Neither lookup sees a 'percent' or 'resume' row, so the save goes on to the insert and the
// unique index stops it. The messages name different columns, sandbox_session_id only for the
// sandbox row, because live and sandbox rows fall under separate indexes.
TEST_F(IncomeAdjustmentsTest, AnotherKindAtTheSlotFailsOnTheUniqueIndex) {
  struct Case {
    const char* kind;
    const char* value;
    std::optional<int64_t> in;
    const char* want;
  } cases[] = {
      {"percent", "3", std::nullopt,
       "sqlite: UNIQUE constraint failed: amount_changes.item_type, amount_changes.item_id, "
       "amount_changes.effective_month, amount_changes.one_month"},
      {"resume", "NULL", 1,
       "sqlite: UNIQUE constraint failed: amount_changes.item_type, amount_changes.item_id, "
       "amount_changes.effective_month, amount_changes.one_month, amount_changes.sandbox_session_id"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    sql("DELETE FROM amount_changes");
    put(c.kind, "2026-09-01", c.value, 0, c.in);
    const auto before = dump();
    auto refused = adjust("2026-09", 4500, c.in);
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().text(), c.want);
    EXPECT_EQ(dump(), before);
  }
}

// Three failures from three places: the parent check, the month check and the schema's foreign
// key.
TEST_F(IncomeAdjustmentsTest, AMissingStreamOrBadMonthWritesNothing) {
  const auto before = dump();
  NewIncomeAdjustment a;
  a.income_stream_id = 9;
  a.effective_month = "2026-09";
  auto missing = insert_income_adjustment(conn, a);
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error().text(), "invalid: income_stream 9 not found");
  // Stream 9 is still set, yet the month is what gets refused, which shows that it is checked
  // before the stream.
  a.effective_month = "abcd-ef";
  auto bad = insert_income_adjustment(conn, a);
  ASSERT_FALSE(bad.has_value());
  EXPECT_EQ(bad.error().text(), "invalid: bad month: abcd-ef");
  // The code does not look up the sandbox itself, so an unknown one comes back as an SQLite error
  // from the insert and not as an invalid input.
  auto unknown_sandbox = adjust("2026-09", 1, 42);
  ASSERT_FALSE(unknown_sandbox.has_value());
  EXPECT_EQ(unknown_sandbox.error().text(), "sqlite: FOREIGN KEY constraint failed");
  EXPECT_EQ(dump(), before);
}

// The rows get ids 1 to 3 in order: a bill's 'set', an income 'ends' without a value, and an
// income 'percent'.
TEST_F(IncomeAdjustmentsTest, OnlyIncomeChangesWithAValueReadBack) {
  const int64_t bill = add_bill();
  sql("INSERT INTO amount_changes (item_type, item_id, effective_month, kind, value) VALUES "
      "('bill', " +
      std::to_string(bill) + ", '2026-09-01', 'set', 50)");
  put("ends", "2026-10-01", "NULL", 0, std::nullopt);
  put("percent", "2026-11-01", "3.5", 0, std::nullopt);
  // Id 1 fails on item_type, 2 on its NULL value, and 9 does not exist; the answer is the same for
  // each.
  for (int64_t id : {1, 2, 9}) {
    auto missing = get_income_adjustment(conn, id);
    ASSERT_FALSE(missing.has_value()) << id;
    EXPECT_EQ(missing.error().text(), "invalid: income_adjustment " + std::to_string(id) + " not found");
  }
  // A 'percent' row reads back too, its 3.5 appearing under new_amount, since the read asks for a
  // number and not for a kind.
  auto percent = get_income_adjustment(conn, 3);
  ASSERT_TRUE(percent.has_value()) << percent.error().text();
  EXPECT_EQ((*percent)["new_amount"], 3.5);
  EXPECT_EQ(percent->size(), 7u);
}

// Row 2 has the higher id in the sandbox but is a one-month change, so the sandbox lookup answers
// 1. The live lookup passes over both sandbox rows and answers 3, and stream 2 gives an empty
// success.
TEST_F(IncomeAdjustmentsTest, FindsTheNewestSetOfTheSlot) {
  put("set", "2026-09-01", "1", 0, 1);
  put("set", "2026-09-01", "2", 1, 1);
  put("set", "2026-09-01", "3", 0, std::nullopt);
  auto in_sandbox = find_income_change_id(conn, 1, "2026-09-01", 1);
  ASSERT_TRUE(in_sandbox.has_value());
  EXPECT_EQ(*in_sandbox, std::optional<int64_t>(1));
  auto live = find_income_change_id(conn, 1, "2026-09-01", std::nullopt);
  ASSERT_TRUE(live.has_value());
  EXPECT_EQ(*live, std::optional<int64_t>(3));
  auto none = find_income_change_id(conn, 2, "2026-09-01", std::nullopt);
  ASSERT_TRUE(none.has_value());
  EXPECT_FALSE(none->has_value());
}

}  // namespace
}  // namespace qm
