/*
 * Builds the path as plain text from the first non-empty variable; an empty one would put the
 * folder at the filesystem root.
 */
#include "app/app_data_dir.h"

namespace qm {

std::expected<std::string, std::string> app_data_dir(const Env& env) {
  if (auto xdg = env.get("XDG_DATA_HOME"); xdg && !xdg->empty()) return *xdg + "/" + kAppIdentifier;
  if (auto home = env.get("HOME"); home && !home->empty()) return *home + "/.local/share/" + kAppIdentifier;
  return std::unexpected(std::string("neither XDG_DATA_HOME nor HOME is set"));
}

}  // namespace qm
