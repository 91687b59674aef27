// quillmarsh-dev-server [--today YYYY-MM-DD]: the page and its API over HTTP on the loopback interface, for
// development in an ordinary browser and for browser tests. The program itself serves no HTTP. It does not
// start when the environment gives no database path.
#include <signal.h>

#include <cstdio>
#include <iostream>
#include <optional>
#include <string_view>
#include <vector>

#include "app/commands/dispatch.h"
#include "app/db_path.h"
#include "app/env.h"
#include "app/setup_db.h"
#include "core/clock.h"
#include "core/file_size_limit.h"
#include "core/file_system.h"
#include "core/memory_reuse.h"
#include "tools/dev_server/dev_server.h"
#include "tools/dev_server/options.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// The server threads inherit this mask, so only sigwait sees the stop signals: a handler could not stop the
// servers safely.
sigset_t block_stop_signals() {
  // An ignored signal is dropped even while blocked, and a background start from a shell ignores SIGINT.
  signal(SIGINT, SIG_DFL);
  signal(SIGTERM, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  return set;
}

}  // namespace

int main(int argc, char** argv) {
  qm::fail_writes_past_the_file_size_limit();
  qm::keep_freed_memory_for_reuse();
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const auto options = qm::dev_server::parse_options(args);
  if (!options) {
    std::cerr << "quillmarsh-dev-server: " << options.error() << "\n" << qm::dev_server::kUsage << "\n";
    return kExitUsage;
  }

  // Refused before anything is opened, created or listened on.
  const qm::ProcessEnv env;
  if (auto path = qm::db_path(env); !path) {
    std::cerr << "quillmarsh-dev-server: " << path.error() << "\n";
    return kExitFailure;
  }

  const sigset_t stop_signals = block_stop_signals();
  signal(SIGPIPE, SIG_IGN);

  const qm::SystemClock system_clock;
  const std::optional<qm::FixedClock> fixed_clock =
      options->today ? std::optional<qm::FixedClock>(*options->today) : std::nullopt;
  const qm::Clock& clock = fixed_clock ? static_cast<const qm::Clock&>(*fixed_clock) : system_clock;
  const qm::commands::Context context{clock, env};

  qm::RealFileSystem files;
  qm::setup_db(env, files, clock, std::cerr);

  auto server = qm::dev_server::DevServer::bind(context, qm::assets::embedded_assets());
  if (!server) {
    std::cerr << "quillmarsh-dev-server: " << server.error() << "\n";
    return kExitFailure;
  }
  if (!(*server)->start()) {
    std::cerr << "quillmarsh-dev-server: the servers did not start\n";
    return kExitFailure;
  }
  std::cout << "quillmarsh-dev-server: page http://127.0.0.1:8001/ api http://127.0.0.1:8000/" << std::endl;

  int signal_number = 0;
  sigwait(&stop_signals, &signal_number);
  (*server)->stop();
  return 0;
}
