#include "tests/fuzz/bridge_fuzz.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/commands/dispatch.h"
#include "app/shell/bridge.h"
#include "core/json.h"

namespace qm::fuzz {
namespace {

using commands::Reply;

// A key in the shape the window makes: 20 Z85 digits.
constexpr std::string_view kKey = "x9#Lq0v.Pz{m7]Wd!eR2";

[[noreturn]] void broken(std::string_view rule, std::string_view message) {
  std::fprintf(stderr, "bridge fuzz: %.*s\nmessage: %.*s\n", static_cast<int>(rule.size()), rule.data(),
               static_cast<int>(message.size()), message.data());
  std::abort();
}

// Answers by the name's first letter, so every kind of reply and a throwing handler are reached.
Reply fake_reply(std::string_view name, const Json& args) {
  switch (name.empty() ? '\0' : name.front()) {
    case 'e':
      return {Reply::Kind::kError, {}, {"invalid", std::string(name) + ": invalid: " + dump_json(args)}, {}};
    case 'r':
      return {Reply::Kind::kRejected, {}, {}, "Command " + std::string(name) + " not found"};
    case 't':
      throw std::runtime_error(std::string(name));
    default:
      return {Reply::Kind::kOk, {args}, {}, {}};
  }
}

// A message from the input: mostly the input's own text, else an envelope built from it with this run's key
// (a near miss now and then), so that most calls get past the key.
std::string message_of(const uint8_t* data, size_t size) {
  if (size == 0 || data[0] % 3 != 0) return std::string(reinterpret_cast<const char*>(data), size);
  FuzzedDataProvider in(data + 1, size - 1);
  Json envelope = Json::object();
  switch (in.ConsumeIntegralInRange<int>(0, 5)) {
    case 0: break;
    case 1: envelope["key"] = std::string(kKey.substr(0, 19)); break;
    case 2: envelope["key"] = std::string(kKey) + " "; break;
    case 3: envelope["key"] = 20; break;
    default: envelope["key"] = std::string(kKey);
  }
  if (in.ConsumeBool()) {
    const std::string name = in.ConsumeRandomLengthString(40);
    if (in.ConsumeBool()) envelope["cmd"] = name;
    else envelope["cmd"] = Json::array({name});
  }
  if (in.ConsumeBool()) {
    const std::string args = in.ConsumeRemainingBytesAsString();
    const Json parsed = Json::parse(args, nullptr, /*allow_exceptions=*/false);
    envelope["args"] = parsed.is_discarded() ? Json(args) : parsed;
  }
  // Invalid UTF-8 from the input cannot be written as JSON; such an envelope is sent as the raw bytes.
  try {
    return envelope.dump();
  } catch (const std::exception&) {
    return std::string(reinterpret_cast<const char*>(data), size);
  }
}

}  // namespace

void run_bridge_input(const uint8_t* data, size_t size) {
  const std::string message = message_of(data, size);
  bool called = false;
  std::string called_name;
  Json called_args;
  const shell::CommandHandler handler = [&](std::string_view name, const Json& args) {
    called = true;
    called_name = std::string(name);
    called_args = args;
    return fake_reply(name, args);
  };
  const shell::BridgeOutcome outcome = shell::handle_page_message(message, kKey, handler);

  if (!outcome.reply) {
    if (called) broken("the handler ran but the call got no reply", message);
    if (outcome.refusal.rfind("quillmarsh: refused a page call ", 0) != 0) broken("a refusal without its prefix", message);
    if (outcome.refusal.find('\n') != std::string::npos) broken("a refusal of more than one line", message);
    return;
  }
  if (!outcome.refusal.empty()) broken("both a reply and a refusal", message);
  if (!called) broken("a reply without the handler", message);
  const Json envelope = Json::parse(message, nullptr, /*allow_exceptions=*/false);
  if (!envelope.is_object() || !envelope.contains("key") || envelope["key"] != std::string(kKey)) {
    broken("a call without the key reached the handler", message);
  }
  const Json reply = Json::parse(*outcome.reply, nullptr, /*allow_exceptions=*/false);
  if (!reply.is_object() || reply.size() != 1 || !(reply.contains("ok") || reply.contains("err"))) {
    broken("a reply that is not one ok or err member", message);
  }
  if (called_name.starts_with('t')) {
    if (!reply.contains("err") || !reply["err"].is_string()) broken("a throwing handler not answered as a rejection", message);
    return;
  }
  if (*outcome.reply != shell::reply_envelope(fake_reply(called_name, called_args))) {
    broken("a reply other than the handler's envelope", message);
  }
}

}  // namespace qm::fuzz
