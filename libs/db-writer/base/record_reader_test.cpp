/*
 * Checks the typed read-back against values that SQLite itself produces. A table of literals runs
 * through a one-field query_record, and a two-field case covers column order, renaming and the
 * error for a missing row.
 */
#include "db-writer/base/record_reader.h"

#include <gtest/gtest.h>

#include "core/json.h"

#include <array>

#include "db-writer/base/writer_test_fixture.h"

namespace qm {
namespace {

using testing::WriterTest;

using RecordReaderTest = WriterTest;

// Reads the single value `literal` (an SQL expression) as one field of the given type.
db::DbResult<RecordObject> read_one(db::Connection& conn, const char* literal, FieldType type,
                                    bool nullable) {
  // The literal is the field's column, so the query is a SELECT without FROM, which yields one
  // row. SQLite names such a column after its text, hence "name: 7.0" in the errors.
  const std::array<RecordField, 1> fields{{{"k", type, nullable, literal}}};
  return query_record(conn, fields, "", {});
}

// Conversion goes one way: integer 100 read as a number gives 100.0, but real 7.0 read as an
// integer is refused. 1e999 overflows to infinity and gives null even where NULL itself is
// refused.
TEST_F(RecordReaderTest, EachKeyHasAFixedType) {
  struct Case {
    const char* literal;
    FieldType type;
    bool nullable;
    const char* want;  // the JSON of the value, or the read's error
  } cases[] = {
      {"7", FieldType::kInteger, false, "7"},
      {"-7", FieldType::kInteger, true, "-7"},
      {"7.0", FieldType::kInteger, false, "Invalid column type Real at index: 0, name: 7.0"},
      {"'7'", FieldType::kInteger, false, "Invalid column type Text at index: 0, name: '7'"},
      {"NULL", FieldType::kInteger, false, "Invalid column type Null at index: 0, name: NULL"},
      {"NULL", FieldType::kInteger, true, "null"},
      {"100", FieldType::kNumber, false, "100.0"},
      {"2.5", FieldType::kNumber, true, "2.5"},
      {"1e999", FieldType::kNumber, false, "null"},
      {"-1e999", FieldType::kNumber, true, "null"},
      {"'2.5'", FieldType::kNumber, false, "Invalid column type Text at index: 0, name: '2.5'"},
      {"NULL", FieldType::kNumber, false, "Invalid column type Null at index: 0, name: NULL"},
      {"'x'", FieldType::kText, false, "\"x\""},
      {"5", FieldType::kText, true, "Invalid column type Integer at index: 0, name: 5"},
      {"NULL", FieldType::kText, true, "null"},
      {"x'00'", FieldType::kText, true, "Invalid column type Blob at index: 0, name: x'00'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.literal);
    auto record = read_one(conn, c.literal, c.type, c.nullable);
    if (record) {
      EXPECT_EQ(dump_json((*record)["k"]), c.want);
    } else {
      // A case that wrongly fails also lands here, and its error text then differs from the wanted
      // JSON.
      EXPECT_EQ(record.error().message, c.want);
    }
  }
}

TEST_F(RecordReaderTest, KeysFollowTheFieldsAndColumnsMayBeRenamed) {
  // The columns have no declared type, so SQLite stores 1 as INTEGER and 'one' as TEXT,
  // unconverted.
  sql("CREATE TABLE t (a, b); INSERT INTO t VALUES (1, 'one')");
  const std::array<RecordField, 2> fields{{{"id", FieldType::kInteger, false, "a"}, {"b", FieldType::kText}}};
  EXPECT_EQ(select_fields_sql(fields, "FROM t WHERE a = ?1"), "SELECT a, b FROM t WHERE a = ?1");
  const std::array<db::Value, 1> params{int64_t{1}};
  auto record = query_record(conn, fields, "FROM t WHERE a = ?1", params);
  ASSERT_TRUE(record.has_value()) << record.error().message;
  // The dump orders keys by name, so b comes first although id is read first.
  EXPECT_EQ(dump_json(*record), R"({"b":"one","id":1})");

  const std::array<db::Value, 1> missing{int64_t{2}};
  auto none = query_record(conn, fields, "FROM t WHERE a = ?1", missing);
  ASSERT_FALSE(none.has_value());
  EXPECT_EQ(none.error().message, "Query returned no rows");
}

}  // namespace
}  // namespace qm
