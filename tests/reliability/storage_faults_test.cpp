// The invoker on files it cannot write, on a disk that fills up, and on damaged files: clear refusals, no
// crash or hang, and the file never replaced, re-created or repaired.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/json.h"
#include "tests/reliability/batch_process.h"
#include "tests/reliability/db_checks.h"
#include "tests/support/legacy_db.h"
#include "tests/support/temp_dir.h"

namespace qm::testing {
namespace {

namespace fs = std::filesystem;

constexpr unsigned kNobody = 65534;

CliOutput cli(const std::string& db, std::vector<std::string> args, const ChildLimits& limits = {},
              const std::string& input = "") {
  return run_cli_output(QM_CLI_PATH, db, args, input, limits);
}

// Parsing without exceptions turns bad JSON into a discarded value, which is no object. Malformed
// output, a missing detail and a detail that is not text thus all give "", which callers read as
// no stated reason.
std::string detail_of(const CliOutput& run) {
  Json answer = Json::parse(run.out, nullptr, false);
  if (!answer.is_object() || !answer.contains("detail") || !answer["detail"].is_string()) return "";
  return answer["detail"].get<std::string>();
}

// The read-only test looks for this label in the list_bills answer, so the two must change
// together.
const std::string kNewBill = R"({"body":{"label":"Water","default_amount":30,"start_month":"2026-01-01"}})";

// A set-up file with an account and a bill, as root.
void make_db(const std::string& db) {
  // A failed ASSERT is recorded but returns from this helper only, which is why the helper must
  // return void.
  ASSERT_EQ(cli(db, {"setup"}).status, 0);
  ASSERT_EQ(cli(db, {"call", "create_account", R"({"body":{"name":"Checking","type":"checking"}})"}).status, 0);
  ASSERT_EQ(cli(db, {"call", "create_bill", kNewBill}).status, 0);
}

// As root, file modes bind only another user; otherwise the test's own user is already bound by them.
ChildLimits unprivileged() {
  // Only root can switch to another user, so in other runs uid keeps its default.
  ChildLimits limits;
  if (geteuid() == 0) limits.uid = kNobody;
  return limits;
}

// Uses uid as the group too. Without root it does nothing: the files already belong to the user
// who will run the child.
void give_to(const fs::path& path, unsigned uid) {
  if (geteuid() == 0) {
    ASSERT_EQ(chown(path.c_str(), uid, uid), 0);
  }
}

TEST(StorageFaults, AFileThatCannotBeWrittenIsReadAndRefusesWritesUnchanged) {
  struct Case {
    const char* name;
    mode_t file_mode;
    mode_t dir_mode;
  } cases[] = {{"read-only file", 0444, 0755}, {"read-only folder", 0644, 0555}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path folder = dir.path() / "data";
    fs::create_directory(folder);
    const std::string db = (folder / "quillmarsh.db").string();
    make_db(db);
    // Comes after make_db, which needs a writable folder. Once kNobody owns both paths, the owner
    // digits of the modes below decide what the child may do.
    give_to(folder, kNobody);
    give_to(db, kNobody);
    ASSERT_EQ(chmod(db.c_str(), c.file_mode), 0);
    ASSERT_EQ(chmod(folder.c_str(), c.dir_mode), 0);
    // The other user also needs search permission on the parent folder, or it could not reach the
    // database at all.
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    const std::string before = file_bytes(db);

    CliOutput setup = cli(db, {"setup"}, unprivileged());
    EXPECT_EQ(setup.status, 0) << setup.err;
    // Setup may warn about the unwritable file, but in one line at most.
    EXPECT_LE(std::count(setup.err.begin(), setup.err.end(), '\n'), 1) << setup.err;

    CliOutput list = cli(db, {"call", "list_bills"}, unprivileged());
    EXPECT_EQ(list.status, 0) << list.out << list.err;
    EXPECT_NE(list.out.find("\"Water\""), std::string::npos) << list.out;

    CliOutput write = cli(db, {"call", "create_bill", kNewBill}, unprivileged());
    EXPECT_EQ(write.status, 1) << write.out << write.err;
    const std::string detail = detail_of(write);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(detail.rfind("create_bill: sqlite: ", 0), 0u) << detail;
    if (c.file_mode == 0444) {
      EXPECT_EQ(detail, "create_bill: sqlite: attempt to write a readonly database");
    }
    EXPECT_EQ(file_bytes(db), before);
    EXPECT_FALSE(fs::exists(db + "-journal"));
    // Deleting the database needs write permission on its folder, so the mode is put back before
    // the temporary directory goes out of scope.
    chmod(folder.c_str(), 0755);
  }
}

TEST(StorageFaults, AFullDiskRefusesWritesClearlyAndLosesNothing) {
  TempDir dir;
  const std::string db = dir.file("quillmarsh.db");
  make_db(db);
  const long size = static_cast<long>(fs::file_size(db));
  ChildLimits full;
  // The file may grow by 48 KiB, or 49,152 bytes. The 200 notes of 2,000 bytes below add up to
  // 400,000, so the limit is hit partway: after some bills are stored, but long before the last.
  full.max_file_bytes = size + 48 * 1024;

  std::string input;
  for (int i = 0; i < 200; ++i) {
    input += R"({"cmd":"create_bill","args":{"body":{"label":"bill )" + std::to_string(i) +
             R"(","default_amount":5,"start_month":"2026-01-01","notes":")" + std::string(2000, 'x') + "\"}}}\n";
  }
  CliOutput run = cli(db, {"batch"}, full, input);
  // The batch as a whole succeeds even when single commands in it are refused; those refusals are
  // in the output lines.
  EXPECT_EQ(run.status, 0) << run.err;
  std::vector<std::string> acknowledged;
  std::string refusal;
  std::istringstream lines(run.out);
  int i = 0;
  for (std::string line; std::getline(lines, line); ++i) {
    Json answer = Json::parse(line, nullptr, false);
    if (answer.contains("ok")) {
      acknowledged.push_back("bill " + std::to_string(i));
    } else if (refusal.empty()) {
      refusal = answer["error"].value("detail", "");
    }
  }
  ASSERT_FALSE(refusal.empty()) << "the limit was never reached";
  // The failed write may surface as either error. The I/O one is matched by prefix, since more
  // text may follow it.
  EXPECT_TRUE(refusal == "create_bill: sqlite: database or disk is full" ||
              refusal.rfind("create_bill: sqlite: disk I/O error", 0) == 0)
      << refusal;
  EXPECT_FALSE(acknowledged.empty());

  EXPECT_EQ(integrity(db), "ok");
  // Labels are unique, so a count of 1 shows that an acknowledged bill was neither lost nor stored
  // twice. A failed query gives an empty optional, which also differs from 1.
  for (const std::string& label : acknowledged) {
    EXPECT_EQ(query_int(db, "SELECT count(*) FROM bills WHERE label = '" + label + "'"), 1) << label;
  }
  CliOutput list = cli(db, {"call", "list_bills"}, full);
  EXPECT_EQ(list.status, 0) << list.out;
  // Runs without the limit: once there is room again, the same file must take writes.
  CliOutput again = cli(db, {"call", "create_bill", kNewBill});
  EXPECT_EQ(again.status, 0) << again.out;
  EXPECT_EQ(integrity(db), "ok");
}

// The backup of an older file passes the file-size limit: the write fails instead of ending the process, the
// refusal names the reason, and neither a partial backup nor a changed file is left.
TEST(StorageFaults, AnOlderFileOnAFullDiskIsRefusedWithTheBackupTextAndKept) {
  LegacyDb legacy(5);
  const std::string before = file_bytes(legacy.path());
  const std::string backup = legacy.path() + ".pre-migration.bak";
  ChildLimits full;
  // Half the file's size, so a full copy cannot fit.
  full.max_file_bytes = static_cast<long>(before.size() / 2);
  const std::string refusal = "could not write the pre-migration backup to " + backup + " (File too large). ";
  CliOutput write = cli(legacy.path(), {"call", "create_bill", kNewBill}, full);
  EXPECT_EQ(write.status, 1) << write.out << write.err;
  EXPECT_NE(detail_of(write).find(refusal), std::string::npos) << write.out;
  EXPECT_FALSE(fs::exists(backup));
  // Setup meets the same failure but exits with 0 and reports it on standard error, while the
  // command above exits with 1 and puts it in its answer.
  CliOutput setup = cli(legacy.path(), {"setup"}, full);
  EXPECT_EQ(setup.status, 0);
  EXPECT_NE(setup.err.find(refusal), std::string::npos) << setup.err;
  EXPECT_FALSE(fs::exists(backup));
  EXPECT_EQ(file_bytes(legacy.path()), before);
  EXPECT_EQ(integrity(legacy.path()), "ok");
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// next process opens it. Any earlier content is dropped.
void write_bytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(StorageFaults, DamagedFilesGetClearAnswersAndAreNeverReplaced) {
  TempDir dir;
  const std::string good_path = dir.file("good.db");
  make_db(good_path);
  const std::string good = file_bytes(good_path);
  // Guarantees that the cuts below, at 4,096 and 5,596 bytes, really remove data.
  ASSERT_GT(good.size(), 8192u);
  // The fixed seed gives the same noise on every run, so a failure can be repeated.
  std::mt19937 rng(7);
  std::string noise(good.size(), '\0');
  for (char& b : noise) b = static_cast<char>(rng());
  // A SQLite file starts with a 100-byte header. Keeping it intact lets the file pass for a
  // database, so the damage is met only in the pages.
  std::string header_then_noise = good.substr(0, 100) + noise.substr(100);

  struct Damage {
    const char* name;
    std::string bytes;
  } damages[] = {
      {"empty", ""},
      {"first page only", good.substr(0, 4096)},
      {"cut mid-page", good.substr(0, 4096 + 1500)},
      {"random bytes", noise},
      {"valid header, random pages", header_then_noise},
  };
  const std::vector<std::vector<std::string>> calls = {
      {"setup"},
      {"call", "get_settings"},
      {"call", "list_bills"},
      {"call", "list_accounts"},
      {"call", "project", R"({"req":{}})"},
      {"call", "this_month", R"({"month":"2026-03-01"})"},
      {"call", "create_bill", kNewBill},
      {"call", "update_balance", R"({"accountId":1,"body":{"current_balance":5}})"},
      {"call", "delete_bill", R"({"billId":1})"},
  };
  for (const Damage& d : damages) {
    // d refers into the array, so the pointer difference is its index: the second damage goes to
    // damaged-1.db.
    const std::string db = dir.file(std::string("damaged-") + std::to_string(&d - damages) + ".db");
    for (const auto& call : calls) {
      SCOPED_TRACE(std::string(d.name) + ": " + call.back());
      // Written afresh for each call, so a call that succeeds in changing the file cannot affect
      // the next one.
      write_bytes(db, d.bytes);
      CliOutput run = cli(db, call);
      ASSERT_TRUE(run.status == 0 || run.status == 1) << "status " << run.status << "\n" << run.err;
      // Setup must leave the bytes alone whatever its status, and its output is not parsed as
      // JSON.
      if (call[0] == "setup") {
        EXPECT_EQ(file_bytes(db), d.bytes) << "setup changed a damaged file";
        continue;
      }
      Json answer = Json::parse(run.out, nullptr, false);
      ASSERT_FALSE(answer.is_discarded()) << run.out;
      // Only refusals are held to unchanged bytes, because a create_bill that succeeds has rightly
      // written to the file.
      if (run.status == 1) {
        EXPECT_FALSE(detail_of(run).empty()) << run.out;
        EXPECT_EQ(file_bytes(db), d.bytes) << "a refused command changed the file";
      }
      EXPECT_TRUE(fs::exists(db));
    }
  }
}

}  // namespace
}  // namespace qm::testing
