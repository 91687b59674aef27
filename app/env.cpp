/*
 * Reads the process environment, keeping a set but empty variable distinct from an unset one.
 */
#include "app/env.h"

#include <cstdlib>

namespace qm {

std::optional<std::string> ProcessEnv::get(std::string_view name) const {
  // getenv needs a terminated string, which a string_view does not promise.
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace qm
