/*
 * Tells apart a field that sets a nullable column, one that clears it and one that leaves it
 * alone. The optional readers answer empty for null and absent alike, so the shared template looks
 * at the body again whenever they give no value.
 */
#include "app/commands/body_presence.h"

#include <optional>
#include <utility>

#include "app/commands/body_fields.h"

namespace qm::commands {

bool body_has_key(const Json& body, std::string_view key) {
  return body.is_object() && body.find(key) != body.end();
}

namespace {

template <typename T>
Clearable<T> clearable_field(const Json& body, std::string_view key, std::optional<T> value, OtherKind other) {
  // The presence test must come before find(key)->is_null(), which would otherwise dereference the
  // end iterator for an absent key.
  const bool cleared =
      !value && body_has_key(body, key) && (other == OtherKind::kClears || body.find(key)->is_null());
  return Clearable<T>{value.has_value() || cleared, std::move(value)};
}

}  // namespace

Clearable<std::string> body_clearable_text(const Json& body, std::string_view key, OtherKind other) {
  return clearable_field(body, key, body_text(body, key), other);
}

Clearable<double> body_clearable_number(const Json& body, std::string_view key, OtherKind other) {
  return clearable_field(body, key, body_number(body, key), other);
}

Clearable<int64_t> body_clearable_int(const Json& body, std::string_view key, OtherKind other) {
  return clearable_field(body, key, body_int(body, key), other);
}

bool body_switch(const Json& body, std::string_view key) {
  if (!body.is_object()) return false;
  auto it = body.find(key);
  // Without the is_boolean test, get<bool> would throw on a number or a text.
  return it != body.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace qm::commands
