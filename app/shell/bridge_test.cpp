/*
 * Drives handle_page_message with page envelopes as text and checks what comes back: a reply for a
 * call that carries the run's key, or a one-line refusal with no call to the handler. FakeHandler
 * serves where envelopes, arguments and refusals are at stake. RealDispatcher serves where the
 * dispatcher itself must cope with JSON nested too deep or integers too large. The last test looks
 * at the text of the injected script instead.
 */
#include "app/shell/bridge.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/env.h"
#include "app/shell/bridge_script.h"
#include "core/clock.h"

namespace qm::shell {
namespace {

using commands::Reply;

// Holds no quote or backslash, so the tests below can paste it into hand-written JSON unescaped.
constexpr std::string_view kKey = "HelloWorld00000%nSc0";

// A handler that records what reached it and answers by the command's name.
struct FakeHandler {
  std::vector<std::pair<std::string, Json>> calls;

  // The returned function holds a pointer to this object, so the object has to outlive it and must
  // not be moved in between.
  CommandHandler handler() {
    return [this](std::string_view name, const Json& args) {
      calls.emplace_back(std::string(name), args);
      Reply reply;
      if (name == "get_settings") {
        reply.value = Json{{"birth_year", 1980}, {"projection_end_year", 2066}};
      } else if (name == "project") {
        // Ready JSON text: the space after each colon and months standing before b let the test
        // see that the text reached the reply without being parsed and written again.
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

// The program's own dispatcher on a database that does not exist: what it answers before any open.
struct RealDispatcher {
  // Members are initialized in the order they are declared, so context, built from the other two,
  // has to stay last.
  MapEnv env{{{"QUILLMARSH_DB", "/nonexistent/quillmarsh.db"}}};
  FixedClock clock{std::chrono::year_month_day{std::chrono::year(2026), std::chrono::month(3), std::chrono::day(10)}};
  commands::Context context{clock, env};

  CommandHandler handler() {
    return [this](std::string_view name, const Json& args) { return commands::dispatch_command(context, name, args); };
  }
};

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
    // The name arrives with its letter case kept: Project is not folded to project, so it falls to
    // the rejected branch and is still recorded.
    EXPECT_EQ(fake.calls[0].first, c.envelope["cmd"].get<std::string>());
  }
}

TEST(HandlePageMessage, PassesTheArgumentsAsSent) {
  FakeHandler fake;
  // The last number is 2^64 - 1, the largest unsigned 64-bit value; read as a double it would
  // become 18446744073709551616.
  const Json args = {{"billId", 5}, {"body", {{"amount", 12.5}, {"name", "Rent"}}}, {"big", 18446744073709551615u}};
  handle_page_message(message({{"key", kKey}, {"cmd", "update_bill"}, {"args", args}}), kKey, fake.handler());
  // Missing args come to the handler as null, and args that are no object, as in the next call,
  // come as they are: judging their shape is left to the handler.
  handle_page_message(message({{"key", kKey}, {"cmd", "list_bills"}}), kKey, fake.handler());
  handle_page_message(message({{"key", kKey}, {"cmd", "list_bills"}, {"args", "raw"}}), kKey, fake.handler());
  ASSERT_EQ(fake.calls.size(), 3u);
  EXPECT_EQ(fake.calls[0].second, args);
  EXPECT_TRUE(fake.calls[0].second["big"].is_number_unsigned());
  EXPECT_TRUE(fake.calls[1].second.is_null());
  EXPECT_EQ(fake.calls[2].second, "raw");
}

// The wrong key differs from the right one in its last character alone and the prefix matches its
// first ten, so a comparison that stops early would let one of them through.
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
  // The name is written as a JSON string, so its line break shows as a backslash and an n and
  // cannot begin a log line of its own.
  EXPECT_EQ(outcome.refusal, "quillmarsh: refused a page call without this run's invoke key: \"get_settings\\nforged line\"");
}

// The page's JSON as the dispatcher meets it: however deep, the call is refused with the bridge's text (the
// argument is read before any database), and the next call is answered.
TEST(HandlePageMessage, RefusesDeeplyNestedArgumentsAndGoesOn) {
  RealDispatcher real;
  const CommandHandler dispatcher = real.handler();
  const std::string envelope = "{\"key\": \"" + std::string(kKey) + "\", \"cmd\": ";
  for (bool objects : {false, true}) {
    SCOPED_TRACE(objects ? "objects" : "arrays");
    std::string deep;
    for (int i = 0; i < 1'000'000; ++i) deep += objects ? "{\"a\":" : "[";
    deep += "1";
    // As many closers as openers, around the number 1: the text is well-formed, so depth is the
    // one ground for turning it down.
    deep.append(1'000'000, objects ? '}' : ']');
    const BridgeOutcome refused =
        handle_page_message(envelope + "\"update_settings\", \"args\": {\"body\": " + deep + "}}", kKey, dispatcher);
    ASSERT_TRUE(refused.reply.has_value());
    EXPECT_EQ(*refused.reply, R"({"err":"invalid args `body` for command `update_settings`: nested more than 128 levels deep"})");
    const BridgeOutcome next = handle_page_message(envelope + "\"Project\"}", kKey, dispatcher);
    ASSERT_TRUE(next.reply.has_value());
    EXPECT_EQ(*next.reply, R"({"err":"Command Project not found"})");
  }
}

// Integer literals beyond 64 bits reach the dispatcher as written and are refused as values.
TEST(HandlePageMessage, RefusesIntegersBeyondSixtyFourBitsAsValues) {
  RealDispatcher real;
  const CommandHandler dispatcher = real.handler();
  // One below the least signed 64-bit integer and one above the greatest unsigned one; both are
  // kept as text because no 64-bit integer type holds them.
  for (const char* id : {"-9223372036854775809", "18446744073709551616"}) {
    SCOPED_TRACE(id);
    const BridgeOutcome outcome = handle_page_message(
        "{\"key\": \"" + std::string(kKey) + "\", \"cmd\": \"delete_bill\", \"args\": {\"billId\": " + id + "}}", kKey,
        dispatcher);
    ASSERT_TRUE(outcome.reply.has_value());
    EXPECT_EQ(*outcome.reply, dump_json(Json{{"err", "invalid args `billId` for command `delete_bill`: invalid value: "
                                                     "integer `" + std::string(id) + "`, expected i64"}}));
  }
}

// A refused call's name is logged by its first bytes only, whatever its size.
TEST(HandlePageMessage, CutsALongNameInTheRefusal) {
  FakeHandler fake;
  const BridgeOutcome outcome = handle_page_message(message({{"cmd", std::string(5'000'000, 'x')}}), kKey, fake.handler());
  // The name is quoted before it is cut: 5000000 letters and two quotes make 5000002 bytes, and
  // the 64 bytes kept are the opening quote and 63 letters.
  EXPECT_EQ(outcome.refusal, "quillmarsh: refused a page call without this run's invoke key: \"" + std::string(63, 'x') +
                                 "... (5000002 bytes)");
  // Here the quote and 62 letters fill 63 bytes and the first é takes bytes 64 and 65, so the cut
  // falls back to 63; the total is 1 + 62 + 4 + 1 = 68.
  const BridgeOutcome accented =
      handle_page_message(message({{"cmd", std::string(62, 'a') + "\u00e9\u00e9"}}), kKey, fake.handler());
  // The cut never splits a character: the é that straddles it goes whole.
  EXPECT_EQ(accented.refusal,
            "quillmarsh: refused a page call without this run's invoke key: \"" + std::string(62, 'a') + "... (68 bytes)");
}

TEST(BridgeScript, HoldsTheKeyAsAStringLiteral) {
  const std::string key = "a\"b\\c/</script>()";
  const std::string script = bridge_script(key);
  // The quote and the backslash each gain a backslash while the slash stays bare. The raw string
  // needs its js delimiter because the text itself holds a closing parenthesis followed by a
  // quote.
  EXPECT_NE(script.find(R"js(const key = "a\"b\\c/</script>()";)js"), std::string::npos) << script;
  EXPECT_NE(script.find("window.webkit.messageHandlers.quillmarshInvoke"), std::string::npos);
  EXPECT_NE(script.find("'__QUILLMARSH__'"), std::string::npos);
}

}  // namespace
}  // namespace qm::shell
