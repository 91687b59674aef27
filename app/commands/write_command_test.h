// What the tests of the bill and account commands add to the command fixture: the check that a refused
// call leaves the file as it was, to the byte, the stored records, and short ways to make the rows a test
// starts from.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/commands/command_test_fixture.h"
#include "db-writer/accounts/accounts.h"
#include "db-writer/bills/bills.h"
#include "tests/support/legacy_db.h"

namespace qm::commands::testing {

class WriteCommandTest : public CommandTest {
 protected:
  // The call fails with exactly this detail, and neither the rows nor the file's bytes change.
  void expect_refused(std::string_view name, std::string_view args, std::string_view detail) {
    SCOPED_TRACE(std::string(name) + " " + std::string(args));
    const std::vector<std::string> rows_before = dump();
    const std::string bytes_before = qm::testing::file_bytes(path());
    ASSERT_FALSE(bytes_before.empty());
    EXPECT_EQ(error(name, args), detail);
    EXPECT_EQ(dump(), rows_before);
    EXPECT_TRUE(qm::testing::file_bytes(path()) == bytes_before) << "the file's bytes changed";
  }

  // `{"body": body}` and `{"<key>": id, "body": body}`, the usual argument objects.
  static std::string body_args(std::string_view body) {
    return std::string(R"({"body": )") + std::string(body) + "}";
  }
  static std::string id_body_args(std::string_view key, int64_t id, std::string_view body) {
    return "{\"" + std::string(key) + "\": " + std::to_string(id) + ", \"body\": " + std::string(body) + "}";
  }
  static std::string id_args(std::string_view key, int64_t id) {
    return "{\"" + std::string(key) + "\": " + std::to_string(id) + "}";
  }

  // A new account or bill through its create command; its id.
  int64_t make_account(std::string_view body) { return id_of(ok("create_account", body_args(body))); }
  int64_t make_bill(std::string_view body) { return id_of(ok("create_bill", body_args(body))); }

  // The bill's and the account's records as their writers read them back: what a command that answers the
  // record sends, whatever keys the record has.
  Json stored_bill(const Json& answer) { return stored_record(answer, &get_bill); }
  Json stored_account(const Json& answer) { return stored_record(answer, &get_account); }

  // The only row of a query that must yield one.
  std::string row(std::string_view query) {
    std::vector<std::string> all = rows(query);
    EXPECT_EQ(all.size(), 1u) << query;
    return all.empty() ? std::string() : all.front();
  }

 private:
  static int64_t id_of(const Json& record) {
    return record.is_object() ? record.value("id", int64_t{-1}) : -1;
  }

  // The record of the row whose id the answer carries.
  Json stored_record(const Json& answer, WriteResult<RecordObject> (*read)(db::Connection&, int64_t)) {
    auto conn = db_.open(db::OpenMode::kReadOnly);
    if (!conn) return "error: " + conn.error().message;
    auto record = read(*conn, id_of(answer));
    return record ? *record : Json("error: " + record.error().text());
  }
};

}  // namespace qm::commands::testing
