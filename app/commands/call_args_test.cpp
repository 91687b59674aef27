/*
 * Reads single keys through read_arg and compares either the exact refusal text or the typed value
 * that comes back. The first test is a table of arguments, kinds and reasons, the second looks at
 * the stored values, and the third passes a null pointer, which stands for a call that carried
 * bytes.
 */
#include "app/commands/call_args.h"

#include <gtest/gtest.h>

#include <string>

#include "core/json_input.h"

namespace qm::commands {
namespace {

// One key read by each kind; the reason is what the bridge puts after "invalid args `k` for command `c`: ".
TEST(ReadArg, RefusesWithTheBridgesReasons) {
  // The range rows step over both ends: 9223372036854775807 and -9223372036854775808 are accepted,
  // while one more or one less is a value error. 18446744073709551615 still fits an unsigned
  // 64-bit integer and 18446744073709551616 does not, so they reach the same wording through
  // different halves of the condition in read_integer.
  struct Case {
    const char* name;
    // A std::string because the nesting rows build their text at run time. Only the value under k
    // is measured, so the enclosing object does not count towards the 128 levels.
    std::string args;  // JSON text
    ArgKind kind;
    // An empty reason checks acceptance alone; what the value became is left to the next test.
    const char* reason;  // empty: accepted
  } cases[] = {
      {"integer missing", R"({})", ArgKind::kInteger, "command c missing required key k"},
      {"integer null", R"({"k": null})", ArgKind::kInteger, "invalid type: null, expected i64"},
      {"integer as real", R"({"k": 5.0})", ArgKind::kInteger,
       "invalid type: floating point `5.0`, expected i64"},
      {"integer as text", R"({"k": "5"})", ArgKind::kInteger, "invalid type: string \"5\", expected i64"},
      {"integer as bool", R"({"k": true})", ArgKind::kInteger, "invalid type: boolean `true`, expected i64"},
      {"integer as list", R"({"k": [1]})", ArgKind::kInteger, "invalid type: sequence, expected i64"},
      {"integer as object", R"({"k": {}})", ArgKind::kInteger, "invalid type: map, expected i64"},
      {"integer just above range", R"({"k": 9223372036854775808})", ArgKind::kInteger,
       "invalid value: integer `9223372036854775808`, expected i64"},
      {"integer at u64 max", R"({"k": 18446744073709551615})", ArgKind::kInteger,
       "invalid value: integer `18446744073709551615`, expected i64"},
      {"integer above u64", R"({"k": 18446744073709551616})", ArgKind::kInteger,
       "invalid value: integer `18446744073709551616`, expected i64"},
      {"integer below range", R"({"k": -9223372036854775809})", ArgKind::kInteger,
       "invalid value: integer `-9223372036854775809`, expected i64"},
      {"integer beyond 64 bits as text", R"({"k": -99999999999999999999})", ArgKind::kText,
       "invalid type: integer `-99999999999999999999`, expected a string"},
      {"integer max", R"({"k": 9223372036854775807})", ArgKind::kInteger, ""},
      {"integer min", R"({"k": -9223372036854775808})", ArgKind::kInteger, ""},
      {"integer in exponent form", R"({"k": 1e2})", ArgKind::kInteger,
       "invalid type: floating point `100.0`, expected i64"},
      {"text missing", R"({})", ArgKind::kText, "command c missing required key k"},
      {"text null", R"({"k": null})", ArgKind::kText, "invalid type: null, expected a string"},
      {"text as integer", R"({"k": 5})", ArgKind::kText, "invalid type: integer `5`, expected a string"},
      {"text empty", R"({"k": ""})", ArgKind::kText, ""},
      {"json missing", R"({})", ArgKind::kJson, "command c missing required key k"},
      {"json null", R"({"k": null})", ArgKind::kJson, ""},
      {"json number", R"({"k": 3})", ArgKind::kJson, ""},
      {"json 128 levels", std::string(R"({"k": )") + std::string(128, '[') + std::string(128, ']') + "}",
       ArgKind::kJson, ""},
      {"json 129 levels", std::string(R"({"k": )") + std::string(129, '[') + std::string(129, ']') + "}",
       ArgKind::kJson, "nested more than 128 levels deep"},
      {"optional text absent", R"({})", ArgKind::kOptionalText, ""},
      {"optional text null", R"({"k": null})", ArgKind::kOptionalText, ""},
      {"optional text as integer", R"({"k": 7})", ArgKind::kOptionalText,
       "invalid type: integer `7`, expected a string"},
      {"optional integer absent", R"({})", ArgKind::kOptionalInteger, ""},
      {"optional integer null", R"({"k": null})", ArgKind::kOptionalInteger, ""},
      {"optional integer as real", R"({"k": 5.0})", ArgKind::kOptionalInteger,
       "invalid type: floating point `5.0`, expected i64"},
      {"optional integer above range", R"({"k": 9223372036854775808})", ArgKind::kOptionalInteger,
       "invalid value: integer `9223372036854775808`, expected i64"},
      {"required key of a list", R"([1, 2])", ArgKind::kInteger, "command c missing required key k"},
      {"required key of null", R"(null)", ArgKind::kJson, "command c missing required key k"},
      {"required key of a text", R"("k")", ArgKind::kText, "command c missing required key k"},
      {"optional key of a list", R"([1])", ArgKind::kOptionalText, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Json::parse would read an integer beyond 64 bits as a floating point number and lose the
    // digits that the range rows expect back in the reason.
    Json args = parse_json(c.args);
    auto got = read_arg(&args, "c", ArgDef{"k", c.kind});
    if (*c.reason == '\0') {
      // The streamed message is evaluated only when the check fails, so error() is not called on
      // an accepted result.
      EXPECT_TRUE(got.has_value()) << got.error();
    } else {
      // Must be an ASSERT: calling error() on a result that holds a value is undefined. A failure
      // here ends the whole test, so later rows do not run.
      ASSERT_FALSE(got.has_value());
      EXPECT_EQ(got.error(), c.reason);
    }
  }
}

TEST(ReadArg, KeepsTheValueOfEachKind) {
  Json args = Json::parse(R"({"i": -4, "t": "x", "j": null, "ot": "2026-03", "oi": 9223372036854775807})");
  // std::get throws when the variant holds another alternative, so these lines check the stored
  // type as well as the value.
  EXPECT_EQ(std::get<int64_t>(*read_arg(&args, "c", {"i", ArgKind::kInteger})), -4);
  EXPECT_EQ(std::get<std::string>(*read_arg(&args, "c", {"t", ArgKind::kText})), "x");
  // For kJson a null is a value of its own, kept as JSON null and not taken for a missing key.
  EXPECT_TRUE(std::get<Json>(*read_arg(&args, "c", {"j", ArgKind::kJson})).is_null());
  EXPECT_EQ(std::get<std::optional<std::string>>(*read_arg(&args, "c", {"ot", ArgKind::kOptionalText})),
            "2026-03");
  EXPECT_EQ(std::get<std::optional<int64_t>>(*read_arg(&args, "c", {"oi", ArgKind::kOptionalInteger})),
            INT64_MAX);
  // The key "none" is not in args, so this is the absent case: an empty optional of the integer
  // type.
  EXPECT_EQ(std::get<std::optional<int64_t>>(*read_arg(&args, "c", {"none", ArgKind::kOptionalInteger})),
            std::nullopt);
}

TEST(ReadArg, BytesPayloadRefusesRequiredKeysOnly) {
  // With no JSON at all, the kind alone decides. A required key is refused with the bytes reason,
  // which differs from the one for a key missing from an object.
  auto required = read_arg(nullptr, "update_bill", {"billId", ArgKind::kInteger});
  ASSERT_FALSE(required.has_value());
  EXPECT_EQ(required.error(),
            "command update_bill expected a value for key billId but the IPC call used a bytes payload");
  // The optional kind accepts the same null pointer and yields an empty text optional.
  auto optional = read_arg(nullptr, "this_month", {"month", ArgKind::kOptionalText});
  ASSERT_TRUE(optional.has_value());
  EXPECT_EQ(std::get<std::optional<std::string>>(*optional), std::nullopt);
}

}  // namespace
}  // namespace qm::commands
