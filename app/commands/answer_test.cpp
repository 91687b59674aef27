#include "app/commands/answer.h"

#include <gtest/gtest.h>

namespace qm::commands {
namespace {

TEST(Answer, TextPassesThroughAsItStandsAndValuesAreDumped) {
  // Keys out of order and spaces: a text that went through a tree would not come back like this.
  const std::string text = R"({"b": 1, "a": [2.50, "x"]})";
  struct Case {
    const char* name;
    Answer answer;
    std::string text;
    std::string envelope;
    Json json;
  } cases[] = {
      {"text", JsonText{text}, text, R"({"ok":{"b": 1, "a": [2.50, "x"]}})",
       Json{{"a", Json::array({2.5, "x"})}, {"b", 1}}},
      {"value", Json{{"b", 1}, {"a", 2.0}}, R"({"a":2.0,"b":1})", R"({"ok":{"a":2.0,"b":1}})",
       Json{{"a", 2.0}, {"b", 1}}},
      {"null", Answer(), "null", R"({"ok":null})", Json()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(dump_json(c.answer), c.text);
    EXPECT_EQ(ok_envelope(c.answer), c.envelope);
    EXPECT_EQ(answer_json(c.answer), c.json);
  }
}

TEST(Answer, TextThatIsNotJsonParsesAsDiscardedWithoutThrowing) {
  EXPECT_TRUE(answer_json(JsonText{"{\"a\":"}).is_discarded());
}

}  // namespace
}  // namespace qm::commands
