/*
 * Pins down the JSON that database rows turn into, and how the end year is read. Most checks go
 * through json_rows, which flattens rows or an error into a list of strings, so a single
 * comparison covers both outcomes. The row tests use PlanDb's open connection, while the end-year
 * test goes through the file's path and so through a connection of its own.
 */
#include "db-loader/row_json.h"

#include <gtest/gtest.h>

#include "db-loader/plan_db_test_util.h"

namespace qm {
namespace {

using testing::load_projection_end_year;
using testing::PlanDb;

// Each row as the JSON text the commands send, or the error text.
std::vector<std::string> json_rows(db::Connection& conn, std::string_view sql,
                                   std::vector<db::Value> params = {}) {
  auto rows = query_json_rows(conn, sql, params);
  // An error becomes a list of one string, which keeps the return type the same for both outcomes.
  if (!rows) return {rows.error().text()};
  std::vector<std::string> texts;
  for (const RecordObject& row : *rows) texts.push_back(dump_json(row));
  return texts;
}

TEST(QueryJsonRows, ValuesFollowTheStoredClassNotTheDeclaredType) {
  PlanDb db;
  // Column affinity acts before the read: 100 is stored as 100.0 in the REAL column and -7 as '-7'
  // in the TEXT one, while 2.5 stays a real in the INTEGER column. The blob x'00ff' stays a blob
  // and gives null, as does 9e999, an infinity.
  db.exec(R"sql(
    CREATE TABLE cells (id INTEGER PRIMARY KEY, i INTEGER, r REAL, t TEXT);
    INSERT INTO cells VALUES (1, 100, 100, 'a'), (2, 2.5, 'text in real', -7), (3, -12, 9e999, x'00ff'),
                             (4, NULL, NULL, CAST(x'61ff62' AS TEXT));
  )sql");
  // In the last row the byte ff is not UTF-8 and becomes U+FFFD, the bytes EF BF BD. The expected
  // literal is split there because the "b" would otherwise be read as part of the hex escape.
  EXPECT_EQ(json_rows(db.conn(), "SELECT * FROM cells ORDER BY id"),
            (std::vector<std::string>{
                R"({"i":100,"id":1,"r":100.0,"t":"a"})",
                R"({"i":2.5,"id":2,"r":"text in real","t":"-7"})",
                R"({"i":-12,"id":3,"r":null,"t":null})",
                "{\"i\":null,\"id\":4,\"r\":null,\"t\":\"a\xEF\xBF\xBD"
                "b\"}",
            }));
}

TEST(QueryJsonRows, KeysAreUniqueAndSorted) {
  PlanDb db;
  EXPECT_EQ(json_rows(db.conn(), "SELECT 1 AS x, 2 AS x"), (std::vector<std::string>{R"({"x":2})"}));
  // Keys sort by byte value: B is 0x42, _ is 0x5F, and the lower-case letters follow.
  EXPECT_EQ(json_rows(db.conn(), "SELECT 1 AS b, 2 AS a, 3 AS B, 4 AS _"),
            (std::vector<std::string>{R"({"B":3,"_":4,"a":2,"b":1})"}));
  EXPECT_EQ(json_rows(db.conn(), "SELECT id AS scenario_id, name FROM scenarios"),
            (std::vector<std::string>{R"({"name":"Current","scenario_id":1})"}));
}

TEST(QueryJsonRows, ParametersBindByPositionAndTheirCountMustMatch) {
  PlanDb db;
  db.seed_small_plan();
  const char* sql = "SELECT id FROM accounts WHERE id = ?";
  EXPECT_EQ(json_rows(db.conn(), sql, {int64_t{2}}), (std::vector<std::string>{R"({"id":2})"}));
  // An id that matches nothing gives an empty list, not an error.
  EXPECT_EQ(json_rows(db.conn(), sql, {int64_t{99}}), std::vector<std::string>{});
  EXPECT_EQ(
      json_rows(db.conn(), sql, {}),
      (std::vector<std::string>{"sqlite: Wrong number of parameters passed to query. Got 0, needed 1"}));
  EXPECT_EQ(
      json_rows(db.conn(), sql, {int64_t{1}, int64_t{2}}),
      (std::vector<std::string>{"sqlite: Wrong number of parameters passed to query. Got 2, needed 1"}));
  // Three values are passed but the message says 2: the reported count stops at the first value
  // too many.
  EXPECT_EQ(
      json_rows(db.conn(), sql, {int64_t{1}, int64_t{2}, int64_t{3}}),
      (std::vector<std::string>{"sqlite: Wrong number of parameters passed to query. Got 2, needed 1"}));
  EXPECT_EQ(json_rows(db.conn(), "SELECT label FROM bills WHERE id = ?1 AND start_month = ?2",
                      {int64_t{1}, std::string("2024-01-01")}),
            (std::vector<std::string>{R"({"label":"Rent"})"}));
  // An unknown table already fails when the statement is prepared, before parameters or rows
  // matter.
  EXPECT_EQ(json_rows(db.conn(), "SELECT * FROM nope"),
            (std::vector<std::string>{"sqlite: no such table: nope"}));
}

TEST(RowToJson, UsesTheGivenNamesAndChecksTheirCount) {
  PlanDb db;
  auto stmt = db.conn().prepare("SELECT 1 AS a, 'x' AS b");
  ASSERT_TRUE(stmt.has_value());
  // row_to_json reads the current row, so the statement must be stepped onto one first.
  ASSERT_EQ(stmt->step(), true);
  auto renamed = row_to_json(*stmt, {"first", "second"});
  ASSERT_TRUE(renamed.has_value());
  EXPECT_EQ(dump_json(*renamed), R"({"first":1,"second":"x"})");
  // The third name asks for index 2 where the last column is 1. The whole conversion fails; the
  // two good cells are not returned.
  auto too_many = row_to_json(*stmt, {"a", "b", "c"});
  ASSERT_FALSE(too_many.has_value());
  EXPECT_EQ(too_many.error().message, "Invalid column index: 2");
}

TEST(LoadProjectionEndYear, FirstSettingsRowOrTheFixedDefault) {
  // The value 4294969366 is 2^32 + 2070, so its low 32 bits are 2070. In the two-row case id 0
  // sorts ahead of the existing row.
  struct Case {
    const char* name;
    const char* sql;
    std::string want;
  } cases[] = {
      {"no row", "DELETE FROM user_settings", "2069"},
      {"the row's year", "UPDATE user_settings SET projection_end_year = 2055", "2055"},
      {"the lower id of two", "INSERT INTO user_settings (id, projection_end_year) VALUES (0, 2031)", "2031"},
      {"low 32 bits", "UPDATE user_settings SET projection_end_year = 4294969366", "2070"},
      {"real", "UPDATE user_settings SET projection_end_year = 2070.5",
       "sqlite: Invalid column type Real at index: 0, name: projection_end_year"},
      {"text", "UPDATE user_settings SET projection_end_year = 'soon'",
       "sqlite: Invalid column type Text at index: 0, name: projection_end_year"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new database for each case, so that a deleted or changed settings row does not reach the
    // next one.
    PlanDb db;
    db.exec(c.sql);
    auto year = load_projection_end_year(db.path());
    EXPECT_EQ(year ? std::to_string(*year) : year.error().text(), c.want);
  }

  // Kept apart from the table because it needs the loosen call before its SQL. A NULL year is an
  // error, unlike a missing row, which gives 2069.
  PlanDb null_year;
  null_year.loosen("user_settings");
  null_year.exec("UPDATE user_settings SET projection_end_year = NULL");
  EXPECT_EQ(load_projection_end_year(null_year.path()).error().text(),
            "sqlite: Invalid column type Null at index: 0, name: projection_end_year");
}

}  // namespace
}  // namespace qm
