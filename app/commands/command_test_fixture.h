// The command tests' fixture: a fresh database file per test that QUILLMARSH_DB names, a fixed clock, and
// calls through dispatch_command as the page makes them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/commands/dispatch.h"
#include "app/env.h"
#include "core/clock.h"
#include "core/date.h"
#include "core/json.h"
#include "tests/support/db_rows.h"
#include "tests/support/fresh_db.h"

namespace qm::commands::testing {

class CommandTest : public ::testing::Test {
 protected:
  CommandTest() { env.set("QUILLMARSH_DB", db_.path()); }

  // One call with its arguments as JSON text.
  Reply call(std::string_view name, std::string_view args = "{}") {
    return dispatch_command(context, name, Json::parse(args));
  }

  // The answer of a call that must succeed.
  Json ok(std::string_view name, std::string_view args = "{}") {
    Reply reply = call(name, args);
    EXPECT_EQ(reply.kind, Reply::Kind::kOk) << name << ": " << reply.error.detail << reply.rejection;
    return answer_json(reply.value);
  }

  // The detail of a call that must fail with a CommandError.
  std::string error(std::string_view name, std::string_view args = "{}") {
    Reply reply = call(name, args);
    EXPECT_EQ(reply.kind, Reply::Kind::kError)
        << name << ": " << dump_json(reply.value).substr(0, 200) << reply.rejection;
    EXPECT_EQ(reply.error.code, command_error_code(reply.error.detail));
    return reply.error.detail;
  }

  // Runs set-up SQL on the database file.
  void sql(std::string_view text) {
    auto conn = db_.open();
    ASSERT_TRUE(conn.has_value()) << conn.error().message;
    auto ran = conn->execute_batch(text);
    ASSERT_TRUE(ran.has_value()) << ran.error().message << " in: " << text;
  }

  // Every row of a query, cells joined by '|'.
  std::vector<std::string> rows(std::string_view query) {
    auto conn = db_.open(db::OpenMode::kReadOnly);
    if (!conn) return {"error: " + conn.error().message};
    return qm::testing::query_rows(*conn, query);
  }

  // Every row of every table, for before/after comparisons.
  std::vector<std::string> dump() {
    auto conn = db_.open(db::OpenMode::kReadOnly);
    if (!conn) return {"error: " + conn.error().message};
    return qm::testing::database_snapshot(*conn);
  }

  // Points QUILLMARSH_DB at a file that does not exist.
  void use_missing_file() { env.set("QUILLMARSH_DB", db_.dir().string() + "/missing.db"); }

  const std::string& path() const { return db_.path(); }

  qm::testing::FreshDb db_;
  FixedClock clock{make_date(2026, 3, 10)};  // March 2026
  MapEnv env;
  Context context{clock, env};
};

}  // namespace qm::commands::testing
