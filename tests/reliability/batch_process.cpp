/*
 * Runs the command-line program as a child in two ways: a long-lived process fed a line at a time
 * through two pipes, or a single run that is waited for. The long-lived form keeps its state in
 * the pid and two descriptors, where -1 means none, so its calls still answer after a kill or a
 * finish. In both forms the child sets its environment between fork and exec, and wait_status
 * turns its end into an exit status.
 */
#include "tests/reliability/batch_process.h"

#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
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
  // A signal caught by the test process can interrupt the wait, and giving up then would leave the
  // child unreaped.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  // A child ended by a signal, such as SIGKILL or the alarm's SIGALRM, has no exit status and
  // gives -1.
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
    // The copies made by dup2 do not inherit close-on-exec, so standard input and output stay open
    // in the new program.
    dup2(to_child[0], STDIN_FILENO);
    dup2(from_child[1], STDOUT_FILENO);
    ::close(to_child[0]);
    ::close(to_child[1]);
    ::close(from_child[0]);
    ::close(from_child[1]);
    setenv("QUILLMARSH_DB", db_path.c_str(), 1);
    execl(cli_path.c_str(), cli_path.c_str(), "batch", static_cast<char*>(nullptr));
    // Reached only when exec fails; _exit skips the exit handlers and the stream buffers copied
    // from the test process.
    _exit(127);
  }
  ::close(to_child[0]);
  ::close(from_child[1]);
  in_fd_ = to_child[1];
  out_fd_ = from_child[0];
  // After a failed fork both descriptors become -1, so send and read_line report failure at once.
  if (pid_ < 0) {
    close_fd(in_fd_);
    close_fd(out_fd_);
  }
}

BatchProcess::~BatchProcess() {
  // A process that was neither finished nor killed is ended here, so a test that returns early
  // leaves no child behind.
  if (pid_ > 0) kill_now();
  close_fd(in_fd_);
  close_fd(out_fd_);
}

bool BatchProcess::send(const std::string& line) {
  if (in_fd_ < 0) return false;
  std::string data = line + "\n";
  size_t done = 0;
  // One write may take only part of the line, so the loop goes on from the bytes already taken.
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
    // One read can bring several lines or part of one: from "a\nb" this returns "a" and keeps "b"
    // for the next call. The buffer is searched before the pipe is read, so a line already held
    // never waits for more output.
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
  // The pipes stay open after the reap, so an answer written before the kill can still be fetched
  // with read_line.
  wait_status(pid_);
  pid_ = -1;
}

int BatchProcess::finish() {
  // End of input is what tells the batch to stop, so it must come before the wait.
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
    // The whole of args is passed as one argument; it is not split at spaces.
    execl(cli_path.c_str(), cli_path.c_str(), args.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return wait_status(pid);
}

}  // namespace qm::testing

namespace qm::testing {
namespace {

void apply_limits(const ChildLimits& limits) {
  alarm(limits.timeout_seconds);  // a pending alarm survives exec
  if (limits.max_file_bytes) {
    signal(SIGXFSZ, SIG_DFL);  // as a shell's `ulimit -f` leaves it: the program must ignore it itself
    // Soft and hard limit are equal, so a program without privileges cannot raise its own limit
    // again.
    rlimit limit{static_cast<rlim_t>(*limits.max_file_bytes), static_cast<rlim_t>(*limits.max_file_bytes)};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
  }
  if (limits.uid) {
    // Groups go first and the user last, since after setuid gives up root the process may no
    // longer change its groups. The uid serves as the group id too.
    if (setgroups(0, nullptr) != 0 || setgid(*limits.uid) != 0 || setuid(*limits.uid) != 0) _exit(126);
  }
}

std::string read_all(int fd) {
  std::string out;
  char chunk[4096];
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return out;
    out.append(chunk, static_cast<size_t>(n));
  }
}

}  // namespace

CliOutput run_cli_output(const std::string& cli_path, const std::string& db_path,
                         const std::vector<std::string>& args, const std::string& input,
                         const ChildLimits& limits) {
  std::error_code ec;
  // Input and output go through files, not pipes, so a large output cannot fill a pipe and block
  // the child while the parent waits.
  std::string tmpl = (std::filesystem::temp_directory_path(ec) / "qm-cli-io-XXXXXX").string();  // honours TMPDIR
  if (ec || mkdtemp(tmpl.data()) == nullptr) return {};
  const std::string dir = tmpl;
  const std::string in = dir + "/in", out = dir + "/out", err = dir + "/err";
  {
    int fd = ::open(in.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
      (void)!::write(fd, input.data(), input.size());
      ::close(fd);
    }
  }
  CliOutput result;
  pid_t pid = fork();
  if (pid == 0) {
    // Opened before apply_limits switches user, because the directory made by mkdtemp is open to
    // its owner only. The size limit still covers what the child prints into these files.
    int in_fd = ::open(in.c_str(), O_RDONLY);
    int out_fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err_fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in_fd < 0 || out_fd < 0 || err_fd < 0) _exit(125);
    dup2(in_fd, STDIN_FILENO);
    dup2(out_fd, STDOUT_FILENO);
    dup2(err_fd, STDERR_FILENO);
    setenv("QUILLMARSH_DB", db_path.c_str(), 1);
    apply_limits(limits);
    std::vector<char*> argv{const_cast<char*>(cli_path.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(cli_path.c_str(), argv.data());
    _exit(127);
  }
  // The output files are read only after the child has ended, when they are complete. If fork
  // failed, status keeps its -1.
  if (pid > 0) result.status = wait_status(pid);
  for (auto [path, target] : {std::pair{&out, &result.out}, std::pair{&err, &result.err}}) {
    int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
      *target = read_all(fd);
      ::close(fd);
    }
  }
  ::unlink(in.c_str());
  ::unlink(out.c_str());
  ::unlink(err.c_str());
  ::rmdir(dir.c_str());
  return result;
}

}  // namespace qm::testing
