#include "core/file_system.h"

#include <filesystem>

namespace qm {

namespace fs = std::filesystem;

bool RealFileSystem::exists(const std::string& path) const {
  std::error_code ec;
  // symlink_status, so a dangling link counts as something at the path and is never replaced.
  const fs::file_status status = fs::symlink_status(fs::path(path), ec);
  return fs::status_known(status) && status.type() != fs::file_type::not_found;
}

std::error_code RealFileSystem::create_directories(const std::string& path) {
  std::error_code ec;
  fs::create_directories(fs::path(path), ec);
  return ec;
}

std::error_code RealFileSystem::remove_file(const std::string& path) {
  std::error_code ec;
  if (!fs::remove(fs::path(path), ec) && !ec) ec = std::make_error_code(std::errc::no_such_file_or_directory);
  return ec;
}

std::error_code RealFileSystem::rename(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::rename(fs::path(from), fs::path(to), ec);
  return ec;
}

std::error_code RealFileSystem::copy_file(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::copy_file(fs::path(from), fs::path(to), fs::copy_options::none, ec);
  return ec;
}

}  // namespace qm
