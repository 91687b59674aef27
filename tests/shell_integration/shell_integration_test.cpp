// Runs the real program under xvfb-run with its page-test hook: a script evaluated in the loaded page
// reports the booted app shell and what the bridge, the asset scheme, the navigation guard and local storage
// did, and the web view is saved as a PNG once the sidebar shows. On small screens, bare and under a window
// manager, the window must open wholly on the screen with the Bills page's buttons inside it.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/json.h"
#include "tests/support/legacy_db.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using qm::Json;

// Evaluated in the page as the body of an async function; its result comes back as JSON.
constexpr const char* kPageScript = R"js(
// First, while the shell's call of this script still counts as the user's gesture: a web link clicked in a
// new window goes to the browser (a stand-in xdg-open records it), as the welcome card's link does.
const followed = document.createElement('a');
followed.href = 'https://example.com/followed-link';
followed.target = '_blank';
followed.rel = 'noopener noreferrer';
document.body.append(followed);
followed.click();
followed.remove();
const core = window.__QUILLMARSH__.core;
const handler = window.webkit.messageHandlers.quillmarshInvoke;
const attempt = async (call) => {
  try { return { value: await call() }; } catch (e) { return { rejected: e }; }
};
// A call that gets no answer stays pending; after a while it is reported as such.
const settle = (promise) => Promise.race([
  promise.then((v) => ({ answered: v ?? null }), (e) => ({ rejected: String(e) })),
  new Promise((resolve) => setTimeout(() => resolve('no answer'), 1500)),
]);
const asset = async (path) => {
  const response = await fetch(path);
  const body = await response.arrayBuffer();
  return { status: response.status, type: response.headers.get('content-type'), bytes: body.byteLength };
};
// A text answer whole, so that the test can tell which file it is.
const fetched = async (url) => {
  try {
    const response = await fetch(url);
    const type = response.headers.get('content-type');
    const body = await response.arrayBuffer();
    const text = type?.startsWith('text/') ? new TextDecoder().decode(body) : null;
    return { status: response.status, type, bytes: body.byteLength, text };
  } catch (e) {
    return { failed: String(e) };
  }
};
const settled = () => new Promise((resolve) => setTimeout(resolve, 100));
// React renders after the load event; give it a moment.
for (let i = 0; i < 100 && document.getElementById('root').childElementCount === 0; ++i) {
  await new Promise((resolve) => setTimeout(resolve, 50));
}
// The boot may spend its 17.75 s of retries before the shell shows.
for (let i = 0; i < 300 && !document.querySelector('nav.sidebar'); ++i) {
  await new Promise((resolve) => setTimeout(resolve, 100));
}
const out = {};
const nav = document.querySelector('nav.sidebar');
out.sidebar = nav && {
  items: [...nav.querySelectorAll('.nav-list .nav-item')].map(
      (b) => [b.querySelector('.nav-icon').textContent, b.querySelector('.nav-label').textContent]),
  settings: nav.querySelector('.sidebar-footer .nav-item')?.textContent ?? null,
  active: nav.querySelector('.nav-active')?.textContent ?? null,
  background: getComputedStyle(nav).backgroundColor,
};
out.preludeSawBridge = window.__preludeSawBridge ?? null;
out.theme = document.documentElement.getAttribute('data-theme');
out.title = document.title;
out.viewport = [window.innerWidth, window.innerHeight];
out.mounted = document.getElementById('root').childElementCount > 0;
out.bodyFont = getComputedStyle(document.body).fontFamily;
out.fonts = {};
for (const face of ['300 1em Sora', '400 1em Sora', '500 1em Sora', '600 1em Sora',
                    '400 1em "IBM Plex Mono"', '500 1em "IBM Plex Mono"']) {
  out.fonts[face] = (await document.fonts.load(face)).length;
}
out.settings = await attempt(() => core.invoke('get_settings', {}));
out.unknown = await attempt(() => core.invoke('no_such_command', {}));
out.keyless = await settle(handler.postMessage(JSON.stringify({ cmd: 'get_settings', args: {} })));
out.wrongKey = await settle(handler.postMessage(
    JSON.stringify({ key: 'HelloWorld00000%nSc0', cmd: 'list_accounts', args: {} })));
out.notText = await settle(handler.postMessage({ cmd: 'get_settings', args: {} }));
out.longName = await settle(handler.postMessage(JSON.stringify({ cmd: 'x'.repeat(5000000) })));
out.afterRefusals = await attempt(() => core.invoke('Project', {}));
out.assets = {
  '/no/such/route': await asset('/no/such/route'),
  '/fonts/Sora-Light.ttf': await asset('/fonts/Sora-Light.ttf'),
  '/fonts/IBMPlexMono-Medium.ttf': await asset('/fonts/IBMPlexMono-Medium.ttf'),
};
out.hostile = {};
for (const url of ['quillmarsh://app/../../../etc/passwd', 'quillmarsh://app/%2e%2e/%2e%2e/etc/hostname',
                   'quillmarsh://app//etc/passwd', 'quillmarsh://app/assets/..%2f..%2fetc%2fpasswd',
                   'quillmarsh://app/index.html%00.js', 'quillmarsh://app/?file=/etc/passwd',
                   'quillmarsh://app/index.html?../../etc/passwd',
                   'quillmarsh://app/fonts/Sora-Light.ttf?../../etc/passwd', 'quillmarsh://other/']) {
  out.hostile[url] = await fetched(url);
}
out.stored = localStorage.getItem('quillmarsh_shell_test');
localStorage.setItem('quillmarsh_shell_test', 'kept across runs');
// Every way a script can head elsewhere, one after another; a navigation that went through would unload this
// script and no result would come back.
const element = (tag, attributes) =>
  document.body.appendChild(Object.assign(document.createElement(tag), attributes));
const ways = {
  location: (target) => { location.href = target; },
  open: (target) => window.open(target),
  form: (target) => element('form', { method: 'post', action: target }).submit(),
  formNewWindow: (target) => element('form', { method: 'post', action: target, target: '_blank' }).submit(),
  link: (target) => element('a', { href: target }).click(),
  linkNewWindow: (target) => element('a', { href: target, target: '_blank' }).click(),
};
out.navigations = [];
for (const target of ['https://example.com/', 'file:///etc/passwd', 'data:text/html,<p>elsewhere</p>',
                      'quillmarsh://app.evil/', 'http://127.0.0.1:8001/']) {
  for (const [way, go] of Object.entries(ways)) {
    const returned = go(target);
    await settled();
    out.navigations.push(
        { target, way, location: location.href, returned: returned === undefined ? 'none' : returned });
  }
}
for (const made of document.querySelectorAll('body > form, body > a')) made.remove();
out.afterNavigations = await attempt(() => core.invoke('no_such_command', {}));
return out;
)js";

struct ProgramRun {
  int exit_code = -1;
  std::string out;
  std::string err;
  Json result;  // the page script's result; null when the program printed none
  Json shell;   // the shell's own report beside it: how many windows the program has
  std::vector<Json> calls;  // the shell's timing line of each answered page call
};

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Runs argv with the process environment less `unset` plus `set`; standard output and error go to files.
ProgramRun run_program(const std::vector<std::string>& argv, const std::map<std::string, std::string>& set,
        const std::vector<std::string>& unset, const fs::path& dir) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    bool drop = set.contains(name);
    for (const auto& u : unset) drop = drop || u == name;
    if (!drop) env.push_back(entry);
  }
  for (const auto& [name, value] : set) env.push_back(name + "=" + value);

  const fs::path out_path = dir / "stdout.txt";
  const fs::path err_path = dir / "stderr.txt";
  const pid_t pid = fork();
  if (pid == 0) {
    const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int in = open("/dev/null", O_RDONLY);
    if (out < 0 || err < 0 || in < 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    execve(args[0], args.data(), envp.data());
    _exit(127);
  }
  ProgramRun result;
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid) result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = read_file(out_path);
  result.err = read_file(err_path);
  for (const auto& line : lines_of(result.out)) {
    constexpr std::string_view kPrefix = "page-test-result ";
    constexpr std::string_view kShell = "page-test-shell ";
    if (line.starts_with(kPrefix)) result.result = Json::parse(line.substr(kPrefix.size()), nullptr, false);
    if (line.starts_with(kShell)) result.shell = Json::parse(line.substr(kShell.size()), nullptr, false);
    constexpr std::string_view kCall = "page-test-call ";
    if (line.starts_with(kCall)) result.calls.push_back(Json::parse(line.substr(kCall.size()), nullptr, false));
  }
  return result;
}

class ShellIntegration : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string pattern = (fs::temp_directory_path() / "qm-shell-XXXXXX").string();  // honours TMPDIR
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    fs::create_directories(root_ / "home");
    fs::create_directories(QM_ARTIFACT_DIR);
    std::ofstream(root_ / "page-test.js") << kPageScript;
    // The prelude runs at document start, ahead of the bridge script: it must not see the bridge yet.
    std::ofstream(root_ / "prelude.js") << "window.__preludeSawBridge = '__QUILLMARSH__' in window;";
    // The program opens web links with xdg-open: this one only records them, so no browser ever starts.
    fs::create_directories(root_ / "bin");
    std::ofstream(root_ / "bin" / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$*\" >> \"$QM_TEST_OPENED\"\n";
    fs::permissions(root_ / "bin" / "xdg-open", fs::perms::owner_all);
    db_path_ = root_ / "db" / "quillmarsh.db";  // a folder and file that do not exist yet
    first_ = new ProgramRun(run_page_test(QM_ARTIFACT_DIR "/shell-window.png"));
    second_ = new ProgramRun(run_page_test(""));
  }

  static void TearDownTestSuite() {
    delete first_;
    delete second_;
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  static ProgramRun run_page_test(const std::string& screenshot) {
    const fs::path dir = root_ / (screenshot.empty() ? "second" : "first");
    fs::create_directories(dir);
    const char* path = std::getenv("PATH");
    return run_program({QM_TIMEOUT, "120", QM_XVFB_RUN, "-a", "-s", "-screen 0 1400x900x24", QM_SHELL_PROGRAM},
               {{"HOME", (root_ / "home").string()},
                {"PATH", (root_ / "bin").string() + ":" + (path != nullptr ? path : "/usr/bin:/bin")},
                {"QM_TEST_OPENED", (dir / "opened.txt").string()},
                {"XDG_DATA_HOME", (root_ / "data").string()},
                {"QUILLMARSH_DB", db_path_.string()},
                {"QUILLMARSH_PAGE_TEST", (root_ / "page-test.js").string()},
                {"QUILLMARSH_PAGE_TEST_SHOT", screenshot},
                {"QUILLMARSH_PAGE_TEST_PRELUDE", (root_ / "prelude.js").string()},
                {"WEBKIT_DISABLE_COMPOSITING_MODE", "1"}},
               {}, dir);
  }

  const Json& page() const { return first_->result; }

  static fs::path root_;
  static fs::path db_path_;
  static ProgramRun* first_;
  static ProgramRun* second_;
};

fs::path ShellIntegration::root_;
fs::path ShellIntegration::db_path_;
ProgramRun* ShellIntegration::first_ = nullptr;
ProgramRun* ShellIntegration::second_ = nullptr;

TEST_F(ShellIntegration, ShowsTheEmbeddedPageInTheWindow) {
  ASSERT_EQ(first_->exit_code, 0) << first_->out << first_->err;
  ASSERT_TRUE(page().is_object()) << first_->out;
  EXPECT_EQ(page()["title"], "Quillmarsh");
  EXPECT_EQ(page()["viewport"], Json::array({1280, 800}));
  EXPECT_EQ(page()["mounted"], true) << "the module script did not run";
  EXPECT_TRUE(page()["bodyFont"].get<std::string>().starts_with("Sora")) << page()["bodyFont"];
  for (const auto& [face, loaded] : page()["fonts"].items()) EXPECT_EQ(loaded, 1) << face;
}

TEST_F(ShellIntegration, BootsIntoTheSidebarInTheSpringTheme) {
  ASSERT_TRUE(page().is_object()) << first_->out << first_->err;
  const Json& sidebar = page()["sidebar"];
  ASSERT_TRUE(sidebar.is_object()) << "no nav.sidebar within 30 s";
  EXPECT_EQ(sidebar["items"], Json::parse(R"([["◈", "Dashboard"], ["☑", "Cash Flow"], ["◉", "Accounts"],
      ["↑", "Income"], ["↓", "Bills"], ["◇", "Events"], ["✂", "Prune"], ["🌾", "Rudider"]])"));
  EXPECT_EQ(sidebar["settings"], "⚙Settings");
  EXPECT_EQ(sidebar["active"], "◈Dashboard");
  EXPECT_EQ(page()["theme"], "spring");
  EXPECT_EQ(sidebar["background"], "rgb(44, 74, 30)");  // Spring's --sidebar-bg, #2C4A1E
}

TEST_F(ShellIntegration, ServesAssetsWithFallbackAndTypes) {
  ASSERT_TRUE(page().is_object()) << first_->out << first_->err;
  const Json& assets = page()["assets"];
  EXPECT_EQ(assets["/no/such/route"]["status"], 200);
  EXPECT_EQ(assets["/no/such/route"]["type"], "text/html");
  EXPECT_EQ(assets["/no/such/route"]["bytes"], fs::file_size(QM_FRONTEND_DIST "/index.html"));
  for (const char* font : {"/fonts/Sora-Light.ttf", "/fonts/IBMPlexMono-Medium.ttf"}) {
    SCOPED_TRACE(font);
    EXPECT_EQ(assets[font]["status"], 200);
    EXPECT_EQ(assets[font]["type"], "font/ttf");
    EXPECT_EQ(assets[font]["bytes"], fs::file_size(std::string(QM_FRONTEND_DIST) + font));
  }
}

TEST_F(ShellIntegration, RejectsAnUnknownCommandWithTheBridgeText) {
  ASSERT_TRUE(page().is_object()) << first_->out << first_->err;
  EXPECT_EQ(page()["unknown"], Json({{"rejected", "Command no_such_command not found"}}));
  EXPECT_EQ(page()["afterRefusals"], Json({{"rejected", "Command Project not found"}}));
}

// A refused call is not kept until the end of the run: WebKit settles it with undefined, never with a value
// or an error of the program's; its log line names the command by a short prefix.
TEST_F(ShellIntegration, AnswersNothingToACallWithoutTheKey) {
  ASSERT_TRUE(page().is_object()) << first_->out << first_->err;
  const Json undefined = {{"answered", nullptr}};
  EXPECT_EQ(page()["keyless"], undefined);
  EXPECT_EQ(page()["wrongKey"], undefined);
  EXPECT_EQ(page()["notText"], undefined);
  EXPECT_EQ(page()["longName"], undefined);
  std::vector<std::string> refusals;
  for (const auto& line : lines_of(first_->err)) {
    if (line.starts_with("quillmarsh: refused")) refusals.push_back(line);
  }
  EXPECT_EQ(refusals, (std::vector<std::string>{
                          "quillmarsh: refused a page call without this run's invoke key: \"get_settings\"",
                          "quillmarsh: refused a page call without this run's invoke key: \"list_accounts\"",
                          "quillmarsh: refused a page call that is not the bridge's envelope",
                          "quillmarsh: refused a page call without this run's invoke key: \"" + std::string(63, 'x') +
                              "... (5000002 bytes)",
                      }))
      << first_->err;
}

// Paths that name files of the disk, fetched from the page: the answer is always a file of the build.
TEST_F(ShellIntegration, AnswersHostilePathsWithTheTablesFiles) {
  ASSERT_TRUE(page().is_object()) << first_->out << first_->err;
  const std::string index = read_file(QM_FRONTEND_DIST "/index.html");
  const Json& hostile = page()["hostile"];
  for (const char* url :
       {"quillmarsh://app/../../../etc/passwd", "quillmarsh://app/%2e%2e/%2e%2e/etc/hostname",
        "quillmarsh://app//etc/passwd", "quillmarsh://app/assets/..%2f..%2fetc%2fpasswd",
        "quillmarsh://app/index.html%00.js", "quillmarsh://app/?file=/etc/passwd",
        "quillmarsh://app/index.html?../../etc/passwd"}) {
    SCOPED_TRACE(url);
    ASSERT_TRUE(hostile.contains(url)) << hostile;
    EXPECT_EQ(hostile[url]["status"], 200);
    EXPECT_EQ(hostile[url]["type"], "text/html");
    EXPECT_EQ(hostile[url]["text"], index);
  }
  ASSERT_TRUE(hostile.contains("quillmarsh://app/fonts/Sora-Light.ttf?../../etc/passwd")) << hostile;
  const Json& font = hostile["quillmarsh://app/fonts/Sora-Light.ttf?../../etc/passwd"];
  EXPECT_EQ(font["status"], 200);
  EXPECT_EQ(font["type"], "font/ttf");
  EXPECT_EQ(font["bytes"], fs::file_size(QM_FRONTEND_DIST "/fonts/Sora-Light.ttf"));
}

// The web view keeps another host's answer from the page (no CORS header), so what the page sees is a failed
// fetch; the status that the shell answered shows in the web view's console line just before.
TEST_F(ShellIntegration, AnswersAnotherHostOfTheSchemeWith500) {
  ASSERT_TRUE(page().is_object()) << first_->out << first_->err;
  EXPECT_EQ(page()["hostile"]["quillmarsh://other/"], Json({{"failed", "TypeError: Load failed"}}));
  const auto lines = lines_of(first_->err);
  const auto refused = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("cannot load quillmarsh://other/") != std::string::npos;
  });
  ASSERT_NE(refused, lines.end()) << first_->err;
  ASSERT_NE(refused, lines.begin());
  EXPECT_TRUE(std::prev(refused)->ends_with("Status code: 500")) << *std::prev(refused);
}

// location, window.open, forms and script-clicked links towards elsewhere: the window stays where it is, no
// second window appears and nothing reaches the browser. Only the link that the script clicked first, while
// it still counted as the user's gesture, was handed to xdg-open.
TEST_F(ShellIntegration, StaysOnItsOwnOriginInItsOneWindow) {
  ASSERT_TRUE(page().is_object()) << first_->out << first_->err;
  const Json& navigations = page()["navigations"];
  ASSERT_EQ(navigations.size(), 5u * 6u) << navigations;
  for (const Json& attempt : navigations) {
    SCOPED_TRACE(attempt.dump());
    EXPECT_EQ(attempt["location"], "quillmarsh://app/index.html");
    // No window object comes back: window.open made no browsing context.
    EXPECT_EQ(attempt["returned"], attempt["way"] == "open" ? Json() : Json("none"));
  }
  EXPECT_EQ(page()["afterNavigations"], Json({{"rejected", "Command no_such_command not found"}}));
  EXPECT_EQ(first_->shell["windows"], 1) << first_->out;
  EXPECT_EQ(read_file(root_ / "first" / "opened.txt"), "https://example.com/followed-link\n");
}

TEST_F(ShellIntegration, KeepsLocalStorageAcrossRestarts) {
  ASSERT_TRUE(page().is_object()) << first_->out << first_->err;
  ASSERT_TRUE(second_->result.is_object()) << second_->out << second_->err;
  EXPECT_TRUE(page()["stored"].is_null());
  EXPECT_EQ(second_->result["stored"], "kept across runs");
}

// The timing hooks of the page benchmark: the prelude ran before the bridge existed, and each answered call (at
// least the boot's four) left one line with its time in the program and the reply's length.
TEST_F(ShellIntegration, RunsThePreludeFirstAndTimesEachAnsweredCall) {
  ASSERT_TRUE(page().is_object()) << first_->out << first_->err;
  EXPECT_EQ(page()["preludeSawBridge"], false);
  ASSERT_GE(first_->calls.size(), 4u) << first_->out;
  for (const Json& call : first_->calls) {
    SCOPED_TRACE(call.dump());
    EXPECT_TRUE(call["us"].is_number_integer());
    EXPECT_GT(call["bytes"].get<int64_t>(), 0);
  }
}

TEST_F(ShellIntegration, SavesAScreenshotOfTheWindow) {
  const std::string png = read_file(QM_ARTIFACT_DIR "/shell-window.png");
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

TEST_F(ShellIntegration, AnswersGetSettingsFromTheDatabaseMadeAtStartUp) {
  ASSERT_TRUE(page().is_object()) << first_->out << first_->err;
  const Json& settings = page()["settings"];
  ASSERT_TRUE(settings.contains("value")) << settings;
  EXPECT_TRUE(settings["value"].is_object()) << settings;
  EXPECT_TRUE(settings["value"].contains("projection_end_year")) << settings;
  EXPECT_TRUE(fs::exists(db_path_));
}

// The virtual X server the program runs in: its screen's size and whether a window manager frames its windows.
struct Display {
  std::string screen = "1400x900";
  bool window_manager = false;
};

// The program under xvfb-run in a folder of its own, which holds its HOME and XDG_DATA_HOME, with QUILLMARSH_DB
// set to db and the page-test hook running the script; max_file_bytes limits the size of the files it writes,
// as `ulimit -f` does in the shell that starts it.
ProgramRun run_script_in(const fs::path& dir, const std::string& db, const char* script,
                         std::optional<size_t> max_file_bytes = {}, const Display& display = {}) {
  fs::create_directories(dir / "home");
  std::ofstream(dir / "script.js") << script;
  std::vector<std::string> argv{QM_TIMEOUT, "120", QM_XVFB_RUN, "-a", "-s", "-screen 0 " + display.screen + "x24"};
  if (display.window_manager) {
    // Openbox runs its start-up command once it manages the screen: only then does the program start.
    const std::string ready = (dir / "window-manager-ready").string();
    argv.insert(argv.end(), {"/bin/sh", "-c",
                             "\"$1\" --sm-disable --startup \"touch $2\" >\"$2.log\" 2>&1 &\n"
                             "i=0; while [ ! -e \"$2\" ] && [ $i -lt 400 ]; do sleep 0.05; i=$((i + 1)); done\n"
                             "shift 2 && exec \"$@\"",
                             "sh", QM_WINDOW_MANAGER, ready});
  }
  argv.push_back(QM_SHELL_PROGRAM);
  if (max_file_bytes) {
    const std::string blocks = std::to_string(*max_file_bytes / 512);  // ulimit -f counts 512-byte blocks
    argv.insert(argv.begin(), {"/bin/sh", "-c", "ulimit -f " + blocks + " && exec \"$@\"", "sh"});
  }
  return run_program(argv,
                     {{"HOME", (dir / "home").string()},
                      {"XDG_DATA_HOME", (dir / "data").string()},
                      {"QUILLMARSH_DB", db},
                      {"QUILLMARSH_PAGE_TEST", (dir / "script.js").string()},
                      {"QUILLMARSH_PAGE_TEST_SHOT", ""},
                      {"QUILLMARSH_PAGE_TEST_PRELUDE", ""},
                      {"WEBKIT_DISABLE_COMPOSITING_MODE", "1"}},
                     {}, dir);
}

// Waits for the page's boot to give up, then reports what it shows and what a call now answers.
constexpr const char* kBootFailureScript = R"js(
for (let i = 0; i < 400 && !document.querySelector('.plan-not-loaded'); ++i) {
  await new Promise((resolve) => setTimeout(resolve, 100));
}
const shown = document.querySelector('.plan-not-loaded .plan-not-loaded-text')?.textContent ?? null;
let settings;
try { settings = { value: await window.__QUILLMARSH__.core.invoke('get_settings', {}) }; }
catch (e) { settings = { rejected: e }; }
return { shown, settings };
)js";

// A set but empty QUILLMARSH_DB is refused: the window shows its start-up failure, every call answers the
// refusal, and no database or data folder is made in the per-user places.
TEST_F(ShellIntegration, RefusesAnEmptyDatabaseVariableAndCreatesNothing) {
  const fs::path dir = root_ / "empty-db";
  const std::string refusal = "QUILLMARSH_DB is set but empty: give the database's path or unset it";
  const ProgramRun run = run_script_in(dir, "", kBootFailureScript);
  EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
  ASSERT_TRUE(run.result.is_object()) << run.out << run.err;
  EXPECT_EQ(run.result["shown"], "Could not load your plan.") << run.out << run.err;
  EXPECT_EQ(run.result["settings"], Json({{"rejected", {{"code", "error"}, {"detail", refusal}}}})) << run.out;
  const auto lines = lines_of(run.err);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "could not resolve the database path: " + refusal), 1) << run.err;
  EXPECT_FALSE(fs::exists(dir / "data")) << "the XDG data folder was made";
  EXPECT_FALSE(fs::exists(dir / "home" / ".local" / "share" / "org.quillmarsh.Quillmarsh"));
}

// The shell's invokeText gives the reply envelope as it came; the Rudider view hands each projection to a worker
// that the app's own scheme serves, which reads it into its line off the page's thread.
constexpr const char* kWorkerScript = R"js(
for (let i = 0; i < 300 && !document.querySelector('nav.sidebar'); ++i) {
  await new Promise((resolve) => setTimeout(resolve, 100));
}
const core = window.__QUILLMARSH__.core;
const out = { text: await core.invokeText('get_settings', {}), refused: await core.invokeText('no_such_command', {}) };
await core.invoke('create_sandbox', { body: { label: 'Sabbatical', color: '#D97706' } });
const Made = window.Worker;
out.workers = [];
window.Worker = function (...args) {
  const worker = new Made(...args);
  const made = { url: String(args[0]), replies: 0 };
  out.workers.push(made);
  worker.addEventListener('message', () => made.replies++);
  worker.addEventListener('error', () => (made.failed = true));
  return worker;
};
document.querySelector('.nav-item[data-view="rudider"]').click();
const drawn = () => document.querySelector('.compare-chart-svg path[data-series]');
for (let i = 0; i < 300 && !drawn(); ++i) await new Promise((resolve) => setTimeout(resolve, 100));
out.line = drawn()?.getAttribute('data-series') ?? null;
return out;
)js";

TEST_F(ShellIntegration, ReadsRudidersProjectionsInAWorkerOfItsOwnOrigin) {
  const fs::path dir = root_ / "worker";
  const ProgramRun run = run_script_in(dir, (dir / "quillmarsh.db").string(), kWorkerScript);
  EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
  ASSERT_TRUE(run.result.is_object()) << run.out << run.err;
  const Json text = Json::parse(run.result["text"].get<std::string>());
  EXPECT_TRUE(text["ok"].contains("projection_end_year")) << text;
  EXPECT_EQ(Json::parse(run.result["refused"].get<std::string>()), Json({{"err", "Command no_such_command not found"}}));
  EXPECT_EQ(run.result["line"], "Sabbatical") << run.out << run.err;
  ASSERT_EQ(run.result["workers"].size(), 1u) << run.result["workers"];
  const Json& worker = run.result["workers"][0];
  EXPECT_TRUE(worker["url"].get<std::string>().starts_with("quillmarsh://app/assets/netWorthWorker-")) << worker;
  EXPECT_FALSE(worker.contains("failed")) << worker;
  EXPECT_EQ(worker["replies"], 2) << "the live plan's and the sandbox's projections";
}

// Waits until the page shows the plan or its start-up failure, and reports which.
constexpr const char* kBootedScript = R"js(
for (let i = 0; i < 400 && !document.querySelector('nav.sidebar, .plan-not-loaded'); ++i) {
  await new Promise((resolve) => setTimeout(resolve, 100));
}
return { sidebar: document.querySelector('nav.sidebar') !== null };
)js";

// The start-up backup of an older file passes the file-size limit: the window is not ended by the signal, it
// names the reason, leaves no partial backup and shows the plan, which it can still read.
TEST_F(ShellIntegration, OutlivesTheFileSizeLimitDuringTheStartUpBackup) {
  const qm::testing::LegacyDb legacy(5);
  const std::string before = qm::testing::file_bytes(legacy.path());
  const std::string backup = legacy.path() + ".pre-migration.bak";
  const ProgramRun run = run_script_in(root_ / "file-size-limit", legacy.path(), kBootedScript, before.size() / 2);
  EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
  ASSERT_TRUE(run.result.is_object()) << run.out << run.err;
  EXPECT_EQ(run.result["sidebar"], true) << run.out << run.err;
  EXPECT_NE(run.err.find("startup migration failed (will retry on first write): invalid: could not write the "
                         "pre-migration backup to " + backup + " (File too large). "),
            std::string::npos)
      << run.err;
  EXPECT_FALSE(fs::exists(backup));
  EXPECT_EQ(qm::testing::file_bytes(legacy.path()), before);
}

// Opens Bills on a plan with one bill and reports the window's inner size and where the add button and the
// row's buttons lie once scrolled into view.
constexpr const char* kSmallScreenScript = R"js(
for (let i = 0; i < 300 && !document.querySelector('nav.sidebar'); ++i) {
  await new Promise((resolve) => setTimeout(resolve, 100));
}
document.querySelector('.nav-item[data-view="bills"]')?.click();
const row = () => document.querySelector('button[aria-label="Delete Rent"]');
for (let i = 0; i < 300 && !row(); ++i) await new Promise((resolve) => setTimeout(resolve, 100));
await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
const boxes = {};
const add = [...document.querySelectorAll('.main-content button')].find((b) => b.textContent === '+ Add bill');
for (const [name, button] of [['+ Add bill', add], ['Edit Rent', document.querySelector('button[aria-label="Edit Rent"]')],
                              ['Delete Rent', row()]]) {
  if (!button) continue;
  button.scrollIntoView({ block: 'nearest', inline: 'nearest' });
  const box = button.getBoundingClientRect();
  boxes[name] = [box.left, box.top, box.right, box.bottom].map(Math.round);
}
return { viewport: [window.innerWidth, window.innerHeight], documentWidth: document.documentElement.scrollWidth, boxes };
)js";

// Runs the window on a screen of width x height, on a plan with one bill, and checks that the window, with the
// frame of the window manager when there is one, opens wholly on the screen, at the configured size clamped to
// it when there is no frame, and that the Bills page's buttons lie inside it.
void expect_fits_the_screen(const fs::path& dir, int screen_width, int screen_height, bool window_manager) {
  const std::string size = std::to_string(screen_width) + "x" + std::to_string(screen_height);
  SCOPED_TRACE(size + (window_manager ? " under a window manager" : " without a window manager"));
  fs::create_directories(dir);
  const std::string db = (dir / "quillmarsh.db").string();
  for (const auto& call : std::vector<std::vector<std::string>>{
           {"setup"},
           {"call", "create_account", R"({"body":{"name":"Checking","type":"checking","current_balance":2500}})"},
           {"call", "create_bill",
            R"({"body":{"label":"Rent","default_amount":1400,"start_month":"2026-01-01","pay_from_account_id":1}})"}}) {
    std::vector<std::string> argv{QM_CLI_PROGRAM};
    argv.insert(argv.end(), call.begin(), call.end());
    const ProgramRun seeded = run_program(argv, {{"QUILLMARSH_DB", db}}, {}, dir);
    ASSERT_EQ(seeded.exit_code, 0) << call[0] << seeded.out << seeded.err;
  }
  const ProgramRun run = run_script_in(dir, db, kSmallScreenScript, {}, {size, window_manager});
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  ASSERT_TRUE(run.result.is_object()) << run.out << run.err;
  const Json& viewport = run.result["viewport"];
  if (!window_manager) {
    EXPECT_EQ(viewport, Json::array({std::min(1280, screen_width), std::min(800, screen_height)}));
  }
  // The window with whatever frame it has, on the screen: x, y, width, height.
  const Json& frame = run.shell["frame"];
  EXPECT_TRUE(frame.is_array() && frame.size() == 4 && frame[0] >= 0 && frame[1] >= 0 &&
              frame[0].get<int>() + frame[2].get<int>() <= screen_width &&
              frame[1].get<int>() + frame[3].get<int>() <= screen_height)
      << "the window's frame " << frame << " and its page's " << viewport << " on a screen of " << size;
  EXPECT_LE(run.result["documentWidth"], viewport[0]) << "the page scrolls sideways";
  // Inside the page's part of the window and, as the page starts at or after the screen's corner, on the screen.
  const int right = std::min(viewport[0].get<int>(), screen_width);
  const int bottom = std::min(viewport[1].get<int>(), screen_height);
  const Json& boxes = run.result["boxes"];
  for (const char* name : {"+ Add bill", "Edit Rent", "Delete Rent"}) {
    ASSERT_TRUE(boxes.contains(name)) << name << " is not on the page: " << run.out;
    const Json& box = boxes[name];
    EXPECT_TRUE(box[0] >= 0 && box[1] >= 0 && box[2] <= right && box[3] <= bottom)
        << name << " at " << box << " in a window of " << viewport << " on a screen of " << size;
  }
}

// A laptop's screen and one of the window's least size, both smaller than the window's usual 1280 x 800, bare
// and with a window manager whose title bar and borders count against the screen too.
TEST_F(ShellIntegration, OpensWithinASmallScreenAndKeepsTheBillsButtonsInside) {
  expect_fits_the_screen(root_ / "screen-1366x768", 1366, 768, false);
  expect_fits_the_screen(root_ / "screen-900x600", 900, 600, false);
  ASSERT_NE(std::string(QM_WINDOW_MANAGER), "") << "openbox is missing: run scripts/setup";
  expect_fits_the_screen(root_ / "framed-1366x768", 1366, 768, true);
  expect_fits_the_screen(root_ / "framed-900x600", 900, 600, true);
}

TEST_F(ShellIntegration, FailsWithOneLineWithoutADisplay) {
  const fs::path dir = root_ / "no-display";
  fs::create_directories(dir);
  const ProgramRun result = run_program({QM_SHELL_PROGRAM}, {{"HOME", (root_ / "home").string()}},
                         {"DISPLAY", "WAYLAND_DISPLAY", "QUILLMARSH_PAGE_TEST"}, dir);
  EXPECT_NE(result.exit_code, 0);
  EXPECT_TRUE(result.out.empty()) << result.out;
  const auto lines = lines_of(result.err);
  ASSERT_EQ(lines.size(), 1u) << result.err;
  EXPECT_TRUE(lines[0].starts_with("error while running Quillmarsh application: ")) << lines[0];
  EXPECT_GT(lines[0].size(), std::string_view("error while running Quillmarsh application: ").size());
}

}  // namespace
