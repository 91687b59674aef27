/*
 * Checks parse_json and the helpers that read its results, against tables of texts and expected
 * outcomes. Each number text runs through the parse, out_of_range_integer, json_number and
 * dump_json in turn, so a literal kept as text has to be recognised, valued and written back. The
 * nesting tests put the limit on both sides of the exact depth.
 */
#include "core/json_input.h"

#include <gtest/gtest.h>

#include <string>

namespace qm {
namespace {

// What each number text becomes, and how it is written back.
TEST(ParseJson, KeepsIntegerLiteralsBeyondSixtyFourBitsAsWritten) {
  struct Case {
    const char* text;
    const char* big;  // the kept literal; null: an ordinary number
    // Compared exactly. A literal beyond 64 bits is rounded to a double, so -9223372036854775809
    // expects the same value as -9223372036854775808.
    double number;
    const char* dumped;
  } cases[] = {
      {"9223372036854775807", nullptr, 9223372036854775807.0, "9223372036854775807"},
      {"18446744073709551615", nullptr, 18446744073709551615.0, "18446744073709551615"},
      {"-9223372036854775808", nullptr, -9223372036854775808.0, "-9223372036854775808"},
      {"18446744073709551616", "18446744073709551616", 18446744073709551616.0, "18446744073709551616"},
      {"-9223372036854775809", "-9223372036854775809", -9223372036854775809.0, "-9223372036854775809"},
      {"1e19", nullptr, 1e19, "1e19"},
      {"18446744073709551616.0", nullptr, 18446744073709551616.0, "1.8446744073709552e19"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Json value = parse_json(c.text);
    ASSERT_FALSE(value.is_discarded());
    const auto big = out_of_range_integer(value);
    EXPECT_EQ(big.has_value(), c.big != nullptr);
    // The second condition guards the dereference: a failed EXPECT above does not end the test.
    if (c.big != nullptr && big) {
      EXPECT_EQ(*big, c.big);
    }
    EXPECT_EQ(json_number(value), c.number);
    EXPECT_EQ(dump_json(value), c.dumped);
  }
}

TEST(ParseJson, RefusesWhatIsNotJsonWithoutThrowing) {
  // Empty input, unfinished containers, a trailing comma, a leading zero, a byte that is not
  // UTF-8, and text after a complete value.
  for (const char* text : {"", "{", "[1,]", "01", "\"\xff\"", "1 2", "{\"a\":1}x"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(parse_json(text).is_discarded());
  }
  EXPECT_EQ(parse_json(R"({"b": [1, 2.5, "x", null, true], "a": {}})"),
            Json::parse(R"({"b": [1, 2.5, "x", null, true], "a": {}})"));
}

TEST(NestsDeeperThan, CountsLevelsOfArraysAndObjects) {
  struct Case {
    const char* text;
    size_t limit;
    // An empty container already counts as one level: "[]" passes limit 0, while "1" does not.
    bool deeper;
  } cases[] = {
      {"1", 0, false},        {"[]", 0, true},         {"[]", 1, false},
      {"[[1]]", 1, true},     {"[[1]]", 2, false},     {R"({"a": [{"b": 1}]})", 2, true},
      {R"({"a": [{"b": 1}]})", 3, false}, {"[1, [2, [3]], 4]", 2, true}, {"[1, [2, [3]], 4]", 3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " limit " + std::to_string(c.limit));
    EXPECT_EQ(nests_deeper_than(Json::parse(c.text), c.limit), c.deeper);
  }
}

// Deep nesting parses, is measured and are let go without touching the call stack's depth.
TEST(ParseJson, TakesAnyDepthOfNesting) {
  for (bool objects : {false, true}) {
    SCOPED_TRACE(objects ? "objects" : "arrays");
    std::string text;
    for (int i = 0; i < 200'000; ++i) text += objects ? "{\"a\":" : "[";
    text += "1";
    text.append(200'000, objects ? '}' : ']');
    const Json value = parse_json(text);
    // A discarded value is not structured, so a refused parse stops here.
    ASSERT_TRUE(value.is_structured());
    EXPECT_TRUE(nests_deeper_than(value, 199'999));
    EXPECT_FALSE(nests_deeper_than(value, 200'000));
  }
}

}  // namespace
}  // namespace qm
