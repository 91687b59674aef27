#include "app/shell/bridge.h"

#include <exception>
#include <utility>

#include "core/json_input.h"

namespace qm::shell {
namespace {

// Compares without stopping at the first difference, so the time taken says nothing about the key.
bool same_key(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

BridgeOutcome refuse(std::string why) { return {std::nullopt, "quillmarsh: refused a page call " + std::move(why)}; }

// How much of a refused call's name the log line shows: a page can send a name of any size.
constexpr size_t kLoggedNameBytes = 64;

// The name as JSON text, so that the line stays one line whatever it holds, cut to its first bytes (never
// inside a character) with the whole size after it.
std::string logged_name(const Json& name) {
  std::string text = dump_json(name);
  if (text.size() <= kLoggedNameBytes) return text;
  size_t cut = kLoggedNameBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace

std::string reply_envelope(commands::Reply reply) {
  switch (reply.kind) {
    case commands::Reply::Kind::kOk:
      return commands::ok_envelope(std::move(reply.value));
    case commands::Reply::Kind::kError:
      return dump_json(Json{{"err", reply.error.to_json()}});
    case commands::Reply::Kind::kRejected:
      break;
  }
  return dump_json(Json{{"err", reply.rejection}});
}

BridgeOutcome handle_page_message(std::string_view message, std::string_view key, const CommandHandler& handler) {
  const Json envelope = parse_json(message);
  if (!envelope.is_object()) return refuse("that is not a JSON object");
  const auto given = envelope.find("key");
  if (given == envelope.end() || !given->is_string() || !same_key(given->get_ref<const std::string&>(), key)) {
    const auto name = envelope.find("cmd");
    return refuse("without this run's invoke key" + (name == envelope.end() ? "" : ": " + logged_name(*name)));
  }
  const auto name = envelope.find("cmd");
  if (name == envelope.end() || !name->is_string()) return refuse("without a command name");
  // The arguments are passed where they lie: a copy of the tree would recurse once per level of nesting.
  static const Json kNoArgs;
  const auto args = envelope.find("args");
  try {
    return {reply_envelope(handler(name->get_ref<const std::string&>(), args == envelope.end() ? kNoArgs : *args)), {}};
  } catch (const std::exception& e) {
    // The dispatcher never throws; a handler that does still answers the page once.
    return {reply_envelope({commands::Reply::Kind::kRejected, {}, {}, e.what()}), {}};
  }
}

}  // namespace qm::shell
