#include "core/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <utility>
#include <vector>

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

namespace {

std::error_code last_error() { return {errno, std::generic_category()}; }

// A file descriptor that closes with its scope.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now, for the error that a close may report (a write the disk could not take after all).
  std::error_code close() {
    const int fd = std::exchange(fd_, -1);
    return ::close(fd) == 0 ? std::error_code() : last_error();
  }

 private:
  int fd_;
};

std::error_code write_all(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return last_error();
    data += n;
    size -= static_cast<size_t>(n);
  }
  return {};
}

std::error_code copy_bytes(int in, int out) {
  std::vector<char> buffer(size_t{1} << 16);
  for (;;) {
    const ssize_t n = ::read(in, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return last_error();
    if (n == 0) return {};
    if (auto written = write_all(out, buffer.data(), static_cast<size_t>(n))) return written;
  }
}

}  // namespace

// By hand rather than with std::filesystem, whose copy turns a write that fails midway (a full disk, a file-size
// limit) into a generic input/output error: the reason given is the system's own.
std::error_code RealFileSystem::copy_file(const std::string& from, const std::string& to) {
  Fd in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
  if (in.get() < 0) return last_error();
  struct stat source {};
  if (::fstat(in.get(), &source) != 0) return last_error();
  Fd out(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR));
  if (out.get() < 0) return last_error();
  if (auto copied = copy_bytes(in.get(), out.get())) return copied;
  if (::fchmod(out.get(), source.st_mode & 07777) != 0) return last_error();
  return out.close();
}

}  // namespace qm
