/*
 * Reads one body holding values of many JSON kinds through the three optional readers, then checks
 * the errors that the required readers build.
 */
#include "app/commands/body_fields.h"

#include <gtest/gtest.h>

namespace qm::commands {
namespace {

TEST(BodyFields, OtherKindsCountAsMissing) {
  // 7.0 and 1e2 are whole in value but written with a fraction or an exponent, so they read as
  // numbers and not as integers. 9223372036854775808 is 2^63, one above the largest int64_t; as a
  // power of two it is exact in a double, so comparing for equality works.
  const Json body = Json::parse(R"({"i": 7, "neg": -2, "real": 7.0, "exp": 1e2, "big": 9223372036854775808,
                                    "t": "x", "empty": "", "null": null, "flag": true, "list": [1]})");
  struct Case {
    const char* key;
    std::optional<int64_t> integer;
    std::optional<double> number;
    std::optional<std::string> text;
  } cases[] = {
      {"i", 7, 7.0, {}},
      {"neg", -2, -2.0, {}},
      {"real", {}, 7.0, {}},
      {"exp", {}, 100.0, {}},
      {"big", {}, 9223372036854775808.0, {}},
      {"t", {}, {}, "x"},
      {"empty", {}, {}, ""},
      {"null", {}, {}, {}},
      {"flag", {}, {}, {}},
      {"list", {}, {}, {}},
      {"absent", {}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(body_int(body, c.key), c.integer);
    EXPECT_EQ(body_number(body, c.key), c.number);
    EXPECT_EQ(body_text(body, c.key), c.text);
  }
  for (const char* not_object : {"null", "[1]", "\"i\"", "7"}) {
    SCOPED_TRACE(not_object);
    EXPECT_EQ(body_int(Json::parse(not_object), "i"), std::nullopt);
  }
}

TEST(BodyFields, RequiredFieldsNameThemselves) {
  // Both keys are present with the wrong kind: 5 is not turned into text, nor "12" into a number.
  const Json body = Json::parse(R"({"label": 5, "amount": "12"})");
  EXPECT_EQ(require_text(body, "label").error().detail, "label required");
  EXPECT_EQ(require_number(body, "amount").error().detail, "amount required");
  EXPECT_EQ(require_int(Json(nullptr), "bill_id").error(), command_error("bill_id required"));
  EXPECT_EQ(require_number(Json::parse(R"({"amount": 3})"), "amount").value(), 3.0);
}

}  // namespace
}  // namespace qm::commands
