// A test's stay in another working directory: the old one comes back when the object goes, also when an
// assertion ends the test early.
#pragma once

#include <filesystem>

namespace qm::testing {

class ScopedWorkingDirectory {
 public:
  explicit ScopedWorkingDirectory(const std::filesystem::path& dir) : was_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ScopedWorkingDirectory(const ScopedWorkingDirectory&) = delete;
  ScopedWorkingDirectory& operator=(const ScopedWorkingDirectory&) = delete;
  ~ScopedWorkingDirectory() {
    std::error_code ec;
    std::filesystem::current_path(was_, ec);
  }

 private:
  std::filesystem::path was_;
};

}  // namespace qm::testing
