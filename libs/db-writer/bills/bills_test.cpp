/*
 * Checks insert_bill, get_bill and check_bill_frequency against a real SQLite database. Successful
 * inserts are compared with the full record, refusals by their exact text and by a dump that must
 * not change. Two tests make the write itself fail, once in the INSERT and once at COMMIT, to show
 * that no bill and no open transaction remain.
 */
#include "db-writer/bills/bills.h"

#include <gtest/gtest.h>

#include "core/json.h"

#include <functional>

#include "db-writer/base/writer_test_fixture.h"

namespace qm {
namespace {

using testing::WriterTest;

using BillsTest = WriterTest;

// A bill that passes all checks with every optional left absent, so a test changes just the field
// it is about.
NewBill plain_bill() {
  NewBill bill;
  bill.label = "Rent";
  bill.default_amount = 1200.0;
  bill.frequency = "monthly";
  bill.start_month = "2026-01";
  return bill;
}

// Gives every input field a value, with non-default flags such as is_active 0, so that a swapped
// or forgotten parameter shows up in the record.
TEST_F(BillsTest, InsertBillAnswersTheStoredRowWithItsTwentySixKeys) {
  const int64_t checking = add_account("Checking");
  const int64_t card = add_account("Card", "credit_card");
  NewBill bill;
  bill.label = "Car loan";
  bill.category = "Transport";
  bill.default_amount = 333.33;
  bill.frequency = "quarterly";
  // Blanks and the day must both disappear: the expected record holds 2031-07-01, while the loan
  // date further down keeps its 15th.
  bill.start_month = " 2031-07-15 ";
  bill.end_month = "2035-12";
  bill.is_seasonal = 1;
  bill.pay_from_account_id = checking;
  bill.pay_to_account_id = card;
  bill.is_active = 0;
  bill.sort_order = 4;
  bill.loan_is_amortized = 1;
  bill.loan_original_principal = 20000.0;
  bill.loan_annual_rate = 0.0675;
  bill.loan_term_months = 60;
  bill.loan_origination_date = "2031-07-15";
  bill.escalation_rate = 0.03;
  bill.is_envelope = 1;
  bill.notes = "note";

  auto record = insert_bill(conn, bill);
  ASSERT_TRUE(record.has_value()) << record.error().text();
  const std::string today = utc_today();
  const Json want = {
      {"id", 1},
      {"label", "Car loan"},
      {"category", "Transport"},
      {"default_amount", 333.33},
      {"frequency", "quarterly"},
      {"start_month", "2031-07-01"},
      {"end_month", "2035-12-01"},
      {"is_seasonal", 1},
      {"pay_from_account_id", checking},
      {"pay_to_account_id", card},
      {"is_active", 0},
      {"sort_order", 4},
      {"loan_is_amortized", 1},
      {"loan_original_principal", 20000.0},
      {"loan_annual_rate", 0.0675},
      {"loan_term_months", 60},
      {"loan_origination_date", "2031-07-15"},
      {"is_locked", 0},
      {"is_auto_generated", 0},
      {"auto_source_account_id", nullptr},
      {"is_user_edited", 0},
      {"escalation_rate", 0.03},
      {"is_envelope", 1},
      {"notes", "note"},
      {"created_at", today},
      {"updated_at", today},
  };
  // Comparing the printed text also tells an integer from a real, 1 from 1.0.
  EXPECT_EQ(dump_json(*record), dump_json(want));
  EXPECT_EQ(record->size(), 26u);
  EXPECT_FALSE(conn.in_transaction());
  // These columns are not part of the record, so they are read directly; the NULL sandbox id makes
  // the bill live.
  EXPECT_EQ(
      rows("SELECT sandbox_session_id, raise_month, parent_account_id, applied_from_sandbox_id FROM bills"),
      std::vector<std::string>{"NULL|NULL|NULL|NULL"});
}

// auto_source_account_id is in the list although NewBill has no such field: the insert never names
// it and it stays NULL.
TEST_F(BillsTest, AbsentOptionalsAreStoredAndAnsweredAsNull) {
  auto record = insert_bill(conn, plain_bill());
  ASSERT_TRUE(record.has_value()) << record.error().text();
  for (const char* key : {"category", "end_month", "pay_from_account_id", "pay_to_account_id",
                          "loan_original_principal", "loan_annual_rate", "loan_term_months",
                          "loan_origination_date", "escalation_rate", "notes", "auto_source_account_id"}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE((*record)[key].is_null());
  }
  EXPECT_EQ((*record)["start_month"], "2026-01-01");
}

// Each case that is wrong in several ways names the fault that must win, which pins the order:
// amount, frequency, start month, end month.
TEST_F(BillsTest, InsertBillChecksAmountFrequencyAndMonthsInThatOrder) {
  struct Case {
    const char* name;
    std::function<void(NewBill&)> change;
    const char* want;  // nullptr: accepted
  } cases[] = {
      {"negative amount beats every other fault",
       [](NewBill& b) {
         // Four faults at once; the answer must speak of the amount only.
         b.default_amount = -0.01;
         b.frequency = "weekly";
         b.start_month = "bad";
         b.end_month = "bad";
       },
       "invalid: amount must be non-negative"},
      {"zero amount", [](NewBill& b) { b.default_amount = 0.0; }, nullptr},
      {"negative zero amount", [](NewBill& b) { b.default_amount = -0.0; }, nullptr},
      {"capitalised frequency", [](NewBill& b) { b.frequency = "Monthly"; },
       "invalid: bill frequency must be one of [\"monthly\", \"bimonthly\", \"quarterly\", \"semiannual\", "
       "\"annual\"]"},
      {"frequency with a trailing blank", [](NewBill& b) { b.frequency = "monthly "; },
       "invalid: bill frequency must be one of [\"monthly\", \"bimonthly\", \"quarterly\", \"semiannual\", "
       "\"annual\"]"},
      {"bad frequency beats a bad start month",
       [](NewBill& b) {
         b.frequency = "weekly";
         b.start_month = "2026-1";
       },
       "invalid: bill frequency must be one of [\"monthly\", \"bimonthly\", \"quarterly\", \"semiannual\", "
       "\"annual\"]"},
      {"bad start month beats a bad end month",
       [](NewBill& b) {
         b.start_month = "2026-1";
         b.end_month = "x";
       },
       "invalid: bad month: 2026-1"},
      {"bad end month", [](NewBill& b) { b.end_month = " 26-01 "; }, "invalid: bad month: 26-01"},
      {"end before start", [](NewBill& b) { b.end_month = "2020-01"; }, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new bill for each case keeps one case's changes out of the next.
    NewBill bill = plain_bill();
    c.change(bill);
    // Inside a caller's transaction a writer that reached BEGIN would fail there: the checks come first.
    sql("BEGIN");
    const auto before = dump();
    auto checked = insert_bill(conn, bill);
    ASSERT_FALSE(checked.has_value());
    // Every case ends in an error. One without a wanted text has passed the checks if it got as
    // far as BEGIN, which SQLite refuses inside the transaction opened above.
    EXPECT_EQ(checked.error().text(),
              c.want != nullptr ? c.want : "sqlite: cannot start a transaction within a transaction");
    EXPECT_EQ(dump(), before);
    sql("ROLLBACK");
  }
}

// SQLite enforces foreign keys only where this is switched on, so the test also depends on conn
// having it enabled.
TEST_F(BillsTest, UnknownAccountIsRefusedByTheForeignKeyAndLeavesNoBill) {
  const auto before = dump();
  NewBill bill = plain_bill();
  bill.pay_from_account_id = 999;
  auto refused = insert_bill(conn, bill);
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().text(), "sqlite: FOREIGN KEY constraint failed");
  EXPECT_FALSE(conn.in_transaction());
  EXPECT_EQ(dump(), before);
}

// After a COMMIT that fails because the database is busy, SQLite keeps the transaction open, so
// the writer has to roll back itself.
TEST_F(BillsTest, FailedCommitReturnsItsErrorAndRollsBack) {
  const auto before = dump();
  // Another connection in the middle of a read keeps COMMIT from taking the exclusive lock.
  auto reader = db::Connection::open(path(), db::OpenMode::kReadWrite);
  ASSERT_TRUE(reader.has_value());
  auto reading = reader->prepare("SELECT id FROM scenarios");
  ASSERT_TRUE(reading.has_value());
  // The statement must have returned a row and not be finished: only then does the reader still
  // hold its shared lock.
  ASSERT_TRUE(reading->step().value_or(false));
  // Without a wait the COMMIT fails at once instead of retrying until a timeout.
  sql("PRAGMA busy_timeout = 0");

  auto refused = insert_bill(conn, plain_bill());
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().text(), "sqlite: database is locked");
  EXPECT_FALSE(conn.in_transaction());
  // Ends the read and releases its lock once the refusal has been checked.
  reading->reset();
  EXPECT_EQ(dump(), before);
}

TEST_F(BillsTest, GetBillReadsAnyBillAndRefusesWhatItCannotRead) {
  const int64_t sandbox = add_sandbox();
  // The amount is written as the integer 5 and must come back as the real 5.0.
  sql("INSERT INTO bills (label, default_amount, start_month, sandbox_session_id) VALUES ('What-if rent', 5, "
      "'2026-01-01', " +
      std::to_string(sandbox) + ")");
  auto sandboxed = get_bill(conn, 1);
  ASSERT_TRUE(sandboxed.has_value()) << sandboxed.error().text();
  EXPECT_EQ((*sandboxed)["label"], "What-if rent");
  EXPECT_EQ(dump_json((*sandboxed)["default_amount"]), "5.0");

  // 'x' cannot be converted to an integer, so SQLite keeps it as text and the typed read of bill 2
  // fails. It is refused with the same words as bill 77, which does not exist.
  sql("INSERT INTO bills (label, default_amount, start_month, sort_order) VALUES ('Odd', 1, '2026-01-01', "
      "'x')");
  struct Case {
    int64_t id;
    const char* want;
  } cases[] = {{2, "invalid: bill 2 not found"}, {77, "invalid: bill 77 not found"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    auto refused = get_bill(conn, c.id);
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().text(), c.want);
  }
}

// Case and blanks count: "MONTHLY" and " annual" are refused, and so is the empty string.
TEST(CheckBillFrequency, AcceptsTheFiveValuesByteForByte) {
  for (const char* ok : {"monthly", "bimonthly", "quarterly", "semiannual", "annual"}) {
    EXPECT_TRUE(check_bill_frequency(ok).has_value()) << ok;
  }
  for (const char* bad : {"", "MONTHLY", " annual", "weekly"}) {
    EXPECT_FALSE(check_bill_frequency(bad).has_value()) << bad;
  }
}

}  // namespace
}  // namespace qm
