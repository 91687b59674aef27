/*
 * Pins the exact text given to JSON values: the digits of reals from json_real_text and
 * debug_real_text, whole documents from dump_json, and the repair of ill-formed UTF-8. The tables
 * sit on the points where a form changes, and a run of random doubles checks that the digits
 * survive a trip through the parser.
 */
#include "core/json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace qm {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

TEST(JsonRealText, ShortestDigitsWithFixedOrExponentForm) {
  struct Case {
    double in;
    // The form changes at 1e16 and at 1e-5. 9999999999999998.0 is the last double below 1e16 and
    // stays fixed; 1e-5 itself stays fixed, while 9.99e-6 takes an exponent.
    const char* want;
  } cases[] = {
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      {45.0, "45.0"},
      {-2.5, "-2.5"},
      {1000000.0, "1000000.0"},
      {0.1, "0.1"},
      {0.1 + 0.2, "0.30000000000000004"},
      {123.456, "123.456"},
      {1e15, "1000000000000000.0"},
      {9999999999999998.0, "9999999999999998.0"},
      {1e16, "1e16"},
      {1.5e16, "1.5e16"},
      {-1e20, "-1e20"},
      {1e100, "1e100"},
      {1.7976931348623157e308, "1.7976931348623157e308"},
      {1e-5, "0.00001"},
      {1.2345e-5, "0.000012345"},
      {9.99e-6, "9.99e-6"},
      {1.5e-7, "1.5e-7"},
      {-5e-7, "-5e-7"},
      {5e-324, "5e-324"},
      {kInf, "null"},
      {-kInf, "null"},
      {kNan, "null"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.want);
    // Texts are compared, not doubles, because -0.0 == 0.0 would hide a lost sign.
    EXPECT_EQ(json_real_text(c.in), c.want);
  }
}

TEST(JsonRealText, ReadsBackAsTheSameDouble) {
  // The seed is fixed, so each run tests the same patterns.
  std::mt19937_64 bits(20260301);
  for (int i = 0; i < 20000; ++i) {
    // Random bits, not a random range, reach the whole span of exponents, subnormals included.
    const uint64_t pattern = bits();
    double value = 0;
    static_assert(sizeof value == sizeof pattern);
    std::memcpy(&value, &pattern, sizeof value);
    // Infinities and NaN are written as null and cannot read back as a number.
    if (!std::isfinite(value)) continue;
    const std::string text = json_real_text(value);
    const Json back = Json::parse(text);
    // The ".0" or the exponent is what makes the parser see a real: "45" would come back as an
    // integer.
    ASSERT_TRUE(back.is_number_float()) << text;
    ASSERT_EQ(back.get<double>(), value) << text;
  }
}

TEST(DebugRealText, WritesTheAmountChangeErrorsNumbers) {
  struct Case {
    double in;
    // Differs from json_real_text in two ways: the exponent form starts below 1e-4, so 0.0001
    // stays fixed and 9.9e-5 does not, and values that are not finite have names in place of null.
    const char* want;
  } cases[] = {
      {150.0, "150.0"},
      {-0.0, "-0.0"},
      {0.5, "0.5"},
      {1e15, "1000000000000000.0"},
      {1e16, "1e16"},
      {2.5e17, "2.5e17"},
      {0.0001, "0.0001"},
      {0.00012, "0.00012"},
      {9.9e-5, "9.9e-5"},
      {5e-5, "5e-5"},
      {1e-5, "1e-5"},
      {kInf, "inf"},
      {-kInf, "-inf"},
      {kNan, "NaN"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(debug_real_text(c.in), c.want);
  }
}

TEST(DumpJson, SortsKeysAndWritesNumbersOurWay) {
  Json doc = Json::object();
  doc["b"] = 1;
  doc["a"] = Json::array({1, 2.0, "x", nullptr, true, false});
  doc["A"] = Json::object();
  doc["\u00e9"] = Json::array();
  doc["z"] = 1e16;
  doc["min"] = std::numeric_limits<int64_t>::min();
  doc["max"] = std::numeric_limits<uint64_t>::max();
  doc["nan"] = kNan;
  doc["neg"] = -0.0;
  EXPECT_EQ(dump_json(doc),
            "{\"A\":{},\"a\":[1,2.0,\"x\",null,true,false],\"b\":1,\"max\":18446744073709551615,"
            "\"min\":-9223372036854775808,\"nan\":null,\"neg\":-0.0,\"z\":1e16,\"\u00e9\":[]}");
}

TEST(DumpJson, KeepsParsedIntegersAndRealsApart) {
  struct Case {
    const char* in;
    const char* want;
  } cases[] = {
      {"[1, 1.0, 1e2, -7, 18446744073709551615]", "[1,1.0,100.0,-7,18446744073709551615]"},
      {"{\"k\": 5e-7, \"j\": 12345678901234567890123}", "{\"j\":1.2345678901234568e22,\"k\":5e-7}"},
      {"\"plain\"", "\"plain\""},
      {"3", "3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    // Json::parse, unlike parse_json, turns an integer beyond 64 bits into the nearest double,
    // hence 1.2345678901234568e22.
    EXPECT_EQ(dump_json(Json::parse(c.in)), c.want);
  }
}

TEST(DumpJson, EscapesStringsAndReplacesInvalidUtf8) {
  struct Case {
    const char* name;
    // A std::string, since one case holds a NUL byte that would end a C string.
    std::string in;
    std::string want;
  } cases[] = {
      {"quote and backslash", "a\"b\\c", R"("a\"b\\c")"},
      {"short escapes", "\b\f\n\r\t", R"("\b\f\n\r\t")"},
      {"other control characters", std::string("\x00\x01\x1f", 3), R"("\u0000\u0001\u001f")"},
      {"delete and slash stay", "\x7f/", "\"\x7f/\""},
      {"non-ascii stays", "\u00e9\u20ac\U0001F600", "\"\u00e9\u20ac\U0001F600\""},
      {"invalid byte", "a\xffz", "\"a\uFFFDz\""},
      {"truncated sequence", "a\xE2\x82", "\"a\uFFFD\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The value is built from the bytes directly, as the parser would refuse text that is not
    // UTF-8.
    EXPECT_EQ(dump_json(Json(c.in)), c.want);
  }
  // Keys are written with the same rules.
  Json object = Json::object();
  object["k\xff\n"] = "v";
  EXPECT_EQ(dump_json(object), "{\"k\uFFFD\\n\":\"v\"}");
}

TEST(DumpJson, SurvivesDeepNesting) {
  // A writer that recursed once per level would need 100,000 nested calls here.
  constexpr int kDepth = 100000;
  const std::string text = std::string(kDepth, '[') + std::string(kDepth, ']');
  EXPECT_EQ(dump_json(Json::parse(text)), text);
}

TEST(LossyUtf8, ReplacesEachMaximalIllFormedSubpart) {
  struct Case {
    const char* name;
    std::string in;
    // One U+FFFD stands for each longest prefix that could have begun a valid sequence. E2 82 is
    // such a prefix and gives one mark for two bytes; E0 cannot be followed by 80, so E0 80 AF
    // gives three.
    std::string want;
  } cases[] = {
      {"valid text", "plain \u00e9\u20ac\U0010FFFF", "plain \u00e9\u20ac\U0010FFFF"},
      {"empty", "", ""},
      {"lone continuation", "a\x80z", "a\uFFFDz"},
      {"lead byte at the end", "a\xC3", "a\uFFFD"},
      {"truncated three-byte sequence", "\xE2\x82z", "\uFFFDz"},
      {"truncated four-byte sequence", "\xF0\x9F\x98", "\uFFFD"},
      {"overlong two-byte", "\xC0\xAF", "\uFFFD\uFFFD"},
      {"overlong three-byte", "\xE0\x80\xAF", "\uFFFD\uFFFD\uFFFD"},
      {"surrogate", "\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"never-used bytes", "\xF5\xFF", "\uFFFD\uFFFD"},
      {"broken then valid", "\xE2\x82\xE2\x82\xAC", "\uFFFD\u20ac"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(lossy_utf8(c.in), c.want);
    // Repair leaves valid text alone and changes the rest, so a case is valid exactly when its two
    // texts are equal.
    EXPECT_EQ(is_valid_utf8(c.in), c.in == c.want);
  }
}

}  // namespace
}  // namespace qm
