/*
 * Checks the read rules cell by cell, then the cursor's error order and the parsing of optional
 * dates. The rule tests hand outcome an SQL literal and a rule; it selects that literal as a
 * single column from an in-memory database, applies the rule through a RowCursor and returns the
 * value or the error as text. No table is involved, so no column affinity changes the storage
 * class under test.
 */
#include "db-loader/row_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace qm {
namespace {

// The outcome of one rule on one cell as text: the value read, "absent", or the error message.
std::string outcome(const std::string& literal, const std::function<std::string(RowCursor&)>& rule) {
  auto conn = db::Connection::open(":memory:", db::OpenMode::kCreate);
  EXPECT_TRUE(conn.has_value());
  // The literal is pasted in as SQL, so a text must bring its own quotes. The alias v is the
  // column name that the error messages repeat.
  auto stmt = conn->prepare("SELECT " + literal + " AS v");
  EXPECT_TRUE(stmt.has_value());
  EXPECT_EQ(stmt->step(), true);
  RowCursor cursor(*stmt);
  std::string value = rule(cursor);
  return cursor.error() ? cursor.error()->message : value;
}

template <typename T>
std::string shown(const std::optional<T>& value) {
  if (!value) return "absent";
  // A compile-time branch is needed: std::to_string does not accept a std::string, so an ordinary
  // if would not compile for text.
  if constexpr (std::is_same_v<T, std::string>) {
    return *value;
  } else {
    return std::to_string(*value);
  }
}

TEST(ReadRules, StorageClassMatrix) {
  using Rule = std::function<std::string(RowCursor&)>;
  // The rules return different types, so each is wrapped to give text. std::to_string prints six
  // decimals, which is why an integer 7 read as a real is expected as "7.000000".
  const Rule required_int = [](RowCursor& c) { return std::to_string(c.required_int()); };
  const Rule optional_int = [](RowCursor& c) { return shown(c.optional_int()); };
  const Rule required_real = [](RowCursor& c) { return std::to_string(c.required_real()); };
  const Rule optional_real = [](RowCursor& c) { return shown(c.optional_real()); };
  const Rule text = [](RowCursor& c) { return c.text(); };
  const Rule optional_text = [](RowCursor& c) { return shown(c.optional_text()); };

  auto bad = [](const char* type) {
    return std::string("Invalid column type ") + type + " at index: 0, name: v";
  };
  // Case holds references to these strings and to the rules, so they are declared ahead of the
  // table and outlive it.
  const std::string kInt = "7", kReal = "2.5", kText = "'x'", kNull = "NULL", kBlob = "x'00'";
  // Six rules against five storage classes give 30 cases. The real rules take integers, but the
  // integer rules refuse reals, and the text rules convert nothing. An optional rule differs from
  // its required twin only on NULL.
  struct Case {
    const char* name;
    const Rule& rule;
    const std::string& literal;
    std::string want;
  } cases[] = {
      {"required int / integer", required_int, kInt, "7"},
      {"required int / real", required_int, kReal, bad("Real")},
      {"required int / text", required_int, kText, bad("Text")},
      {"required int / null", required_int, kNull, bad("Null")},
      {"required int / blob", required_int, kBlob, bad("Blob")},
      {"optional int / integer", optional_int, kInt, "7"},
      {"optional int / real", optional_int, kReal, bad("Real")},
      {"optional int / text", optional_int, kText, bad("Text")},
      {"optional int / null", optional_int, kNull, "absent"},
      {"optional int / blob", optional_int, kBlob, bad("Blob")},
      {"required real / integer", required_real, kInt, "7.000000"},
      {"required real / real", required_real, kReal, "2.500000"},
      {"required real / text", required_real, kText, bad("Text")},
      {"required real / null", required_real, kNull, bad("Null")},
      {"required real / blob", required_real, kBlob, bad("Blob")},
      {"optional real / integer", optional_real, kInt, "7.000000"},
      {"optional real / real", optional_real, kReal, "2.500000"},
      {"optional real / text", optional_real, kText, bad("Text")},
      {"optional real / null", optional_real, kNull, "absent"},
      {"optional real / blob", optional_real, kBlob, bad("Blob")},
      {"text / integer", text, kInt, bad("Integer")},
      {"text / real", text, kReal, bad("Real")},
      {"text / text", text, kText, "x"},
      {"text / null", text, kNull, bad("Null")},
      {"text / blob", text, kBlob, bad("Blob")},
      {"optional text / integer", optional_text, kInt, bad("Integer")},
      {"optional text / real", optional_text, kReal, bad("Real")},
      {"optional text / text", optional_text, kText, "x"},
      {"optional text / null", optional_text, kNull, "absent"},
      {"optional text / blob", optional_text, kBlob, bad("Blob")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(outcome(c.literal, c.rule), c.want);
  }
}

TEST(ReadRules, InvalidUtf8FailsBothTextRules) {
  // The unary plus turns both lambdas into the same function pointer type; left as lambdas they
  // would have two types and could not share a braced list.
  for (auto rule : {+[](RowCursor& c) { return c.text(); },
                    +[](RowCursor& c) { return c.optional_text().value_or(""); }}) {
    // The cast keeps the bytes as they are: 66 is "f", and ff can't occur in UTF-8.
    EXPECT_EQ(outcome("CAST(x'66ff' AS TEXT)", rule), "Invalid UTF-8 text at index: 0, name: v");
  }
}

TEST(ReadRules, FlagsCountAnyNonZeroValue) {
  // A bool prints as 1 or 0, so getting "1" for 2 shows that the number is reduced to a flag.
  EXPECT_EQ(outcome("2", [](RowCursor& c) { return std::to_string(c.flag()); }), "1");
  EXPECT_EQ(outcome("-1", [](RowCursor& c) { return std::to_string(c.optional_flag()); }), "1");
  EXPECT_EQ(outcome("0", [](RowCursor& c) { return std::to_string(c.flag()); }), "0");
  // NULL counts as not set here, while flag() would record an error for it.
  EXPECT_EQ(outcome("NULL", [](RowCursor& c) { return std::to_string(c.optional_flag()); }), "0");
}

TEST(RowCursor, TheLeftmostBadColumnIsReported) {
  auto conn = db::Connection::open(":memory:", db::OpenMode::kCreate);
  ASSERT_TRUE(conn.has_value());
  auto stmt = conn->prepare("SELECT 1 AS a, 'x' AS b, NULL AS c");
  ASSERT_EQ(stmt->step(), true);
  RowCursor cursor(*stmt);
  cursor.required_int();
  // Column b is a text, so this read fails and its error sticks. The NULL in c would break the
  // real rule too, but take() drops later errors once one is held.
  cursor.required_int();
  cursor.required_real();
  ASSERT_TRUE(cursor.error());
  EXPECT_EQ(cursor.error()->message, "Invalid column type Text at index: 1, name: b");
}

TEST(StoredDates, OptionalDatesParseEveryTextAndOnlyNullIsAbsent) {
  EXPECT_EQ(optional_month_date(std::nullopt).value(), std::nullopt);
  EXPECT_EQ(optional_month_date(std::string("2025-07-19")).value(), make_date(2025, 7, 19));
  // An empty text is present, not absent, so it reaches the parser and fails there.
  EXPECT_EQ(optional_month_date(std::string("")).error().text(), "month parse: premature end of input");
  // Month 13 has the right shape but lies out of range, so the message differs from that of a text
  // which ends too early.
  EXPECT_EQ(optional_month_date(std::string("2025-13-01")).error().text(),
            "month parse: input is out of range");
}

}  // namespace
}  // namespace qm
