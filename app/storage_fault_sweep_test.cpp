// Every point where storage can fail, tried in turn: the upgrade of each older shape, one ordinary write and
// the first-run creation run with the n-th write, truncate, sync, delete, copy or rename failing (once, or
// from then on as on a full disk), for n = 1, 2, ... until the work no longer meets a failure. After each
// failure the work must have said so, the file must open and pass its integrity check and hold either what it
// held before or the finished result, a backup must be the file as it was, and a retry without failures must
// finish.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/create_fresh_db.h"
#include "app/env.h"
#include "app/setup_db.h"
#include "core/date.h"
#include "core/format.h"
#include "db-writer/accounts/account_edits.h"
#include "db-writer/base/open_rw.h"
#include "tests/support/db_rows.h"
#include "tests/support/fresh_db.h"
#include "tests/support/legacy_db.h"
#include "tests/support/storage_faults.h"
#include "tests/support/temp_dir.h"

namespace qm {
namespace {

using testing::file_bytes;
using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

const FixedClock kSweepClock(make_date(2025, 6, 15));

// Far more than any of the sweeps below needs; a sweep that gets here never finishes.
constexpr int kMostPoints = 5000;

// A card, a bill that pays it, an ordinary bill with a scheduled amount and a sandbox: rows that the upgrade
// steps rewrite, in columns every older shape has.
constexpr std::string_view kLegacyRows =
    "INSERT INTO accounts (id, name, type, current_balance) VALUES (1, 'Checking', 'checking', 2000), "
    "(2, 'Visa', 'credit_card', 500);"
    "INSERT INTO bills (id, label, default_amount, start_month, pay_from_account_id) VALUES "
    "(1, 'Rent', 1200, '2025-01-01', 1);"
    "INSERT INTO bills (id, label, default_amount, start_month, pay_from_account_id, pay_to_account_id) "
    "VALUES "
    "(2, 'Visa payment', 50, '2025-01-01', 1, 2);"
    "INSERT INTO bill_amount_schedule (bill_id, effective_month, amount) VALUES (1, '2025-09-01', 1250);"
    "INSERT INTO sandbox_sessions (id, label) VALUES (1, 'What if')";

void write_bytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// Rows, user_version and the schema's text: what two files must share to count as the same.
Lines contents(const std::string& path) {
  auto conn = db::Connection::open(path, db::OpenMode::kReadWrite);
  if (!conn) return {"error: " + conn.error().message};
  Lines all = testing::database_snapshot(*conn);
  for (std::string& line :
       testing::query_rows(*conn, "SELECT type, name, sql FROM sqlite_master ORDER BY 1, 2"))
    all.push_back(std::move(line));
  return all;
}

Lines integrity(const std::string& path) {
  auto conn = db::Connection::open(path, db::OpenMode::kReadWrite);
  if (!conn) return {"error: " + conn.error().message};
  return testing::query_rows(*conn, "PRAGMA integrity_check");
}

// The file after ensure_schema: the columns and table an older file may lack, each added on its own.
Lines with_added_columns(const std::string& path) {
  testing::TempDir dir;
  const std::string copy = dir.file("copy.db");
  fs::copy_file(path, copy);
  auto conn = db::Connection::open(copy, db::OpenMode::kReadWrite);
  if (!conn || !ensure_schema(*conn).has_value()) return {"ensure_schema failed"};
  conn->close();
  return contents(copy);
}

// What one failed run left.
enum class Outcome { kUnchanged, kColumnsOnly, kFinished, kBroken };

// What the failure points of one sweep came to.
struct Outcomes {
  int points = 0;        // failure points tried
  int unchanged = 0;     // the file as it was
  int columns_only = 0;  // as it was, but for some of the columns ensure_schema adds, each on its own
  int finished = 0;      // the finished result, the failure reported

  void count(Outcome outcome) {
    ++points;
    if (outcome == Outcome::kUnchanged) ++unchanged;
    if (outcome == Outcome::kColumnsOnly) ++columns_only;
    if (outcome == Outcome::kFinished) ++finished;
  }

  std::string text() const {
    return format(
        "{} failure points, each reported: {} left the file as it was, {} as it was but for columns "
        "ensure_schema added, {} finished",
        points, unchanged, columns_only, finished);
  }
};

class StorageFaultSweep : public ::testing::Test {
 protected:
  // What the failed run left at `path`: the file as it was, the file as it was but for ensure_schema's
  // additions (when `columns_only` holds that state), or the finished result. Anything else is a test
  // failure.
  // Each state is looked into once: many failure points leave the same one.
  Outcome classify(bool succeeded, const std::string& path, const Lines& before, const Lines& finished,
                   const Lines& columns_only = {}) {
    EXPECT_EQ(integrity(path), Lines{"ok"});
    const Lines now = contents(path);
    if (succeeded) {
      ADD_FAILURE() << "the failure was answered as success";
      return Outcome::kBroken;
    }
    if (now == before) return Outcome::kUnchanged;
    if (now == finished) return Outcome::kFinished;
    if (columns_only_states_.contains(now)) return Outcome::kColumnsOnly;
    if (!columns_only.empty() && with_added_columns(path) == columns_only) {
      columns_only_states_.insert(now);
      return Outcome::kColumnsOnly;
    }
    ADD_FAILURE() << "the file is neither as it was nor finished";
    return Outcome::kBroken;
  }

  // Prints the figures for the record and checks that the sweep met at least one failure.
  static void report(const std::string& name, const Outcomes& outcomes) {
    std::cout << "[ sweep    ] " << name << ": " << outcomes.text() << '\n';
    EXPECT_GT(outcomes.points, 0) << name;
  }

  // Whether no retry has yet been seen to finish from the state of the file at `path`.
  bool first_retry_of(const std::string& path) { return retried_states_.insert(contents(path)).second; }

  testing::FaultCounter counter;
  testing::FaultyVfs vfs{counter};
  testing::FaultyFileSystem files{counter};

 private:
  std::set<Lines> columns_only_states_;
  std::set<Lines> retried_states_;
};

class UpgradeFaultSweep : public StorageFaultSweep, public ::testing::WithParamInterface<int> {
 protected:
  // The legacy shape with its rows, as bytes, made once.
  static std::string legacy_bytes(int version) {
    testing::TempDir dir;
    const std::string path = dir.file("legacy.db");
    if (auto made = testing::make_legacy_db(path, version); !made) {
      ADD_FAILURE() << made.error().text();
      return {};
    }
    auto conn = db::Connection::open(path, db::OpenMode::kReadWrite);
    if (!conn || !conn->execute_batch(kLegacyRows).has_value()) ADD_FAILURE() << "legacy rows";
    return file_bytes(path);
  }

  // The contents after a clean upgrade of `bytes`.
  static Lines upgraded(const std::string& bytes) {
    testing::TempDir dir;
    const std::string path = dir.file("quillmarsh.db");
    write_bytes(path, bytes);
    RealFileSystem real;
    if (auto conn = open_rw(path, kSweepClock, real); !conn)
      return {"clean upgrade failed: " + conn.error().text()};
    return contents(path);
  }

  void sweep(bool persistent) {
    const int version = GetParam();
    const std::string bytes = legacy_bytes(version);
    ASSERT_FALSE(bytes.empty());
    Lines before;
    Lines columns_only;
    {
      testing::TempDir dir;
      write_bytes(dir.file("quillmarsh.db"), bytes);
      before = contents(dir.file("quillmarsh.db"));
      columns_only = with_added_columns(dir.file("quillmarsh.db"));
    }
    const Lines finished = upgraded(bytes);
    ASSERT_NE(finished, before);

    Outcomes outcomes;
    for (int n = 1; n <= kMostPoints; ++n) {
      SCOPED_TRACE(format("v{} failure at {}{}", version, n, persistent ? " and after" : ""));
      testing::TempDir dir;
      const std::string path = dir.file("quillmarsh.db");
      write_bytes(path, bytes);
      counter.arm(n, persistent);
      const bool succeeded = open_rw(path, kSweepClock, files).has_value();  // the connection closes here
      counter.disarm();
      if (!counter.tripped()) {
        EXPECT_TRUE(succeeded);
        EXPECT_EQ(contents(path), finished);
        break;
      }
      const Outcome outcome = classify(succeeded, path, before, finished, columns_only);
      outcomes.count(outcome);
      if (fs::exists(backup_path(path))) {
        EXPECT_TRUE(file_bytes(backup_path(path)) == bytes) << "the backup is not the file as it was";
      }
      // A file as it was upgrades as the clean run did; any other state must upgrade too.
      if (outcome != Outcome::kUnchanged && first_retry_of(path)) {
        EXPECT_TRUE(open_rw(path, kSweepClock, files).has_value()) << "the retry";
        EXPECT_EQ(contents(path), finished);
      }
      if (::testing::Test::HasFailure()) break;  // one failing point tells enough
    }
    report(format("upgrade from v{}{}", version, persistent ? ", failing from n on" : ", failing once"),
           outcomes);
  }
};

TEST_P(UpgradeFaultSweep, OneFailure) {
  sweep(false);
}

TEST_P(UpgradeFaultSweep, FailuresFromThenOn) {
  sweep(true);
}

INSTANTIATE_TEST_SUITE_P(EveryOlderShape, UpgradeFaultSweep,
                         ::testing::Range(0, static_cast<int>(kSupportedSchemaVersion)),
                         [](const ::testing::TestParamInfo<int>& info) { return format("v{}", info.param); });

// A balance update on a file at the supported version: the balance and its history row, or neither.
class BalanceFaultSweep : public StorageFaultSweep, public ::testing::WithParamInterface<bool> {};

TEST_P(BalanceFaultSweep, UpdateBalance) {
  const bool persistent = GetParam();
  std::string bytes;
  {
    testing::FreshDb fresh;
    auto conn = fresh.open();
    ASSERT_TRUE(conn.has_value());
    ASSERT_TRUE(
        conn->execute_batch("INSERT INTO accounts (id, name, current_balance) VALUES (1, 'Checking', 10)")
            .has_value());
    conn->close();
    bytes = file_bytes(fresh.path());
  }
  Lines before;
  Lines finished;
  {
    testing::TempDir dir;
    const std::string path = dir.file("quillmarsh.db");
    write_bytes(path, bytes);
    before = contents(path);
    auto conn = open_rw(path, kSweepClock, files);
    ASSERT_TRUE(conn.has_value());
    ASSERT_TRUE(update_balance(*conn, kSweepClock, 1, 1234.5).has_value());
    conn->close();
    finished = contents(path);
  }
  Outcomes outcomes;
  for (int n = 1; n <= kMostPoints; ++n) {
    SCOPED_TRACE(format("failure at {}{}", n, persistent ? " and after" : ""));
    testing::TempDir dir;
    const std::string path = dir.file("quillmarsh.db");
    write_bytes(path, bytes);
    bool succeeded = false;
    {
      auto conn = open_rw(path, kSweepClock, files);
      ASSERT_TRUE(conn.has_value());
      counter.arm(n, persistent);
      succeeded = update_balance(*conn, kSweepClock, 1, 1234.5).has_value();
      conn->close();
      counter.disarm();
    }
    if (!counter.tripped()) {
      EXPECT_TRUE(succeeded);
      EXPECT_EQ(contents(path), finished);
      break;
    }
    outcomes.count(classify(succeeded, path, before, finished));
    if (::testing::Test::HasFailure()) break;
  }
  report(format("update_balance{}", persistent ? ", failing from n on" : ", failing once"), outcomes);
}

INSTANTIATE_TEST_SUITE_P(OnceAndFromThenOn, BalanceFaultSweep, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "FromThenOn" : "Once");
                         });

// Start-up on a path where nothing is: the file at the path is the finished new file or there is none, never
// a part of one, and the next start-up makes it.
class FirstRunFaultSweep : public StorageFaultSweep, public ::testing::WithParamInterface<bool> {
 protected:
  std::string start_up(const std::string& path) {
    MapEnv env;
    env.set("QUILLMARSH_DB", path);
    std::ostringstream err;
    setup_db(env, files, kSweepClock, err);
    return err.str();
  }
};

TEST_P(FirstRunFaultSweep, Setup) {
  const bool persistent = GetParam();
  Lines finished;
  {
    testing::TempDir dir;
    const std::string path = dir.file("quillmarsh.db");
    ASSERT_EQ(start_up(path), "");
    finished = contents(path);
  }
  Outcomes outcomes;
  int no_file = 0;
  for (int n = 1; n <= kMostPoints; ++n) {
    SCOPED_TRACE(format("failure at {}{}", n, persistent ? " and after" : ""));
    testing::TempDir dir;
    const std::string path = dir.file("quillmarsh.db");
    counter.arm(n, persistent);
    const std::string said = start_up(path);
    counter.disarm();
    if (!counter.tripped()) {
      EXPECT_EQ(said, "");
      EXPECT_EQ(contents(path), finished);
      break;
    }
    if (fs::exists(path)) {
      outcomes.count(classify(said.empty(), path, {}, finished));
    } else {
      ++outcomes.points;
      ++no_file;
      EXPECT_NE(said, "") << "a start-up that made no file must say so";
    }
    EXPECT_EQ(start_up(path), "") << "the retry";
    EXPECT_EQ(contents(path), finished);
    EXPECT_FALSE(fs::exists(creating_path(path)));
    if (::testing::Test::HasFailure()) break;
  }
  report(format("first-run setup{} ({} left no file)", persistent ? ", failing from n on" : ", failing once",
                no_file),
         outcomes);
}

INSTANTIATE_TEST_SUITE_P(OnceAndFromThenOn, FirstRunFaultSweep, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "FromThenOn" : "Once");
                         });

}  // namespace
}  // namespace qm
