#include "app/db_path.h"

#include <filesystem>

#include "core/format.h"
#include "core/json.h"

namespace qm {

namespace fs = std::filesystem;

namespace {

// A variable that gives a folder: set and not empty.
std::optional<std::string> folder_variable(const Env& env, std::string_view name) {
  auto value = env.get(name);
  if (!value || value->empty()) return std::nullopt;
  return value;
}

}  // namespace

std::expected<std::string, std::string> app_data_dir(const Env& env) {
  if (auto xdg = folder_variable(env, "XDG_DATA_HOME")) return (fs::path(*xdg) / kAppIdentifier).string();
  if (auto home = folder_variable(env, "HOME")) {
    return (fs::path(*home) / ".local" / "share" / kAppIdentifier).string();
  }
  return std::unexpected(std::string("neither XDG_DATA_HOME nor HOME names a folder"));
}

std::expected<std::string, std::string> db_path(const Env& env) {
  // Taken as it stands: no trimming, and a relative path is relative to the working directory.
  if (auto value = env.get("QUILLMARSH_DB"); value && is_valid_utf8(*value)) return *value;
  auto dir = app_data_dir(env);
  if (!dir) return std::unexpected(qm::format("app_data_dir: {}", dir.error()));
  return (fs::path(*dir) / "data" / "quillmarsh.db").string();
}

}  // namespace qm
