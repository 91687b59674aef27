// A temporary folder for one test: made under $TMPDIR (or /tmp) with a unique name, removed with the object.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace qm::testing {

class TempDir {
 public:
  // Makes the folder; a failure to make it is reported as a test failure and leaves path() empty.
  TempDir();
  TempDir(TempDir&& other) noexcept;
  TempDir& operator=(TempDir&& other) noexcept;
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();

  const std::filesystem::path& path() const { return path_; }
  // path() / name as text, for APIs that take a path string.
  std::string file(std::string_view name) const;

 private:
  void remove();
  std::filesystem::path path_;
};

}  // namespace qm::testing
