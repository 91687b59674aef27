/*
 * Runs the SQLite wrapper against the real engine: opening, the statement cache, parameter
 * binding, the column read rules and transaction state. Tests that need only an engine take a
 * fresh in-memory database and so share nothing, while those about paths work in a scratch
 * directory and clear what an earlier run may have left there. Error texts are compared in full,
 * so rewording one in the wrapper breaks a test here. Most checks compare a result directly with a
 * plain value, which holds only if the call succeeded and the value matches.
 */
#include "db-loader/connection.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace qm::db {
namespace {

namespace fs = std::filesystem;

// SQLite keeps a ":memory:" database private to its connection, so each call yields an empty one
// that vanishes when the connection closes.
Connection memory_db() {
  auto conn = Connection::open(":memory:", OpenMode::kCreate);
  EXPECT_TRUE(conn.has_value());
  return std::move(*conn);
}

// The process id in the directory name keeps test runs going on at the same time apart. Only the
// directory is created; the file itself is left to the test.
fs::path scratch_path(const std::string& name) {
  fs::path dir = fs::temp_directory_path() / ("qm-conn-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  return dir / name;
}

TEST(Connection, MissingFileIsNotCreatedByReadOnlyOrReadWriteOpen) {
  for (OpenMode mode : {OpenMode::kReadOnly, OpenMode::kReadWrite}) {
    fs::path path = scratch_path("missing.db");
    fs::remove(path);
    auto conn = Connection::open(path.string(), mode);
    ASSERT_FALSE(conn.has_value());
    EXPECT_EQ(conn.error().message, "unable to open database file");
    // A failed open must leave nothing behind, or a mistyped path would turn into an empty
    // database that the next open accepts.
    EXPECT_FALSE(fs::exists(path));
  }
}

TEST(Connection, CreateModeMakesTheFileAndSettingsApply) {
  fs::path path = scratch_path("created.db");
  fs::remove(path);
  {
    auto conn = Connection::open(path.string(), OpenMode::kCreate);
    ASSERT_TRUE(conn.has_value()) << conn.error().message;
    EXPECT_EQ(conn->query_int("PRAGMA foreign_keys"), 1);
  }
  EXPECT_TRUE(fs::exists(path));
  auto ro = Connection::open(path.string(), OpenMode::kReadOnly);
  ASSERT_TRUE(ro.has_value());
  EXPECT_EQ(ro->query_int("PRAGMA foreign_keys"), 1);
  auto write = ro->execute_batch("CREATE TABLE t (x)");
  ASSERT_FALSE(write.has_value());
  EXPECT_EQ(write.error().message, "attempt to write a readonly database");
  fs::remove(path);
}

TEST(Connection, RefusesUnusablePathsBeforeTheEngine) {
  // The explicit length of 6 keeps the bytes after the NUL. Without it the string would end at
  // "a", a usable path, and the open would be expected to succeed.
  auto nul = Connection::open(std::string("a\0b.db", 6), OpenMode::kCreate);
  ASSERT_FALSE(nul.has_value());
  EXPECT_EQ(nul.error().message, "database path contains a NUL character");
  // The bytes 0xff and 0xfe occur in no valid UTF-8 sequence.
  auto bad = Connection::open("\xff\xfe.db", OpenMode::kCreate);
  ASSERT_FALSE(bad.has_value());
  EXPECT_EQ(bad.error().message, "database path is not valid UTF-8");
}

// A FIFO would block the engine's open(2) until some writer came; the others fail later and less clearly.
TEST(Connection, RefusesAPathThatIsNotARegularFileAtOnce) {
  const fs::path fifo = scratch_path("fifo.db");
  fs::remove(fifo);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const fs::path socket_path = scratch_path("socket.db");
  fs::remove(socket_path);
  // Binding a Unix socket is enough to create its file; nothing has to listen on it.
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socket_path.c_str());
  ASSERT_EQ(bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  const fs::path folder = scratch_path("folder.db");
  fs::create_directories(folder);
  // Four kinds of path in three modes make twelve opens. kCreate is among them because it too must
  // refuse a path that exists but is no regular file.
  for (const fs::path& path : {fifo, socket_path, folder, fs::path("/dev/null")}) {
    for (OpenMode mode : {OpenMode::kReadOnly, OpenMode::kReadWrite, OpenMode::kCreate}) {
      SCOPED_TRACE(path.string() + " mode " + std::to_string(static_cast<int>(mode)));
      auto conn = Connection::open(path.string(), mode);
      ASSERT_FALSE(conn.has_value());
      EXPECT_EQ(conn.error().message, path.string() + " is not a regular file");
    }
  }
  // Closing the socket does not delete its file, so that is removed separately. The folder can go
  // with a plain remove because it is still empty.
  close(sock);
  fs::remove(fifo);
  fs::remove(socket_path);
  fs::remove(folder);
}

TEST(Connection, CachedStatementIsCompiledOncePerConnection) {
  Connection conn = memory_db();
  // query_int hands its statement back to the cache when it returns, so the second and third
  // rounds find the first one's. The counter belongs to the connection, which is why the second
  // database below compiles the same text again.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(conn.query_int("SELECT 41 + 1"), 42);
  EXPECT_EQ(conn.cache_compiles(), 1);
  Connection again = memory_db();
  EXPECT_EQ(again.query_int("SELECT 41 + 1"), 42);
  EXPECT_EQ(again.cache_compiles(), 1);
}

TEST(Connection, CacheKeepsSixteenMostRecentStatements) {
  Connection conn = memory_db();
  // Seventeen different texts, "SELECT 0" to "SELECT 16", are one more than the capacity. The last
  // one pushes out "SELECT 0", leaving 1 to 16 in the cache.
  for (int i = 0; i < 17; ++i) ASSERT_TRUE(conn.query_int("SELECT " + std::to_string(i)).has_value());
  EXPECT_EQ(conn.cache_compiles(), 17);
  ASSERT_TRUE(conn.query_int("SELECT 16").has_value());  // still cached
  EXPECT_EQ(conn.cache_compiles(), 17);
  ASSERT_TRUE(conn.query_int("SELECT 0").has_value());  // the oldest was evicted
  EXPECT_EQ(conn.cache_compiles(), 18);
}

TEST(Connection, ParameterCountMismatchTexts) {
  Connection conn = memory_db();
  // The statement needs one value. Three values are reported as "Got 2", just like two, because
  // the count in the message stops at the first surplus value.
  struct Case {
    std::vector<Value> params;
    const char* want;
  } cases[] = {
      {{}, "Wrong number of parameters passed to query. Got 0, needed 1"},
      {{int64_t{1}, int64_t{2}}, "Wrong number of parameters passed to query. Got 2, needed 1"},
      {{int64_t{1}, int64_t{2}, int64_t{3}}, "Wrong number of parameters passed to query. Got 2, needed 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.want);
    auto result = conn.query_int("SELECT ?1", c.params);
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().message, c.want);
  }
  // This is the same SQL text as the failing calls above, hence the same cache key: a refused
  // binding must not spoil later use of the statement.
  EXPECT_EQ(conn.query_int("SELECT ?1", std::vector<Value>{int64_t{7}}), 7);
}

TEST(Connection, QueryIntWithoutRowsAndEngineErrors) {
  Connection conn = memory_db();
  ASSERT_TRUE(conn.execute_batch("CREATE TABLE t (x INTEGER)").has_value());
  auto none = conn.query_int("SELECT x FROM t");
  ASSERT_FALSE(none.has_value());
  EXPECT_EQ(none.error().message, "Query returned no rows");
  // This fails while the statement is prepared, and the engine's own text must come through
  // unchanged, unlike the wrapper's text for the empty table above.
  auto missing = conn.query_int("SELECT y FROM t");
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error().message, "no such column: y");
}

TEST(Statement, ReadRulesFollowTheStorageClass) {
  Connection conn = memory_db();
  auto stmt = conn.prepare("SELECT NULL AS n, 7 AS i, 2.5 AS r, 'txt' AS t, x'00' AS b");
  ASSERT_TRUE(stmt.has_value());
  // The reads below need a current row. None of them steps the statement, so this single row
  // serves all thirty combinations of rule and class.
  ASSERT_EQ(stmt->step(), true);
  // Column order: Null, Integer, Real, Text, Blob. 'ok' marks the classes each rule accepts.
  const char* names[] = {"n", "i", "r", "t", "b"};
  const char* classes[] = {"Null", "Integer", "Real", "Text", "Blob"};
  // The rules return different types, so each lambda reduces its result to success or failure.
  // Having no captures, the lambdas fit a plain function pointer.
  struct Rule {
    const char* name;
    bool accepts[5];
    bool (*read)(const Statement&, int);
  } rules[] = {
      {"required integer", {false, true, false, false, false},
       [](const Statement& s, int i) { return s.required_int(i).has_value(); }},
      {"optional integer", {true, true, false, false, false},
       [](const Statement& s, int i) { return s.optional_int(i).has_value(); }},
      {"required real", {false, true, true, false, false},
       [](const Statement& s, int i) { return s.required_real(i).has_value(); }},
      {"optional real", {true, true, true, false, false},
       [](const Statement& s, int i) { return s.optional_real(i).has_value(); }},
      {"text", {false, false, false, true, false},
       [](const Statement& s, int i) { return s.text(i).has_value(); }},
      {"optional text", {true, false, false, true, false},
       [](const Statement& s, int i) { return s.optional_text(i).has_value(); }},
  };
  for (const auto& rule : rules) {
    for (int col = 0; col < 5; ++col) {
      SCOPED_TRACE(std::string(rule.name) + " on " + classes[col]);
      EXPECT_EQ(rule.read(*stmt, col), rule.accepts[col]);
    }
  }
  auto err = stmt->required_int(3);
  EXPECT_EQ(err.error().message, std::string("Invalid column type Text at index: 3, name: ") + names[3]);
  EXPECT_EQ(stmt->required_real(1).value(), 7.0);
  // NULL under an optional rule is a success holding no value, not an error.
  EXPECT_EQ(stmt->optional_int(0).value(), std::nullopt);
  // Five columns have indexes 0 to 4, so 5 is the first one out of range.
  EXPECT_EQ(stmt->required_int(5).error().message, "Invalid column index: 5");
}

TEST(Statement, TextWithInvalidUtf8FailsTheTextRules) {
  Connection conn = memory_db();
  // The cast keeps the bytes 'a', 0xff, 'b' and only changes the storage class to TEXT. The cell
  // thus passes the class check, and the failure must come from the UTF-8 check.
  auto stmt = conn.prepare("SELECT CAST(x'61ff62' AS TEXT) AS label");
  ASSERT_TRUE(stmt.has_value());
  ASSERT_EQ(stmt->step(), true);
  EXPECT_EQ(stmt->text(0).error().message, "Invalid UTF-8 text at index: 0, name: label");
  EXPECT_FALSE(stmt->optional_text(0).has_value());
  // The literal is split because "\xffb" would be read as one hex escape that takes in the b.
  EXPECT_EQ(stmt->raw_text(0), "a\xff" "b");
}

TEST(Connection, TransactionStateAndForeignKeysAreEnforced) {
  Connection conn = memory_db();
  ASSERT_TRUE(conn.execute_batch("CREATE TABLE p (id INTEGER PRIMARY KEY);"
                                 "CREATE TABLE c (id INTEGER PRIMARY KEY, p_id INTEGER REFERENCES p(id));")
                  .has_value());
  EXPECT_FALSE(conn.in_transaction());
  ASSERT_TRUE(conn.execute_batch("BEGIN DEFERRED").has_value());
  EXPECT_TRUE(conn.in_transaction());
  // Table p is empty, so 9 refers to no parent. The constraint is not deferred and therefore fails
  // at this statement rather than at commit.
  auto fk = conn.execute("INSERT INTO c (p_id) VALUES (?1)", std::vector<Value>{int64_t{9}});
  ASSERT_FALSE(fk.has_value());
  EXPECT_EQ(fk.error().message, "FOREIGN KEY constraint failed");
  // This specific code appears only with extended result codes on; otherwise it would be the
  // general SQLITE_CONSTRAINT.
  EXPECT_EQ(fk.error().code, SQLITE_CONSTRAINT_FOREIGNKEY);
  // The failed insert undoes only itself and leaves the transaction open, so there is still
  // something to roll back.
  ASSERT_TRUE(conn.execute_batch("ROLLBACK").has_value());
  EXPECT_FALSE(conn.in_transaction());
}

}  // namespace
}  // namespace qm::db
