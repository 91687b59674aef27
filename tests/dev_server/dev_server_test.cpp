// Runs the built quillmarsh-dev-server on a database in a fresh folder and talks to it over HTTP.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/json.h"
#include "tests/support/legacy_db.h"
#include "tests/support/temp_dir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using qm::Json;

constexpr std::string_view kReadyLine = "quillmarsh-dev-server: page http://127.0.0.1:8001/ api http://127.0.0.1:8000/";
constexpr const char* kPageOrigin = "http://127.0.0.1:8001";

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// One started server: its standard output is read through a pipe, standard error goes to a file.
class ServerProcess {
 public:
  // The environment is the test's with QUILLMARSH_DB naming quillmarsh.db in dir, and then the `set` variables;
  // max_file_bytes limits the size of the files it writes, as `ulimit -f` does.
  ServerProcess(const fs::path& dir, const std::vector<std::string>& args,
                std::map<std::string, std::string> set = {}, std::optional<rlim_t> max_file_bytes = {})
      : err_path_(dir / "stderr.txt") {
    int out[2];
    if (pipe(out) != 0) return;
    set.emplace("QUILLMARSH_DB", (dir / "quillmarsh.db").string());
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string_view entry(*e);
      if (!set.contains(std::string(entry.substr(0, entry.find('='))))) env.emplace_back(entry);
    }
    for (const auto& [name, value] : set) env.push_back(name + "=" + value);
    pid_ = fork();
    if (pid_ == 0) {
      const int err = open(err_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (max_file_bytes) {
        signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{*max_file_bytes, *max_file_bytes};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
      }
      dup2(out[1], 1);
      dup2(err, 2);
      close(out[0]);
      std::vector<std::string> argv{QM_DEV_SERVER_PATH};
      argv.insert(argv.end(), args.begin(), args.end());
      std::vector<char*> cargs;
      for (auto& a : argv) cargs.push_back(a.data());
      cargs.push_back(nullptr);
      std::vector<char*> cenv;
      for (auto& e : env) cenv.push_back(e.data());
      cenv.push_back(nullptr);
      execve(cargs[0], cargs.data(), cenv.data());
      _exit(127);
    }
    close(out[1]);
    out_ = out[0];
  }

  ~ServerProcess() {
    if (pid_ > 0 && exit_code_ < 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
  }

  // The first line on standard output, or "" when none came within the time.
  std::string first_line(std::chrono::milliseconds within = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (out_text_.find('\n') == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return "";
      pollfd p{out_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return "";
      char buffer[512];
      const ssize_t n = read(out_, buffer, sizeof buffer);
      if (n <= 0) break;
      out_text_.append(buffer, static_cast<size_t>(n));
    }
    return out_text_.substr(0, out_text_.find('\n'));
  }

  // Sends the signal (none: just waits) and gives the exit code, -1 when it did not exit normally.
  int stop(int signal_number) {
    if (exit_code_ >= 0 || pid_ <= 0) return exit_code_;
    if (signal_number != 0) kill(pid_, signal_number);
    int status = 0;
    waitpid(pid_, &status, 0);
    exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return exit_code_;
  }

  std::string err() const { return read_file(err_path_); }

  pid_t pid() const { return pid_; }

 private:
  fs::path err_path_;
  pid_t pid_ = -1;
  int out_ = -1;
  std::string out_text_;
  int exit_code_ = -1;
};

struct CliAnswer {
  int exit_code;
  Json json;
};

class DevServerTest : public testing::Test {
 protected:
  void SetUp() override {
    server_ = std::make_unique<ServerProcess>(dir_.path(), std::vector<std::string>{"--today", "2026-03-10"});
    ASSERT_EQ(server_->first_line(), kReadyLine) << server_->err();
  }

  void TearDown() override {
    if (server_) {
      EXPECT_EQ(server_->stop(SIGTERM), 0) << server_->err();
    }
  }

  fs::path db() const { return dir_.path() / "quillmarsh.db"; }

  // quillmarsh-cli on the server's database: the reference for the texts the server must send on.
  CliAnswer cli(const std::string& name, const std::string& args) {
    const fs::path out = dir_.path() / "cli-out.txt";
    std::ofstream(dir_.path() / "cli-args.json") << args;
    const std::string command = "QUILLMARSH_DB='" + db().string() + "' " QM_CLI_PATH " call " + name + " - <'" +
                                (dir_.path() / "cli-args.json").string() + "' >'" + out.string() + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Json::parse(read_file(out), nullptr, false)};
  }

  qm::testing::TempDir dir_;
  std::unique_ptr<ServerProcess> server_;
  httplib::Client api_{"127.0.0.1", 8000};
  httplib::Client page_{"127.0.0.1", 8001};
};

Json body_of(const httplib::Result& result) { return Json::parse(result->body, nullptr, false); }

bool has_cors_header(const httplib::Response& res) {
  return std::any_of(res.headers.begin(), res.headers.end(), [](const auto& h) {
    std::string name = h.first;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.starts_with("access-control-");
  });
}

struct RawAnswer {
  int status = 0;  // 0: no answer
  std::string head;
  std::string body;
};

// A loopback connection to the port that has sent the bytes, or -1. Reads on it give up after 30 s, only so
// that a hung server fails the test instead of stalling it.
int connect_and_send(int port, const std::string& bytes) {
  const int sock = socket(AF_INET, SOCK_STREAM, 0);
  if (sock < 0) return -1;
  const timeval patience{30, 0};
  setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      send(sock, bytes.data(), bytes.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(bytes.size())) {
    close(sock);
    return -1;
  }
  return sock;
}

// Everything the server sends until it closes the connection (or the patience runs out); closes it.
std::string read_to_end(int sock) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = recv(sock, buffer, sizeof buffer, 0)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(sock);
  return text;
}

// The status, head and body of the one answer in text.
RawAnswer parse_answer(const std::string& text) {
  const size_t end_of_head = text.find("\r\n\r\n");
  if (!text.starts_with("HTTP/1.1 ") || text.size() < 12 || end_of_head == std::string::npos) return {};
  return {std::stoi(text.substr(9, 3)), text.substr(0, end_of_head), text.substr(end_of_head + 4)};
}

std::string host_of(int port) { return "127.0.0.1:" + std::to_string(port); }

// One GET sent byte for byte over a loopback socket, as `curl --path-as-is` sends it, so that no client
// library can normalise or encode the path on the way.
RawAnswer raw_get(int port, const std::string& target) {
  const int sock = connect_and_send(port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                                              "\r\nConnection: close\r\n\r\n");
  if (sock < 0) return {};
  return parse_answer(read_to_end(sock));
}

// A request ("POST /accounts") to the port with the given extra header lines, its body sent after the head in
// pieces until all is sent or the server stops taking it; with end_by_closing the sending side is then shut.
// The answer, read until the server closes the connection.
RawAnswer raw_request(int port, const std::string& request, const std::string& headers, const std::string& body,
                      bool end_by_closing = false) {
  const int sock = connect_and_send(port, request + " HTTP/1.1\r\nHost: " + host_of(port) +
                                              "\r\nContent-Type: application/json\r\n" + headers + "\r\n");
  if (sock < 0) return {};
  constexpr size_t kPiece = 64 * 1024;
  for (size_t at = 0; at < body.size(); at += kPiece) {
    const size_t size = std::min(kPiece, body.size() - at);
    if (send(sock, body.data() + at, size, MSG_NOSIGNAL) != static_cast<ssize_t>(size)) break;
  }
  if (end_by_closing) shutdown(sock, SHUT_WR);
  return parse_answer(read_to_end(sock));
}

// The bytes of the first answer on the connection, head and Content-Length body, leaving it open.
std::string read_one_answer(int sock) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const size_t end_of_head = text.find("\r\n\r\n");
    if (end_of_head != std::string::npos) {
      const size_t length_at = text.find("Content-Length: ");
      const size_t length = length_at < end_of_head ? std::stoul(text.substr(length_at + 16)) : 0;
      if (text.size() >= end_of_head + 4 + length) return text;
    }
    const ssize_t n = recv(sock, buffer, sizeof buffer, 0);
    if (n <= 0) return text;
    text.append(buffer, static_cast<size_t>(n));
  }
}

// The text in chunked transfer coding, in chunks of 64 KiB.
std::string chunked(const std::string& text) {
  constexpr size_t kChunk = 64 * 1024;
  std::string out;
  char size_line[32];
  for (size_t at = 0; at < text.size(); at += kChunk) {
    const size_t size = std::min(kChunk, text.size() - at);
    std::snprintf(size_line, sizeof size_line, "%zx\r\n", size);
    out += size_line + text.substr(at, size) + "\r\n";
  }
  return out + "0\r\n\r\n";
}

// "tcp 0100007F:1F40": the listening sockets (state 0A) of /proc/net/tcp and /proc/net/tcp6 that the process
// holds or that are on the server's ports, whoever holds them.
std::multiset<std::string> listening_sockets(pid_t pid) {
  std::set<std::string> inodes;
  for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd")) {
    std::error_code error;
    const std::string target = fs::read_symlink(fd.path(), error).string();
    if (target.starts_with("socket:[")) inodes.insert(target.substr(8, target.size() - 9));
  }
  std::multiset<std::string> found;
  for (const char* table : {"tcp", "tcp6"}) {
    std::istringstream lines(read_file(std::string("/proc/net/") + table));
    std::string line;
    std::getline(lines, line);  // the column names
    while (std::getline(lines, line)) {
      std::istringstream fields(line);
      std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
      fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode;
      const std::string port = local.substr(local.find(':') + 1);
      if (state == "0A" && (port == "1F40" || port == "1F41" || inodes.contains(inode))) {
        found.insert(std::string(table) + " " + local);
      }
    }
  }
  return found;
}

// Paths that try to climb out of the asset table onto the disk.
const std::vector<std::string> kHostilePaths{
    "/../../../etc/passwd",           "/%2e%2e/%2e%2e/etc/hostname", "//etc/passwd",
    "/assets/..%2f..%2fetc%2fpasswd", "/index.html%00.js",           "/?file=/etc/passwd",
};

TEST_F(DevServerTest, ServesThePageWithItsFallback) {
  const std::string index = read_file(QM_FRONTEND_DIST "/index.html");
  for (const char* path : {"/", "/no/such/page", "/index.html"}) {
    SCOPED_TRACE(path);
    auto result = page_.Get(path);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->get_header_value("Content-Type"), "text/html");
    EXPECT_EQ(result->body, index);
  }
  auto font = page_.Get("/fonts/Sora-Regular.ttf");
  ASSERT_TRUE(font);
  EXPECT_EQ(font->status, 200);
  EXPECT_EQ(font->get_header_value("Content-Type"), "font/ttf");
  EXPECT_EQ(font->body, read_file(QM_FRONTEND_DIST "/fonts/Sora-Regular.ttf"));
  auto through_localhost = page_.Get("/", {{"Host", "localhost:8001"}});
  ASSERT_TRUE(through_localhost);
  EXPECT_EQ(through_localhost->status, 200);
  EXPECT_EQ(through_localhost->body, index);
  auto head = page_.Head("/");
  ASSERT_TRUE(head);
  EXPECT_EQ(head->status, 200);
  EXPECT_TRUE(head->body.empty());
}

TEST_F(DevServerTest, AnswersACommandAndNamesIt) {
  auto result = api_.Get("/settings");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200) << result->body;
  EXPECT_EQ(result->get_header_value("X-Quillmarsh-Command"), "get_settings");
  EXPECT_EQ(result->get_header_value("Access-Control-Allow-Origin"), kPageOrigin);
  EXPECT_EQ(body_of(result), cli("get_settings", "{}").json);
}

TEST_F(DevServerTest, SendsTheInShellTextOfAFailureOrARefusal) {
  auto failed = api_.Post("/this_month/complete?event_type=Bill&event_id=1", "", "application/json");
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->status, 400);
  EXPECT_EQ(failed->get_header_value("Access-Control-Allow-Origin"), kPageOrigin);
  const CliAnswer failure = cli("mark_complete", R"({"eventType": "Bill", "eventId": 1})");
  ASSERT_EQ(failure.exit_code, 1);
  EXPECT_EQ(body_of(failed), Json({{"detail", failure.json["detail"]}}));

  auto bad_id = api_.Delete("/accounts/abc");
  ASSERT_TRUE(bad_id);
  EXPECT_EQ(bad_id->status, 400);
  const CliAnswer refusal = cli("delete_account", R"({"accountId": "abc"})");
  ASSERT_EQ(refusal.exit_code, 2);
  EXPECT_TRUE(refusal.json.get<std::string>().starts_with("invalid args `accountId` for command `delete_account`"))
      << refusal.json;
  EXPECT_EQ(body_of(bad_id), Json({{"detail", refusal.json}}));

  auto no_route = api_.Get("/nowhere");
  ASSERT_TRUE(no_route);
  EXPECT_EQ(no_route->status, 404);
  EXPECT_TRUE(body_of(no_route)["detail"].is_string());
}

TEST_F(DevServerTest, AllowsThePagesPreflight) {
  const httplib::Headers headers{{"Origin", kPageOrigin},
                                 {"Access-Control-Request-Method", "PATCH"},
                                 {"Access-Control-Request-Headers", "content-type"}};
  auto result = api_.Options("/accounts/3", headers);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 204);
  EXPECT_EQ(result->get_header_value("Access-Control-Allow-Origin"), kPageOrigin);
  EXPECT_EQ(result->get_header_value("Access-Control-Allow-Methods"), "GET, POST, PUT, PATCH, DELETE");
  EXPECT_EQ(result->get_header_value("Access-Control-Allow-Headers"), "Content-Type");
}

TEST_F(DevServerTest, RefusesAnotherOriginOrHostBeforeAnyCommandRuns) {
  const std::string before = read_file(db());
  ASSERT_FALSE(before.empty());
  const std::string body = R"({"name": "Stolen"})";
  struct Case {
    const char* name;
    httplib::Headers headers;
  } cases[] = {
      {"another site", {{"Origin", "http://evil.example"}}},
      {"a sandboxed frame", {{"Origin", "null"}}},
      {"the page's host name", {{"Origin", "http://localhost:8001"}}},
      {"a rebound host name", {{"Host", "evil.example:8000"}}},
      {"localhost on another port", {{"Host", "localhost:8080"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto result = api_.Post("/accounts", c.headers, body, "application/json");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 403);
    EXPECT_FALSE(result->has_header("X-Quillmarsh-Command"));
    EXPECT_FALSE(has_cors_header(*result));
    httplib::Headers preflight_headers = c.headers;
    preflight_headers.emplace("Access-Control-Request-Method", "POST");
    preflight_headers.emplace("Access-Control-Request-Headers", "content-type");
    auto preflight = api_.Options("/accounts", preflight_headers);
    ASSERT_TRUE(preflight);
    EXPECT_EQ(preflight->status, 403);
    EXPECT_FALSE(has_cors_header(*preflight));
    auto page = page_.Get("/", c.headers);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 403);
  }
  EXPECT_EQ(read_file(db()), before);
  auto accounts = api_.Get("/accounts");
  ASSERT_TRUE(accounts);
  EXPECT_EQ(body_of(accounts), Json::array());
}

TEST_F(DevServerTest, GivesThePageExactlyItsOwnOrigin) {
  struct Case {
    const char* name;
    const char* method;
    const char* path;
    const char* host;
    const char* body;
    int status;
  } cases[] = {
      {"an answer", "GET", "/settings", "127.0.0.1:8000", "", 200},
      {"an answer through localhost", "GET", "/settings", "localhost:8000", "", 200},
      {"a command's failure", "POST", "/this_month/complete?event_type=Bill&event_id=1", "127.0.0.1:8000", "", 400},
      {"a body that is not JSON", "POST", "/accounts", "127.0.0.1:8000", "{", 400},
      {"no route", "GET", "/nowhere", "127.0.0.1:8000", "", 404},
      {"a preflight", "OPTIONS", "/accounts", "127.0.0.1:8000", "", 204},
      {"a preflight through localhost", "OPTIONS", "/accounts", "localhost:8000", "", 204},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    httplib::Request request;
    request.method = c.method;
    request.path = c.path;
    request.body = c.body;
    request.headers = {{"Origin", kPageOrigin},
                       {"Host", c.host},
                       {"Content-Type", "application/json"},
                       {"Access-Control-Request-Method", "POST"}};
    auto result = api_.send(request);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, c.status) << result->body;
    EXPECT_EQ(result->get_header_value_count("Access-Control-Allow-Origin"), 1u);
    EXPECT_EQ(result->get_header_value("Access-Control-Allow-Origin"), kPageOrigin);
  }
}

TEST_F(DevServerTest, ListensOnLoopbackOnly) {
  EXPECT_EQ(listening_sockets(server_->pid()),
            (std::multiset<std::string>{"tcp 0100007F:1F40", "tcp 0100007F:1F41"}));
}

TEST_F(DevServerTest, ServesNoDiskFileForAPathThatClimbsOut) {
  const std::string index = read_file(QM_FRONTEND_DIST "/index.html");
  const std::string passwd = read_file("/etc/passwd");
  const std::string passwd_line = passwd.substr(0, passwd.find('\n'));
  ASSERT_FALSE(passwd_line.empty());
  for (const std::string& path : kHostilePaths) {
    SCOPED_TRACE(path);
    const RawAnswer page = raw_get(8001, path);
    EXPECT_EQ(page.status, 200) << page.head;
    EXPECT_EQ(page.body, index);
    const RawAnswer api = raw_get(8000, path);
    EXPECT_EQ(api.status, 404) << api.head;
    EXPECT_EQ(api.head.find("X-Quillmarsh-Command"), std::string::npos);
    EXPECT_EQ(api.body.find(passwd_line), std::string::npos);
    EXPECT_TRUE(Json::parse(api.body, nullptr, false)["detail"].is_string()) << api.body;
  }
}

TEST_F(DevServerTest, StampsABalanceUpdateWithTheGivenDay) {
  auto created = api_.Post("/accounts", R"({"name": "Checking"})", "application/json");
  ASSERT_TRUE(created);
  ASSERT_EQ(created->status, 200) << created->body;
  const int64_t id = body_of(created)["id"].get<int64_t>();
  auto updated = api_.Put("/accounts/" + std::to_string(id) + "/balance", R"({"current_balance": 12.5})",
                          "application/json");
  ASSERT_TRUE(updated);
  ASSERT_EQ(updated->status, 200) << updated->body;
  EXPECT_EQ(body_of(updated)["balance_updated_at"], "2026-03-10");
  EXPECT_EQ(cli("list_accounts", "{}").json[0]["balance_updated_at"], "2026-03-10");
}

// A JSON value nested `levels` deep: arrays [[...]] or objects {"a":{"a":...}}, with 1 innermost.
std::string nested(size_t levels, bool objects) {
  std::string text;
  for (size_t i = 0; i < levels; ++i) text += objects ? "{\"a\":" : "[";
  text += "1";
  text.append(levels, objects ? '}' : ']');
  return text;
}

// Deep JSON within the body limit is refused with the bridge's text, beyond it as too large; either way the
// server answers and goes on.
TEST_F(DevServerTest, RefusesDeeplyNestedBodiesAndGoesOn) {
  struct Case {
    const char* name;
    const char* path;
    std::string body;
    int status;
    const char* detail;  // null: not looked at
  } cases[] = {
      {"400,000 arrays", "/settings", nested(400'000, false), 400,
       "invalid args `body` for command `update_settings`: nested more than 128 levels deep"},
      {"150,000 objects", "/projection", nested(150'000, true), 400,
       "invalid args `req` for command `project`: nested more than 128 levels deep"},
      {"1,000,000 arrays", "/settings", nested(1'000'000, false), 413, nullptr},
      {"1,000,000 objects", "/projection", nested(1'000'000, true), 413, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto result = std::string_view(c.path) == "/settings" ? api_.Patch(c.path, c.body, "application/json")
                                                          : api_.Post(c.path, c.body, "application/json");
    ASSERT_TRUE(result) << server_->err();
    EXPECT_EQ(result->status, c.status);
    if (c.detail != nullptr) {
      EXPECT_EQ(body_of(result), Json({{"detail", c.detail}}));
    }
    auto next = api_.Get("/settings");
    ASSERT_TRUE(next) << server_->err();
    EXPECT_EQ(next->status, 200);
  }
}

// A body larger than any the page sends is refused from its length, before it is read.
TEST_F(DevServerTest, RefusesAnOversizedBodyUnread) {
  const int sock = connect_and_send(8000, "POST /accounts HTTP/1.1\r\nHost: 127.0.0.1:8000\r\n"
                                          "Content-Type: application/json\r\nContent-Length: 400000000\r\n\r\n{");
  ASSERT_GE(sock, 0);
  EXPECT_TRUE(read_to_end(sock).starts_with("HTTP/1.1 413 ")) << server_->err();
  EXPECT_EQ(cli("list_accounts", "{}").json, Json::array());
}

// The page never sends an encoded body, and the library would inflate one with no limit: any Content-Encoding
// is refused before the body is read, whether it is whole, partial or not compressed at all.
TEST_F(DevServerTest, RefusesAnEncodedBodyUnread) {
  httplib::Client compressing("127.0.0.1", 8000);
  compressing.set_compress(true);
  const std::string huge_name = "{\"name\": \"" + std::string(20'000'000, 'n') + "\"}";
  auto gzipped = compressing.Post("/accounts", huge_name, "application/json");
  ASSERT_TRUE(gzipped) << httplib::to_string(gzipped.error());
  EXPECT_EQ(gzipped->status, 415);
  EXPECT_EQ(body_of(gzipped), Json({{"detail", "Content-Encoding gzip is not accepted: send the body uncompressed"}}));
  const std::string plain = R"({"name": "Encoded"})";
  struct Case {
    const char* name;
    std::string headers;
    std::string body;
  } cases[] = {
      {"gzip, the body not yet sent", "Content-Encoding: gzip\r\nContent-Length: 100\r\n", "\x1f\x8b"},
      {"br", "Content-Encoding: br\r\nContent-Length: 19\r\n", plain},
      {"identity", "Content-Encoding: identity\r\nContent-Length: 19\r\n", plain},
      {"chunked and gzip", "Content-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n", chunked(plain)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RawAnswer answer = raw_request(8000, "POST /accounts", c.headers, c.body);
    EXPECT_EQ(answer.status, 415) << answer.head << server_->err();
    EXPECT_EQ(answer.head.find("X-Quillmarsh-Command"), std::string::npos);
  }
  EXPECT_EQ(cli("list_accounts", "{}").json, Json::array());
}

// The limit counts what is read, however the body comes: a chunked body, or one without a length that the
// client ends by closing, is cut off once it passes 1 MiB; a body within the limit is served either way. A
// request whose body nothing would count (any on the page's server, an unrouted method on the API's) is refused
// before it is read.
TEST_F(DevServerTest, CutsOffABodyWithoutALengthOncePastTheLimit) {
  const std::string big = "{\"name\": \"" + std::string(4 << 20, 'b') + "\"}";
  const std::string small = R"({"name": "Small"})";
  const std::string chunked_header = "Transfer-Encoding: chunked\r\n";
  struct Case {
    const char* name;
    int port;
    const char* request;
    std::string headers;
    std::string body;
    bool end_by_closing;
    int status;
  } cases[] = {
      {"4 MiB chunked", 8000, "POST /accounts", chunked_header, chunked(big), false, 413},
      {"4 MiB ended by closing", 8000, "POST /accounts", "Connection: close\r\n", big, true, 413},
      {"a small body chunked", 8000, "POST /accounts", chunked_header + "Connection: close\r\n", chunked(small),
       false, 200},
      {"4 MiB chunked to the page's server", 8001, "POST /", chunked_header, chunked(big), false, 405},
      {"4 MiB chunked in an unrouted method", 8000, "PRI /accounts", chunked_header, chunked(big), false, 405},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RawAnswer answer = raw_request(c.port, c.request, c.headers, c.body, c.end_by_closing);
    EXPECT_EQ(answer.status, c.status) << answer.head << server_->err();
  }
  const Json accounts = cli("list_accounts", "{}").json;
  ASSERT_EQ(accounts.size(), 1u) << accounts.dump().substr(0, 200);
  EXPECT_EQ(accounts[0]["name"], "Small");
}

// A refusal leaves the body unread; it must never be taken for the next request on the connection, which
// would run without the headers that were refused.
TEST_F(DevServerTest, NeverRunsTheUnreadBodyOfARefusedRequest) {
  const std::string inner = "POST /accounts HTTP/1.1\r\nHost: 127.0.0.1:8000\r\nContent-Type: application/json\r\n"
                            "Content-Length: 20\r\n\r\n{\"name\": \"Smuggled\"}";
  struct Case {
    const char* name;
    const char* header;
    int status;
  } cases[] = {{"another origin", "Origin: http://evil.example\r\n", 403},
               {"an encoded body", "Content-Encoding: gzip\r\n", 415}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int sock = connect_and_send(8000, "POST /accounts HTTP/1.1\r\nHost: 127.0.0.1:8000\r\n" +
                                                std::string(c.header) + "Content-Type: text/plain\r\nContent-Length: " +
                                                std::to_string(inner.size()) + "\r\n\r\n");
    ASSERT_GE(sock, 0);
    // The refusal's answer whole, then the body, as a client that waits for an early answer sends it.
    std::string text = read_one_answer(sock);
    EXPECT_EQ(parse_answer(text).status, c.status) << text;
    send(sock, inner.data(), inner.size(), MSG_NOSIGNAL);
    text += read_to_end(sock);
    EXPECT_EQ(text.find("HTTP/1.1 ", 1), std::string::npos) << text;
  }
  EXPECT_EQ(cli("list_accounts", "{}").json, Json::array());
}

// Idle keep-alive connections and requests that stop half-way, on both ports, leave workers for the page.
TEST_F(DevServerTest, IdleAndStalledClientsDoNotHoldUpThePage) {
  std::vector<std::unique_ptr<httplib::Client>> idle;
  for (int port : {8000, 8001}) {
    for (int i = 0; i < 16; ++i) {
      auto client = std::make_unique<httplib::Client>("127.0.0.1", port);
      client->set_keep_alive(true);
      ASSERT_TRUE(client->Get(port == 8000 ? "/settings" : "/"));
      idle.push_back(std::move(client));
    }
  }
  std::vector<int> stalled;
  for (int i = 0; i < 40; ++i) {
    stalled.push_back(connect_and_send(8000, "POST /accounts HTTP/1.1\r\nHost: 127.0.0.1:8000\r\n"
                                             "Content-Type: application/json\r\nContent-Length: 100\r\n\r\n{\"na"));
    ASSERT_GE(stalled.back(), 0);
  }
  // The page's own calls, with far less patience than the limits the stalled clients are held to.
  for (int port : {8000, 8001}) {
    SCOPED_TRACE(port);
    httplib::Client probe("127.0.0.1", port);
    probe.set_connection_timeout(std::chrono::seconds(2));
    probe.set_read_timeout(std::chrono::seconds(2));
    auto answer = probe.Get(port == 8000 ? "/settings" : "/");
    ASSERT_TRUE(answer) << httplib::to_string(answer.error());
    EXPECT_EQ(answer->status, 200);
  }
  // The stalled requests are let go once the read times out, without a command having run.
  for (int sock : stalled) read_to_end(sock);
  EXPECT_EQ(cli("list_accounts", "{}").json, Json::array());
}

TEST_F(DevServerTest, SecondServerOnTheSamePortsFailsWithOneLine) {
  qm::testing::TempDir other;
  ServerProcess second(other.path(), {});
  const std::string line = second.first_line(std::chrono::seconds(10));
  EXPECT_EQ(line, "");
  EXPECT_NE(second.stop(line.empty() ? 0 : SIGTERM), 0);
  const std::string err = second.err();
  EXPECT_NE(err.find("quillmarsh-dev-server: cannot listen on 127.0.0.1:8000\n"), std::string::npos) << err;
}

TEST(DevServerOptions, ABadOptionGivesTheUsageAndFails) {
  qm::testing::TempDir dir;
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--today", "2026-02-30"},
                                               std::vector<std::string>{"--port", "1"}}) {
    SCOPED_TRACE(args[0] + " " + args[1]);
    ServerProcess server(dir.path(), args);
    EXPECT_EQ(server.first_line(std::chrono::seconds(10)), "");
    EXPECT_EQ(server.stop(0), 2);
    EXPECT_NE(server.err().find("usage: quillmarsh-dev-server [--today YYYY-MM-DD]"), std::string::npos);
  }
}

// A set but empty QUILLMARSH_DB is refused with one line before anything is opened, created or listened on.
TEST(DevServerStart, AnEmptyDatabaseVariableIsRefusedAndCreatesNothing) {
  qm::testing::TempDir dir;
  fs::create_directory(dir.path() / "home");
  ServerProcess server(dir.path(), {}, {{"QUILLMARSH_DB", ""},
                                        {"XDG_DATA_HOME", (dir.path() / "xdg").string()},
                                        {"HOME", (dir.path() / "home").string()}});
  const std::string line = server.first_line(std::chrono::seconds(10));
  EXPECT_EQ(line, "");
  EXPECT_EQ(server.stop(line.empty() ? 0 : SIGTERM), 1);
  EXPECT_EQ(server.err(),
            "quillmarsh-dev-server: QUILLMARSH_DB is set but empty: give the database's path or unset it\n");
  EXPECT_FALSE(fs::exists(dir.path() / "xdg"));
  EXPECT_TRUE(fs::is_empty(dir.path() / "home"));
}

// The start-up backup of an older file passes the file-size limit: the server is not ended by the signal, it
// names the reason, leaves no partial backup and answers a write with the same refusal.
TEST(DevServerStart, AnOlderFilePastTheFileSizeLimitIsRefusedAndTheServerRuns) {
  const qm::testing::LegacyDb legacy(5);
  const std::string before = qm::testing::file_bytes(legacy.path());
  const std::string backup = legacy.path() + ".pre-migration.bak";
  const std::string refusal = "could not write the pre-migration backup to " + backup + " (File too large). ";
  ServerProcess server(legacy.dir(), {}, {{"QUILLMARSH_DB", legacy.path()}}, before.size() / 2);
  ASSERT_EQ(server.first_line(), kReadyLine) << server.err();
  EXPECT_NE(server.err().find("startup migration failed (will retry on first write): invalid: " + refusal),
            std::string::npos)
      << server.err();
  EXPECT_FALSE(fs::exists(backup));
  httplib::Client api("127.0.0.1", 8000);
  auto created = api.Post("/accounts", R"({"name": "Checking"})", "application/json");
  ASSERT_TRUE(created);
  EXPECT_EQ(created->status, 400) << created->body;
  EXPECT_NE(created->body.find(refusal), std::string::npos) << created->body;
  EXPECT_FALSE(fs::exists(backup));
  EXPECT_EQ(server.stop(SIGTERM), 0) << server.err();
  EXPECT_EQ(qm::testing::file_bytes(legacy.path()), before);
}

TEST(DevServerStop, SigintStopsItToo) {
  qm::testing::TempDir dir;
  ServerProcess server(dir.path(), {});
  ASSERT_EQ(server.first_line(), kReadyLine) << server.err();
  EXPECT_EQ(server.stop(SIGINT), 0);
}

}  // namespace
