#include "tests/reliability/batch_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace qm::testing {
namespace {

// Pipes are made close-on-exec: a child started by another thread must not hold this child's ends open.
void close_fd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

int wait_status(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

BatchProcess::BatchProcess(const std::string& cli_path, const std::string& db_path) {
  int to_child[2], from_child[2];
  if (pipe2(to_child, O_CLOEXEC) != 0) return;
  if (pipe2(from_child, O_CLOEXEC) != 0) {
    ::close(to_child[0]);
    ::close(to_child[1]);
    return;
  }
  pid_ = fork();
  if (pid_ == 0) {
    dup2(to_child[0], STDIN_FILENO);
    dup2(from_child[1], STDOUT_FILENO);
    ::close(to_child[0]);
    ::close(to_child[1]);
    ::close(from_child[0]);
    ::close(from_child[1]);
    setenv("QUILLMARSH_DB", db_path.c_str(), 1);
    execl(cli_path.c_str(), cli_path.c_str(), "batch", static_cast<char*>(nullptr));
    _exit(127);
  }
  ::close(to_child[0]);
  ::close(from_child[1]);
  in_fd_ = to_child[1];
  out_fd_ = from_child[0];
  if (pid_ < 0) {
    close_fd(in_fd_);
    close_fd(out_fd_);
  }
}

BatchProcess::~BatchProcess() {
  if (pid_ > 0) kill_now();
  close_fd(in_fd_);
  close_fd(out_fd_);
}

bool BatchProcess::send(const std::string& line) {
  if (in_fd_ < 0) return false;
  std::string data = line + "\n";
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(in_fd_, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

std::optional<std::string> BatchProcess::read_line() {
  for (;;) {
    if (auto end = buffer_.find('\n'); end != std::string::npos) {
      std::string line = buffer_.substr(0, end);
      buffer_.erase(0, end + 1);
      return line;
    }
    if (out_fd_ < 0) return std::nullopt;
    char chunk[4096];
    ssize_t n = ::read(out_fd_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    buffer_.append(chunk, static_cast<size_t>(n));
  }
}

std::optional<std::string> BatchProcess::call(const std::string& line) {
  if (!send(line)) return std::nullopt;
  return read_line();
}

void BatchProcess::kill_now() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  wait_status(pid_);
  pid_ = -1;
}

int BatchProcess::finish() {
  close_fd(in_fd_);
  if (pid_ <= 0) return -1;
  int status = wait_status(pid_);
  pid_ = -1;
  return status;
}

int run_cli(const std::string& cli_path, const std::string& db_path, const std::string& args) {
  pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    setenv("QUILLMARSH_DB", db_path.c_str(), 1);
    int null_fd = ::open("/dev/null", 0);
    if (null_fd >= 0) {
      dup2(null_fd, STDIN_FILENO);
      dup2(null_fd, STDOUT_FILENO);
    }
    execl(cli_path.c_str(), cli_path.c_str(), args.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return wait_status(pid);
}

}  // namespace qm::testing
