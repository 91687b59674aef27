// Two batch processes write one file at once with writes that read before they write, while a third reads:
// every acknowledged write lands exactly once and no answer is a busy refusal.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "core/json.h"
#include "tests/reliability/batch_process.h"
#include "tests/reliability/db_checks.h"
#include "tests/support/temp_dir.h"

namespace qm::testing {
namespace {

constexpr int kWritesPerWriter = 200;

// With exceptions turned off, a malformed line gives a discarded value, which is no object and so
// counts as a failure in ok_value.
Json parse(const std::string& line) { return Json::parse(line, nullptr, false); }

// The answer's value when it is {"ok": value}; records the line as a failure otherwise.
std::optional<Json> ok_value(const std::optional<std::string>& line, std::vector<std::string>& failures) {
  if (!line) {
    failures.push_back("no answer");
    return std::nullopt;
  }
  Json answer = parse(*line);
  if (answer.is_object() && answer.contains("ok")) return answer["ok"];
  failures.push_back(*line);
  return std::nullopt;
}

// One thread fills each log and the test reads it only after joining that thread, so it needs no
// lock. Only acknowledged writes are counted, which makes the log the exact row count to expect.
struct WriterLog {
  std::vector<std::string> failures;
  std::vector<std::string> spending_labels;
  int64_t schedules = 0;
  int64_t completions = 0;
};

// Writer w: spending entries and schedule entries on its own bill, renames of the shared bill, completions.
void run_writer(const std::string& db, int w, int64_t own_bill, int64_t shared_bill, WriterLog& log) {
  BatchProcess cli(QM_CLI_PATH, db);
  for (int i = 0; i < kWritesPerWriter; ++i) {
    std::string label = "w";
    label += std::to_string(w);
    label += "-";
    label += std::to_string(i);
    std::string line;
    // The 200 rounds split into 100 spending entries, 50 schedule entries and 50 rounds that send
    // both a rename and a completion.
    switch (i % 4) {
      case 0:
      case 1:
        line = R"({"cmd":"create_spending","args":{"billId":)" + std::to_string(own_bill) +
               R"(,"body":{"month":"2026-03-01","amount":1.5,"label":")" + label + R"("}}})";
        if (ok_value(cli.call(line), log.failures)) log.spending_labels.push_back(label);
        break;
      case 2: {
        // A new month for each schedule entry, so that none falls on another's month: i = 2 gives
        // 2027-01, i = 50 gives i / 4 = 12 and so 2028-01, and the last, i = 198, gives 2031-02.
        int month = 1 + (i / 4) % 12;
        int year = 2027 + (i / 4) / 12;
        char text[32];
        std::snprintf(text, sizeof text, "%04d-%02d-01", year, month);
        line = R"({"cmd":"create_bill_schedule","args":{"body":{"bill_id":)" + std::to_string(own_bill) +
               R"(,"effective_month":")" + text + R"(","amount":)" + std::to_string(10 + i) + "}}}";
        if (ok_value(cli.call(line), log.failures)) ++log.schedules;
        break;
      }
      default:
        line = R"({"cmd":"update_bill","args":{"billId":)" + std::to_string(shared_bill) +
               R"(,"body":{"label":")" + label + R"("}}})";
        (void)ok_value(cli.call(line), log.failures);
        char month[32];
        // Completions get distinct months too: writer 0 covers 2030-01 to 2034-02 and writer 1
        // covers 2050-01 to 2054-02.
        std::snprintf(month, sizeof month, "%04d-%02d-01", 2030 + w * 20 + (i / 4) / 12, (i / 4) % 12 + 1);
        line = R"({"cmd":"mark_complete","args":{"eventType":"bill","eventId":)" + std::to_string(own_bill) +
               R"(,"month":")" + month + R"("}})";
        if (ok_value(cli.call(line), log.failures)) ++log.completions;
        break;
    }
  }
  // A clean exit also shows that the process outlived all its writes.
  EXPECT_EQ(cli.finish(), 0);
}

TEST(ConcurrentWriters, EveryAcknowledgedWriteLandsOnceAndNoneIsRefusedAsBusy) {
  TempDir dir;
  const std::string db = dir.file("quillmarsh.db");
  ASSERT_EQ(run_cli(QM_CLI_PATH, db, "setup"), 0);
  {
    BatchProcess cli(QM_CLI_PATH, db);
    std::vector<std::string> failures;
    // The bills are made one after another in a fresh file, and the rest of the test counts on
    // their ids being 1, 2 and 3: one for each writer, then the shared one.
    for (const char* label : {"Groceries A", "Groceries B", "Shared"}) {
      auto bill = ok_value(cli.call(std::string(R"({"cmd":"create_bill","args":{"body":{"label":")") + label +
                                    R"(","default_amount":100,"start_month":"2026-01-01","is_envelope":1}}})"),
                           failures);
      ASSERT_TRUE(bill.has_value()) << failures.back();
    }
    // The setup process has ended before the writers start, so it takes no part in the contention.
    EXPECT_EQ(cli.finish(), 0);
  }

  WriterLog logs[2];
  std::vector<std::string> reader_failures;
  std::atomic<bool> writing{true};
  // std::thread copies its arguments, so the logs go in by std::ref for the writers to fill the
  // test's own.
  std::thread writers[2] = {std::thread(run_writer, db, 0, 1, 3, std::ref(logs[0])),
                            std::thread(run_writer, db, 1, 2, 3, std::ref(logs[1]))};
  std::thread reader([&] {
    BatchProcess cli(QM_CLI_PATH, db);
    const char* reads[] = {R"({"cmd":"project","args":{"req":{}}})", R"({"cmd":"list_bills","args":{}})",
                           R"({"cmd":"get_all_bill_schedules","args":{}})",
                           R"({"cmd":"list_spending","args":{"billId":1,"month":"2026-03-01"}})"};
    // Reads last as long as the writing does, and at least eight are made, so each of the four
    // commands runs twice even if the writers finish first.
    for (int i = 0; writing.load() || i < 8; ++i) (void)ok_value(cli.call(reads[i % 4]), reader_failures);
    EXPECT_EQ(cli.finish(), 0);
  });
  for (auto& w : writers) w.join();
  // Cleared only after both writers are joined; the reader loops until then, so joining it earlier
  // would never return.
  writing = false;
  reader.join();

  for (int w = 0; w < 2; ++w) {
    SCOPED_TRACE("writer " + std::to_string(w));
    // The message, with its failures[0], is evaluated only when the check fails, and then the list
    // has an entry.
    EXPECT_TRUE(logs[w].failures.empty()) << logs[w].failures.size() << " refused, first: " << logs[w].failures[0];
    for (const std::string& label : logs[w].spending_labels) {
      // Labels carry the writer and the round, as in "w1-40", so a count of 0 means a lost write
      // and 2 a repeated one.
      EXPECT_EQ(query_int(db, "SELECT count(*) FROM spending_entries WHERE label = '" + label + "'"), 1) << label;
    }
    // The total per bill also catches a row that landed although its answer was a failure, which
    // the check by label cannot see.
    EXPECT_EQ(query_int(db, "SELECT count(*) FROM spending_entries WHERE bill_id = " + std::to_string(w + 1)),
              static_cast<int64_t>(logs[w].spending_labels.size()));
    EXPECT_EQ(query_int(db, "SELECT count(*) FROM amount_changes WHERE item_type = 'bill' AND item_id = " +
                                std::to_string(w + 1)),
              logs[w].schedules);
    EXPECT_EQ(query_int(db, "SELECT count(*) FROM event_completions WHERE event_id = " + std::to_string(w + 1)),
              logs[w].completions);
  }
  // The reader's answers are held to the same rule: a read refused while the writers are busy
  // fails the test.
  EXPECT_TRUE(reader_failures.empty()) << reader_failures.size() << " refused, first: " << reader_failures[0];
  EXPECT_EQ(integrity(db), "ok");
  EXPECT_EQ(foreign_key_violations(db), 0);
}

}  // namespace
}  // namespace qm::testing
