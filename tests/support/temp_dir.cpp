/*
 * Makes a uniquely named folder and ties its removal to one owning object. An empty path_ means
 * that nothing is owned, the state after a failed creation, a move or a removal, and remove() then
 * does nothing.
 */
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace qm::testing {

TempDir::TempDir() {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);  // honours TMPDIR
  if (ec) base = "/tmp";
  std::string pattern = (base / "quillmarsh-test-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so it needs a writable buffer, and pattern holds
  // the real name only after it succeeds.
  if (mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "could not make a temporary folder under " << base << ": " << std::strerror(errno);
    return;
  }
  path_ = pattern;
}

// A moved-from path has no guaranteed value, so it is cleared explicitly; otherwise both objects
// might remove the same folder.
TempDir::TempDir(TempDir&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }

TempDir& TempDir::operator=(TempDir&& other) noexcept {
  if (this != &other) {
    // The folder held so far is deleted before its path is overwritten, or nothing would remove it
    // later.
    remove();
    path_ = std::move(other.path_);
    other.path_.clear();
  }
  return *this;
}

TempDir::~TempDir() { remove(); }

std::string TempDir::file(std::string_view name) const { return (path_ / name).string(); }

void TempDir::remove() {
  if (path_.empty()) return;
  // The error code overload keeps remove_all from reporting a file-system error by exception,
  // which matters because the destructor calls this.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);  // a test may have made it unreadable; nothing to do then
  path_.clear();
}

}  // namespace qm::testing
