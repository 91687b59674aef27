/*
 * Looks a key up in a JSON body and converts what it finds, giving an empty optional when the key
 * is absent or the converter does not accept the value. The require_ variants run the matching
 * optional reader and turn its empty result into an error naming the key, so an absent field and
 * one of the wrong kind give the same message.
 */
#include "app/commands/body_fields.h"

#include "core/json_input.h"

namespace qm::commands {
namespace {

// The pointer aims into body, so it holds only while body lives unchanged.
const Json* field(const Json& body, std::string_view key) {
  if (!body.is_object()) return nullptr;
  auto it = body.find(key);
  if (it == body.end()) return nullptr;
  return &*it;
}

CommandError required(std::string_view key) {
  return command_error_from_str(std::string(key) + " required");
}

}  // namespace

std::optional<int64_t> body_int(const Json& body, std::string_view key) {
  const Json* v = field(body, key);
  if (v == nullptr) return std::nullopt;
  return json_int64(*v);
}

std::optional<double> body_number(const Json& body, std::string_view key) {
  const Json* v = field(body, key);
  if (v == nullptr) return std::nullopt;
  return json_number(*v);
}

std::optional<std::string> body_text(const Json& body, std::string_view key) {
  const Json* v = field(body, key);
  if (v == nullptr || !v->is_string()) return std::nullopt;
  return v->get<std::string>();
}

std::expected<int64_t, CommandError> require_int(const Json& body, std::string_view key) {
  if (auto v = body_int(body, key)) return *v;
  return std::unexpected(required(key));
}

std::expected<double, CommandError> require_number(const Json& body, std::string_view key) {
  if (auto v = body_number(body, key)) return *v;
  return std::unexpected(required(key));
}

std::expected<std::string, CommandError> require_text(const Json& body, std::string_view key) {
  // The local optional ends here, so its string is moved out instead of copied.
  if (auto v = body_text(body, key)) return std::move(*v);
  return std::unexpected(required(key));
}

}  // namespace qm::commands
