#include "app/commands/body_presence.h"

namespace qm::commands {

bool body_has_key(const Json& body, std::string_view key) {
  return body.is_object() && body.find(key) != body.end();
}

bool body_switch(const Json& body, std::string_view key) {
  if (!body.is_object()) return false;
  auto it = body.find(key);
  return it != body.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace qm::commands
