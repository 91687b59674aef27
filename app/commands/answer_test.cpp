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
      {"written in its envelope", Answer::written_in_envelope([](JsonWriter& out) {
         out.begin_object();
         out.key("b");
         out.integer(1);
         out.end_object();
       }),
       R"({"b":1})", R"({"ok":{"b":1}})", Json{{"b", 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(dump_json(c.answer), c.text);
    EXPECT_EQ(ok_envelope(c.answer), c.envelope);
    EXPECT_EQ(answer_json(c.answer), c.json);
    Answer moved = c.answer;
    EXPECT_EQ(ok_envelope(std::move(moved)), c.envelope);
    moved = c.answer;
    EXPECT_EQ(take_json_text(std::move(moved)).text(), c.text);
  }
}

// The page's largest answers travel in the buffer they were written in: the bridge sends it whole, the dev
// server the document inside it.
TEST(Answer, WrittenInItsEnvelopeMovesOutWithoutACopy) {
  const std::string label(4096, 'x');
  auto written = [&] { return Answer::written_in_envelope([&](JsonWriter& out) { out.string(label); }); };
  Answer for_bridge = written();
  const char* document = for_bridge.text().data();
  const std::string envelope = ok_envelope(std::move(for_bridge));
  EXPECT_EQ(envelope, R"({"ok":")" + label + R"("})");
  EXPECT_EQ(envelope.data() + 6, document);

  Answer for_server = written();
  document = for_server.text().data();
  const TextSpan body = take_json_text(std::move(for_server));
  EXPECT_EQ(body.text(), '"' + label + '"');
  EXPECT_EQ(body.text().data(), document);
}

TEST(Answer, TextThatIsNotJsonParsesAsDiscardedWithoutThrowing) {
  EXPECT_TRUE(answer_json(JsonText{"{\"a\":"}).is_discarded());
}

}  // namespace
}  // namespace qm::commands
