#include "app/db_path.h"

#include <filesystem>

#include "app/app_data_dir.h"
#include "core/format.h"
#include "core/json.h"

namespace qm {

namespace fs = std::filesystem;

std::expected<std::string, std::string> db_path(const Env& env) {
  // Taken as it stands: no trimming, and a relative path is relative to the working directory. Set but empty
  // is most often a script's variable that expanded to nothing: refused, never taken for the user's own file.
  if (auto value = env.get("QUILLMARSH_DB")) {
    if (value->empty()) return std::unexpected(std::string(kEmptyDbVariable));
    if (is_valid_utf8(*value)) return *value;
  }
  auto dir = app_data_dir(env);
  if (!dir) return std::unexpected(qm::format("app_data_dir: {}", dir.error()));
  return (fs::path(*dir) / "data" / "quillmarsh.db").string();
}

}  // namespace qm
