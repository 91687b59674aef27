/*
 * Checks when a clearable field counts as given, and with what value, by reading each sample body
 * once under each policy.
 */
#include "app/commands/body_presence.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace qm::commands {
namespace {

// The one reading of a nullable column's field, under both policies for a value of another kind.
TEST(BodyClearable, ReadsPresentClearedOrAbsentByTheFieldsPolicy) {
  struct Case {
    const char* body;
    bool kept_given;     // given under OtherKind::kKeeps
    bool cleared_given;  // given under OtherKind::kClears
    // One column serves both policies, because the policy changes given and not the value: "4"
    // read as an integer leaves value empty either way, but is given under kClears.
    std::optional<int64_t> value;
  } cases[] = {
      {R"({})", false, false, std::nullopt},
      {R"(null)", false, false, std::nullopt},
      {R"({"f": 4})", true, true, 4},
      {R"({"f": null})", true, true, std::nullopt},
      {R"({"f": "4"})", false, true, std::nullopt},
      {R"({"f": 4.5})", false, true, std::nullopt},
      {R"({"f": true})", false, true, std::nullopt},
      {R"({"f": []})", false, true, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    const Json body = Json::parse(c.body);
    const Clearable<int64_t> kept = body_clearable_int(body, "f");
    const Clearable<int64_t> cleared = body_clearable_int(body, "f", OtherKind::kClears);
    EXPECT_EQ(kept.given, c.kept_given);
    EXPECT_EQ(cleared.given, c.cleared_given);
    EXPECT_EQ(kept.value, c.value);
    EXPECT_EQ(cleared.value, c.value);
  }
  // An empty text is a value and not a clear, so the optional holds "" here.
  EXPECT_EQ(body_clearable_text(Json::parse(R"({"f": ""})"), "f").value, std::optional<std::string>(""));
  // The text "1" is not converted to a number, and the default policy then reads the field as not
  // given.
  EXPECT_FALSE(body_clearable_number(Json::parse(R"({"f": "1"})"), "f").given);
  EXPECT_TRUE(body_clearable_text(Json::parse(R"({"f": 1})"), "f", OtherKind::kClears).given);
}

}  // namespace
}  // namespace qm::commands
