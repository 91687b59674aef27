#include "app/shell/bridge.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/shell/bridge_script.h"

namespace qm::shell {
namespace {

using commands::Reply;

constexpr std::string_view kKey = "HelloWorld00000%nSc0";

// A handler that records what reached it and answers by the command's name.
struct FakeHandler {
  std::vector<std::pair<std::string, Json>> calls;

  CommandHandler handler() {
    return [this](std::string_view name, const Json& args) {
      calls.emplace_back(std::string(name), args);
      Reply reply;
      if (name == "get_settings") {
        reply.value = Json{{"birth_year", 1980}, {"projection_end_year", 2066}};
      } else if (name == "project") {
        reply.value = commands::JsonText{R"({"months": {}, "b": 1})"};
      } else if (name == "delete_bill") {
        reply.value = Json(nullptr);
      } else if (name == "update_bill") {
        reply.kind = Reply::Kind::kError;
        reply.error = {"error", "update_bill: invalid: bills 9 not found"};
      } else if (name == "explode") {
        throw std::runtime_error("handler failed");
      } else {
        reply.kind = Reply::Kind::kRejected;
        reply.rejection = "Command " + std::string(name) + " not found";
      }
      return reply;
    };
  }
};

std::string message(const Json& envelope) { return dump_json(envelope); }

TEST(HandlePageMessage, AnswersKeyedCallsWithTheirEnvelope) {
  struct Case {
    const char* name;
    Json envelope;
    const char* reply;
  } cases[] = {
      {"answer",
       {{"key", kKey}, {"cmd", "get_settings"}, {"args", Json::object()}},
       R"({"ok":{"birth_year":1980,"projection_end_year":2066}})"},
      {"text answer passed through",
       {{"key", kKey}, {"cmd", "project"}, {"args", Json::object()}},
       R"({"ok":{"months": {}, "b": 1}})"},
      {"null answer", {{"key", kKey}, {"cmd", "delete_bill"}, {"args", {{"billId", 3}}}}, R"({"ok":null})"},
      {"command error",
       {{"key", kKey}, {"cmd", "update_bill"}, {"args", {{"billId", 9}}}},
       R"({"err":{"code":"error","detail":"update_bill: invalid: bills 9 not found"}})"},
      {"bridge text", {{"key", kKey}, {"cmd", "Project"}, {"args", Json::object()}}, R"({"err":"Command Project not found"})"},
      {"thrown", {{"key", kKey}, {"cmd", "explode"}}, R"({"err":"handler failed"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeHandler fake;
    const BridgeOutcome outcome = handle_page_message(message(c.envelope), kKey, fake.handler());
    ASSERT_TRUE(outcome.reply.has_value()) << outcome.refusal;
    EXPECT_EQ(*outcome.reply, c.reply);
    ASSERT_EQ(fake.calls.size(), 1u);
    EXPECT_EQ(fake.calls[0].first, c.envelope["cmd"].get<std::string>());
  }
}

TEST(HandlePageMessage, PassesTheArgumentsAsSent) {
  FakeHandler fake;
  const Json args = {{"billId", 5}, {"body", {{"amount", 12.5}, {"name", "Rent"}}}, {"big", 18446744073709551615u}};
  handle_page_message(message({{"key", kKey}, {"cmd", "update_bill"}, {"args", args}}), kKey, fake.handler());
  handle_page_message(message({{"key", kKey}, {"cmd", "list_bills"}}), kKey, fake.handler());
  handle_page_message(message({{"key", kKey}, {"cmd", "list_bills"}, {"args", "raw"}}), kKey, fake.handler());
  ASSERT_EQ(fake.calls.size(), 3u);
  EXPECT_EQ(fake.calls[0].second, args);
  EXPECT_TRUE(fake.calls[0].second["big"].is_number_unsigned());
  EXPECT_TRUE(fake.calls[1].second.is_null());
  EXPECT_EQ(fake.calls[2].second, "raw");
}

TEST(HandlePageMessage, RefusesWithoutAnswerUnlessTheKeyMatches) {
  struct Case {
    const char* name;
    std::string message;
  } cases[] = {
      {"no key", message({{"cmd", "get_settings"}, {"args", Json::object()}})},
      {"wrong key", message({{"key", "HelloWorld00000%nSc1"}, {"cmd", "get_settings"}})},
      {"key prefix", message({{"key", "HelloWorld"}, {"cmd", "get_settings"}})},
      {"key not text", message({{"key", 7}, {"cmd", "get_settings"}})},
      {"empty key", message({{"key", ""}, {"cmd", "get_settings"}})},
      {"no command", message({{"key", kKey}, {"args", Json::object()}})},
      {"command not text", message({{"key", kKey}, {"cmd", 12}})},
      {"not an object", message(Json::array({kKey, "get_settings"}))},
      {"not JSON", "{\"key\": \"HelloWorld00000%nSc0\", \"cmd\": "},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeHandler fake;
    const BridgeOutcome outcome = handle_page_message(c.message, kKey, fake.handler());
    EXPECT_FALSE(outcome.reply.has_value());
    EXPECT_TRUE(fake.calls.empty());
    EXPECT_TRUE(outcome.refusal.starts_with("quillmarsh: refused a page call")) << outcome.refusal;
    EXPECT_EQ(outcome.refusal.find('\n'), std::string::npos);
  }
}

TEST(HandlePageMessage, KeepsTheRefusalOnOneLine) {
  FakeHandler fake;
  const BridgeOutcome outcome =
      handle_page_message(message({{"cmd", "get_settings\nforged line"}}), kKey, fake.handler());
  EXPECT_EQ(outcome.refusal, "quillmarsh: refused a page call without this run's invoke key: \"get_settings\\nforged line\"");
}

TEST(BridgeScript, HoldsTheKeyAsAStringLiteral) {
  const std::string key = "a\"b\\c/</script>()";
  const std::string script = bridge_script(key);
  EXPECT_NE(script.find(R"js(const key = "a\"b\\c/</script>()";)js"), std::string::npos) << script;
  EXPECT_NE(script.find("window.webkit.messageHandlers.quillmarshInvoke"), std::string::npos);
  EXPECT_NE(script.find("'__QUILLMARSH__'"), std::string::npos);
}

}  // namespace
}  // namespace qm::shell
