// The window shell: one GTK window holding one WebKit web view that shows the embedded page, with the
// command bridge, the app scheme and the navigation guard. Everything runs on the thread that calls run().
#pragma once

#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "app/assets/asset_table.h"
#include "app/shell/bridge.h"

namespace qm::shell {

// A development and test hook: once the page has loaded, run script (the body of an async function) in it,
// print "page-test-result " and the JSON of its result on standard output, and "page-test-shell " with the
// program's window count and the window's frame on the screen, save a PNG of the web view and close. A second page load during the test ends the
// run at once as a failure: the script that would report is gone. For timing runs, a prelude can be injected at
// document start ahead of the bridge script, and every answered page call prints "page-test-call " and the JSON
// of its time in the program (microseconds, from the message to the reply value) and the reply's length.
struct PageTest {
  std::string script;
  std::string screenshot_path;  // empty: no screenshot
  std::string prelude;          // empty: none
};

struct ShellConfig {
  CommandHandler handler;
  std::function<void()> setup;  // runs once, after the window exists and before the page loads
  std::span<const qm::assets::AssetEntry> assets;
  std::span<const qm::assets::AssetEntry> icons;
  std::string data_dir;   // the web view's persistent data (local storage)
  std::string cache_dir;  // the web view's caches
  std::optional<PageTest> page_test;
};

class Shell {
 public:
  // Starts the toolkit and makes the run's key and the page scripts; the reason when that fails, such as
  // the toolkit's when there is no display.
  static std::expected<std::unique_ptr<Shell>, std::string> build(int& argc, char**& argv, ShellConfig config);
  ~Shell();
  Shell(const Shell&) = delete;
  Shell& operator=(const Shell&) = delete;

  // Creates the window, runs the set-up hook, loads the page and runs the event loop until the window is
  // closed; the loop's exit code.
  int run();

  struct State;

 private:
  explicit Shell(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace qm::shell
