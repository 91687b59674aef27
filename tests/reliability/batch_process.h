// A quillmarsh-cli batch process on one database file, driven a line at a time over pipes, for tests that
// run several processes on one file or kill one mid-write.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace qm::testing {

class BatchProcess {
 public:
  // Starts `cli batch` with QUILLMARSH_DB set to db_path.
  BatchProcess(const std::string& cli_path, const std::string& db_path);
  BatchProcess(const BatchProcess&) = delete;
  BatchProcess& operator=(const BatchProcess&) = delete;
  ~BatchProcess();

  bool started() const { return pid_ > 0; }
  // Writes one request line; false when the process is gone.
  bool send(const std::string& line);
  // The next answer line; none when the process closed its output first.
  std::optional<std::string> read_line();
  // send, then read_line.
  std::optional<std::string> call(const std::string& line);
  // SIGKILL and reap.
  void kill_now();
  // Closes standard input and waits; the exit status, or -1.
  int finish();
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int in_fd_ = -1;
  int out_fd_ = -1;
  std::string buffer_;
};

// How a child process is restricted: another user (so file modes bind even when the tests run as root) and a
// largest file size (SIGXFSZ at its default, which ends the process unless the program ignores it).
struct ChildLimits {
  std::optional<unsigned> uid;
  std::optional<long> max_file_bytes;
  unsigned timeout_seconds = 60;  // SIGALRM ends a hung child; it then counts as a crash
};

// Runs `cli` with the given arguments and QUILLMARSH_DB set; its exit status, or -1.
int run_cli(const std::string& cli_path, const std::string& db_path, const std::string& args);

struct CliOutput {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs `cli args...` with QUILLMARSH_DB set, the given standard input and limits; what it printed.
CliOutput run_cli_output(const std::string& cli_path, const std::string& db_path,
                         const std::vector<std::string>& args, const std::string& input = "",
                         const ChildLimits& limits = {});

}  // namespace qm::testing
