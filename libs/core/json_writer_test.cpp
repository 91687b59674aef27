/*
 * Compares what JsonWriter and its digit routines write with a reference made another way: a
 * dumped tree, std::to_chars, std::to_string, or the same members written one call at a time.
 * Since dump_json itself writes through JsonWriter, some expected texts are also spelled out. The
 * number tests crowd the places where the code changes path, such as a new digit count or the end
 * of the whole-cents shortcut, and add random values from fixed seeds.
 */
#include "core/json_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/format.h"
#include "core/json.h"

namespace qm {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

// The explicit lengths count bytes: without its 8, the string with a NUL would end after "nul ".
// The last entry ends inside a three-byte sequence, so the repair also meets the end of the input.
const std::string kStrings[] = {std::string(),
                                std::string("plain"),
                                std::string("say \"hi\" \\ /"),
                                std::string("\b\f\n\r\t\x01\x1f\x7f", 8),
                                std::string("nul \0 in", 8),
                                std::string("\u00e9\u20ac\U0001F600"),
                                std::string("bad \xff \xE2\x82 \xC0\xAF"),
                                std::string("\xED\xA0\x80 end \xE2\x82")};
// Covers each path of write_real_digits: zero with either sign, whole cents (20.4), the digit
// generator in fixed form (0.1 + 0.2, 1e15), and the exponent form from 1e16 up and below 1e-5.
const double kReals[] = {0.0, -0.0, 45.0, -975.0, 20.4, 0.1 + 0.2, 1e15, 1e16, -1.5e17, 1.5e-7, 1e-5, 5e-324,
                         kInfinity, -kInfinity, kNotANumber};

// Writes, member by member in key order, the value that every_kind_tree() holds.
std::string every_kind_text() {
  JsonWriter w;
  w.begin_object();
  w.key("empties");
  w.begin_array();
  w.begin_object();
  w.end_object();
  w.begin_array();
  w.end_array();
  w.begin_array();
  w.begin_object();
  // An empty name is a valid key and is written as "".
  w.key("");
  w.begin_array();
  w.end_array();
  w.end_object();
  w.end_array();
  w.end_array();
  w.key("integers");
  w.begin_array();
  w.integer(0);
  w.integer(-7);
  w.integer(std::numeric_limits<int64_t>::min());
  w.integer(std::numeric_limits<int64_t>::max());
  // Needs the unsigned call: as an int64_t this value would be -1.
  w.unsigned_integer(std::numeric_limits<uint64_t>::max());
  w.end_array();
  // A JsonKey with these bytes would not compile, so the escaping call is used. The writer does
  // not sort; this key stands here because "k" falls between "integers" and "null".
  w.key_bytes("k\"\n\xff");
  w.boolean(true);
  w.key("null");
  w.null();
  w.key("reals");
  w.begin_array();
  for (double x : kReals) {
    w.real(x);
  }
  w.end_array();
  w.key("strings");
  w.begin_array();
  for (const std::string& s : kStrings) {
    w.string(s);
  }
  w.end_array();
  w.key("yes");
  w.boolean(false);
  w.end_object();
  return w.take();
}

Json every_kind_tree() {
  Json strings = Json::array();
  for (const std::string& s : kStrings) {
    strings.push_back(s);
  }
  Json reals = Json::array();
  for (double x : kReals) {
    reals.push_back(x);
  }
  Json tree = Json::object();
  // Inserted out of key order: the tree sorts them, the writer was given them sorted.
  tree["yes"] = false;
  tree["strings"] = strings;
  tree["reals"] = reals;
  tree["null"] = nullptr;
  tree["k\"\n\xff"] = true;
  tree["integers"] = Json::array({0, -7, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(),
                                  std::numeric_limits<uint64_t>::max()});
  // The innermost braces hold a pair whose first element is a string, which nlohmann reads as an
  // object with one member, {"":[]}.
  tree["empties"] = Json::array({Json::object(), Json::array(), Json::array({Json{{"", Json::array()}}})});
  return tree;
}

TEST(JsonWriter, WritesTheBytesThatDumpJsonWritesForTheSameValue) {
  const std::string text = every_kind_text();
  EXPECT_EQ(text, dump_json(every_kind_tree()));
  // Spot checks of the forms themselves, so that a fault shared by both paths still shows.
  for (const char* part : {R"("reals":[0.0,-0.0,45.0,-975.0,20.4,0.30000000000000004,1000000000000000.0,1e16,)"
                           R"(-1.5e17,1.5e-7,0.00001,5e-324,null,null,null])",
                           R"("empties":[{},[],[{"":[]}]])", R"("k\"\n)" "\xEF\xBF\xBD\":true",
                           R"("\b\f\n\r\t\u0001\u001f)" "\x7f\"", R"("nul \u0000 in")",
                           "\"bad \xEF\xBF\xBD \xEF\xBF\xBD \xEF\xBF\xBD\xEF\xBF\xBD\"",
                           "-9223372036854775808,9223372036854775807,18446744073709551615]"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part;
  }
}

TEST(JsonWriter, PlacesCommasAroundRawTextAndStartsAnewAfterTake) {
  JsonWriter w;
  w.begin_array();
  // Raw text counts as one value: its inner commas do not matter, and the next value gets a comma
  // before it.
  w.raw(R"({"a":[1,2]})");
  w.integer(3);
  w.begin_object();
  w.key("x");
  w.raw("null");
  w.key("y");
  w.string("z");
  w.end_object();
  w.raw("[]");
  w.end_array();
  EXPECT_EQ(w.take(), R"([{"a":[1,2]},3,{"x":null,"y":"z"},[]])");
  // If take() left the state of the closed array behind, this would come out as ",1".
  w.integer(1);
  EXPECT_EQ(w.take(), "1");
}

TEST(JsonWriter, IntegersAtEveryDigitCount) {
  std::vector<uint64_t> values = {0, std::numeric_limits<uint64_t>::max()};
  for (uint64_t power = 1; power <= 1000000000000000000ULL; power *= 10) {
    // Values around each change of digit count. The last one is all nines: for power 100 it is 900
    // + 99 = 999. At the final power, 10^18, it is just below 10^19 and still fits in 64 bits.
    values.insert(values.end(), {power - 1, power, power + 1, 2 * power, 9 * power + (power - 1)});
  }
  values.insert(values.end(), {0xFFFFFFFFULL, 0x100000000ULL, 4294967296000ULL});
  for (uint64_t value : values) {
    JsonWriter w;
    w.begin_array();
    w.unsigned_integer(value);
    // Halving first keeps the largest value within int64_t, so neither the cast nor the minus
    // overflows; a third fits as well.
    w.integer(-static_cast<int64_t>(value / 2));
    // key() does not check which container is open, so a key can be tested inside an array. The
    // result ends in ":]" and is not meant to be valid JSON.
    w.key(JsonKey::of_integer(static_cast<int64_t>(value / 3)));
    w.end_array();
    std::string want = "[";
    want += std::to_string(value);
    want += ',';
    want += std::to_string(-static_cast<int64_t>(value / 2));
    want += ",\"";
    want += std::to_string(value / 3);
    want += "\":]";
    EXPECT_EQ(w.take(), want);
  }
}

// Digits come from a fixed-point form, pair by pair; every pair of every size must be the exact one.
TEST(JsonWriter, DecimalDigitsOfEverySizeMatchToChars) {
  std::vector<uint64_t> values;
  // Takes in every number of one to six digits, and so every input of the kScale4 and kScale6
  // forms.
  for (uint64_t v = 0; v <= 2000000; ++v) values.push_back(v);
  std::mt19937_64 bits(20261216);
  // The shift spreads the values over all bit lengths; unshifted, nearly all would have 19 or 20
  // digits.
  for (int i = 0; i < 400000; ++i) values.push_back(bits() >> (i % 64));
  char got[32];
  char want[32];
  for (uint64_t value : values) {
    // write_decimal adds no terminator, so the returned end gives the length.
    const std::string_view a(got, static_cast<size_t>(write_decimal(got, value) - got));
    const char* const end = std::to_chars(want, want + sizeof want, value).ptr;
    const std::string_view b(want, static_cast<size_t>(end - want));
    ASSERT_EQ(a, b);
  }
}

// Id-keyed money objects are written in one piece; commas, braces and every key must come out as the
// member-by-member writes give them.
TEST(JsonWriter, CentsObjectsMatchTheirMembersWrittenOneByOne) {
  const JsonKey keys[] = {JsonKey::of_integer(10), JsonKey::of_integer(-2), "amount"};
  // One amount for each way of writing: 12345.5 rounds up to 123.46, -0.4 rounds to zero but keeps
  // its sign as -0.0, and 1e300 is too large for the cents path and goes through
  // write_rounded_real.
  const double scaled[] = {12345.5, -0.4, 1e300};
  // Count 0 must still give "{}".
  for (size_t count = 0; count <= 3; ++count) {
    SCOPED_TRACE(count);
    JsonWriter fused;
    JsonWriter plain;
    for (JsonWriter* w : {&fused, &plain}) {
      w->begin_array();
      w->integer(1);
    }
    size_t next = 0;
    // The template argument is the number of bytes copied per key; kMaxBytes + 1 is the largest
    // that JsonKey::write accepts and holds any key with its comma.
    fused.cents_object<JsonKey::kMaxBytes + 1>(count, [&] {
      const size_t i = next++;
      return std::pair<const JsonKey*, double>(&keys[i], scaled[i]);
    });
    plain.begin_object();
    for (size_t i = 0; i < count; ++i) {
      plain.key(keys[i]);
      plain.cents(scaled[i]);
    }
    plain.end_object();
    // The member after the object shows that cents_object leaves the comma state as end_object
    // does, even when the object is empty.
    for (JsonWriter* w : {&fused, &plain}) {
      w->cents_member(keys[2], 5.0);  // not in an object, but the comma rule is the same
      w->end_array();
    }
    EXPECT_EQ(fused.take(), plain.take());
  }
  JsonWriter w;
  w.begin_object();
  // Amounts are in cents: 250 is 2 and the pair 50, whose final 0 is dropped, giving 2.5. -0.2
  // rounds to zero and keeps its sign.
  w.cents_member("a", 250.0);
  w.cents_member("b", -0.2);
  w.end_object();
  EXPECT_EQ(w.take(), R"({"a":2.5,"b":-0.0})");
}

TEST(JsonKey, OfTextTakesOnlyTextsThatNeedNoEscaping) {
  // kMaxBytes includes both quotes and the colon, so the longest name has 37 characters; the case
  // with one more is refused.
  const std::string longest(JsonKey::kMaxBytes - 3, 'x');
  // Named so that it outlives the table, which keeps only its c_str().
  const std::string quoted_longest = '"' + longest + '"';
  struct Case {
    std::string text;
    const char* quoted;  // null when refused
  } cases[] = {{"2026-01-01", "\"2026-01-01\""},
               {"", "\"\""},
               {longest, quoted_longest.c_str()},
               {longest + "x", nullptr},
               {"say \"hi\"", nullptr},
               {"back\\slash", nullptr},
               {"tab\t", nullptr},
               {"\xc3\xa9", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<JsonKey> key = JsonKey::of_text(c.text);
    ASSERT_EQ(key.has_value(), c.quoted != nullptr);
    if (!key) continue;
    EXPECT_EQ(key->quoted(), c.quoted);
    JsonWriter w;
    w.begin_object();
    w.key(*key);
    w.integer(1);
    // The same key again, now with a comma: write() starts its copy one byte earlier than for a
    // first member.
    w.key(*key);
    w.raw(key->quoted());
    w.end_object();
    const std::string quoted = c.quoted;
    EXPECT_EQ(w.take(), qm::format("{{{}:1,{}:{}}}", quoted, quoted, quoted));
  }
}

// The digit generator's own text in fixed form, as json_real_text writes a real below 1e16.
std::string generator_text(double value) {
  char buf[64];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  std::string text(buf, end);
  // to_chars writes a whole value without a point ("45").
  if (text.find('.') == std::string::npos) text += ".0";
  return text;
}

// Money is written by a shortcut for whole cents; it must give the generator's digits for every amount.
TEST(JsonWriter, WholeCentsHaveTheDigitGeneratorsText) {
  std::vector<double> values;
  for (int64_t cents = -100000; cents <= 100000; ++cents) values.push_back(static_cast<double>(cents) / 100.0);
  std::mt19937_64 bits(20260316);
  for (int i = 0; i < 200000; ++i) {
    // Cents up to 2^47 reach past where the shortcut stops (2^40 units).
    const auto cents = static_cast<int64_t>(bits() >> (17 + i % 40));
    // Dividing by 100.0 gives the double nearest to the amount, the one value that write_cents
    // accepts for that number of cents.
    values.push_back(static_cast<double>(i % 2 ? -cents : cents) / 100.0);
  }
  for (double near : {1099511627776.0, 1e12, 99999999999.99}) {
    // Adding 0.01 rounds at each step, so the sums can drift off the double nearest to a cent;
    // those must fall back to the generator.
    for (double x = near - 0.05; x <= near + 0.05; x += 0.01) values.push_back(x);
    // The neighbour just below rounds to the same cents but is a different real, so the shortcut
    // has to decline it.
    values.push_back(std::nextafter(near, 0.0));
  }
  // Reals that are not whole cents: 0.1 + 0.2 rounds to 30 cents, but 30 / 100.0 is a different
  // double, so all its digits must appear.
  values.insert(values.end(), {0.1 + 0.2, 1.005, 2.675, 1e-3, 0.125, 1234.5678});
  for (double value : values) {
    ASSERT_EQ(json_real_text(value), generator_text(value)) << value;
  }
}

}  // namespace
}  // namespace qm
