// The program: hands the window shell the command dispatcher and the database set-up hook, then runs it.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "app/app_data_dir.h"
#include "app/commands/dispatch.h"
#include "app/db_path.h"
#include "app/env.h"
#include "app/setup_db.h"
#include "app/shell/shell.h"
#include "core/clock.h"
#include "core/file_size_limit.h"
#include "core/file_system.h"
#include "core/memory_reuse.h"

namespace {

// The page-test hook, on only when QUILLMARSH_PAGE_TEST names a script file; QUILLMARSH_PAGE_TEST_PRELUDE may
// name a script to run at document start.
std::optional<qm::shell::PageTest> page_test_from(const qm::Env& env) {
  auto script_path = env.get("QUILLMARSH_PAGE_TEST");
  if (!script_path || script_path->empty()) return std::nullopt;
  std::ifstream in(*script_path, std::ios::binary);
  std::string script = in ? std::string(std::istreambuf_iterator<char>(in), {})
                          : "throw new Error('cannot read the page-test script')";
  std::string prelude;
  if (auto prelude_path = env.get("QUILLMARSH_PAGE_TEST_PRELUDE"); prelude_path && !prelude_path->empty()) {
    std::ifstream file(*prelude_path, std::ios::binary);
    prelude = file ? std::string(std::istreambuf_iterator<char>(file), {})
                   : "throw new Error('cannot read the page-test prelude')";
  }
  return qm::shell::PageTest{std::move(script), env.get("QUILLMARSH_PAGE_TEST_SHOT").value_or(""),
                             std::move(prelude)};
}

}  // namespace

int main(int argc, char** argv) {
  qm::fail_writes_past_the_file_size_limit();
  qm::keep_freed_memory_for_reuse();
  const qm::ProcessEnv env;
  const qm::SystemClock clock;
  const qm::commands::Context context{clock, env};

  qm::shell::ShellConfig config;
  config.handler = [&context](std::string_view name, const qm::Json& args) {
    return qm::commands::dispatch_command(context, name, args);
  };
  config.setup = [&env, &clock] {
    qm::RealFileSystem files;
    qm::setup_db(env, files, clock, std::cerr);
  };
  config.assets = qm::assets::embedded_assets();
  config.icons = qm::assets::window_icons();
  // Without a data folder the web view keeps its data in memory for this run only; so it does when the
  // database path is refused, so that a refused start leaves nothing on disk.
  if (auto folder = qm::app_data_dir(env); folder && qm::db_path(env)) {
    config.data_dir = *folder + "/webview/data";
    config.cache_dir = *folder + "/webview/cache";
  }
  config.page_test = page_test_from(env);

  auto shell = qm::shell::Shell::build(argc, argv, std::move(config));
  if (!shell) {
    std::fprintf(stderr, "error while running Quillmarsh application: %s\n", shell.error().c_str());
    return 1;
  }
  return (*shell)->run();
}
