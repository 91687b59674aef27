#include "tools/dev_server/dev_server.h"

#include <httplib.h>

#include <sys/socket.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "app/assets/asset_server.h"
#include "tools/dev_server/api_answer.h"
#include "tools/dev_server/api_routes.h"
#include "tools/dev_server/request_guard.h"

namespace qm::dev_server {

struct DevServer::State {
  const commands::Context& context;
  std::span<const assets::AssetEntry> assets;
  // The servers answer on thread pools; the command layer serves one call after another.
  std::mutex dispatch_mutex;
  httplib::Server api;
  httplib::Server page;
  std::thread api_thread;
  std::thread page_thread;
};

namespace {

constexpr const char* kJson = "application/json";

// Limits that keep a few idle or slow loopback clients from stalling the page. A browser holds a handful of
// keep-alive connections per origin, each of which occupies a worker while it idles, and a request that stops
// half-way holds its worker until the read times out: far more workers than that, short timeouts, and a body
// limit far above the largest request the page makes (a few KB): a huge body is refused from its length, or
// cut off once what was read of it passes the limit.
constexpr size_t kWorkers = 64;
constexpr auto kReadTimeout = std::chrono::seconds(3);
constexpr time_t kKeepAliveSeconds = 2;
constexpr size_t kMaxBodyBytes = size_t{1} << 20;

std::optional<std::string_view> header(const httplib::Request& req, const char* name) {
  if (!req.has_header(name)) return std::nullopt;
  const auto it = req.headers.find(name);
  return std::string_view(it->second);
}

// Bodies go out as they are, never compressed: the library would otherwise compress text and JSON for every
// browser request (Brotli at its slowest setting takes most of a second over a 400 KB projection), which buys
// nothing on loopback.
void send(httplib::Response& res, commands::TextSpan body, const char* type) {
  auto held = std::make_shared<const commands::TextSpan>(std::move(body));
  res.set_content_provider(held->size, type, [held](size_t offset, size_t length, httplib::DataSink& sink) {
    sink.write(held->text().data() + offset, length);
    return true;
  });
}

void send(httplib::Response& res, std::string body, const char* type) {
  const size_t size = body.size();
  send(res, commands::TextSpan{std::move(body), 0, size}, type);
}

// Every answer to an allowed API request carries the page's origin, errors included: without it the page sees
// a network failure instead of the command's text.
void allow_page_origin(httplib::Response& res) {
  res.set_header("Access-Control-Allow-Origin", std::string(kPageOrigin));
  res.set_header("Vary", "Origin");
}

// For a request whose body is left unread: the connection ends with this answer, so that the body is never
// taken for the next request, which would run without the headers that were refused. The library ends a
// connection whose content provider reports a failure; the provider writes the whole answer first, so the
// client still reads it complete.
void send_and_close(httplib::Response& res, std::string body) {
  auto held = std::make_shared<const std::string>(std::move(body));
  res.set_header("Connection", "close");
  res.set_content_provider(held->size(), kJson, [held](size_t offset, size_t length, httplib::DataSink& sink) {
    sink.write(held->data() + offset, length);
    return false;
  });
}

// Runs before the body is read. A refusal carries no CORS header at all, so that no other origin is told
// anything it may read.
httplib::Server::HandlerResponse guard(const httplib::Request& req, httplib::Response& res, int port) {
  GuardVerdict verdict = check_request(header(req, "Origin"), header(req, "Host"), port);
  if (verdict.allowed) verdict = check_body(req.method, header(req, "Content-Encoding"), port);
  if (verdict.allowed) return httplib::Server::HandlerResponse::Unhandled;
  res.status = verdict.status;
  send_and_close(res, detail_body(verdict.reason));
  return httplib::Server::HandlerResponse::Handled;
}

void answer_preflight(const httplib::Request&, httplib::Response& res) {
  allow_page_origin(res);
  res.set_header("Access-Control-Allow-Methods", "GET, POST, PUT, PATCH, DELETE");
  res.set_header("Access-Control-Allow-Headers", "Content-Type");
  res.set_header("Access-Control-Max-Age", "600");
  res.status = 204;
}

void answer_api(DevServer::State& state, const httplib::Request& req, const std::string& body,
                httplib::Response& res) {
  allow_page_origin(res);
  auto call = route_api_request({req.method, req.path, req.params, body});
  if (!call) {
    res.status = call.error().status;
    send(res, detail_body(call.error().detail), kJson);
    return;
  }
  res.set_header("X-Quillmarsh-Command", call->command);
  commands::Reply reply;
  {
    std::lock_guard lock(state.dispatch_mutex);
    reply = commands::dispatch_command(state.context, call->command, call->args);
  }
  HttpAnswer answer = answer_for(std::move(reply));
  res.status = answer.status;
  send(res, std::move(answer.body), kJson);
}

// The body is counted as it is read, however it comes (with a length, chunked, or until the client closes),
// and cut off once it passes the limit.
void answer_api_with_body(DevServer::State& state, const httplib::Request& req, httplib::Response& res,
                          const httplib::ContentReader& read) {
  std::string body;
  bool too_large = false;
  const bool whole = read([&body, &too_large](const char* data, size_t size) {
    too_large = size > kMaxBodyBytes - body.size();
    if (!too_large) body.append(data, size);
    return !too_large;
  });
  if (whole) {
    answer_api(state, req, body, res);
    return;
  }
  // The library has set 413 for a length over the limit, 400 for a body it could not read.
  allow_page_origin(res);
  if (too_large) res.status = 413;
  send_and_close(res, detail_body(res.status == 413 ? "the request body is larger than 1 MiB"
                                                    : "the request body could not be read"));
}

void answer_page(const DevServer::State& state, const httplib::Request& req, httplib::Response& res) {
  assets::AssetResponse asset = assets::serve_asset(state.assets, req.path);
  res.status = asset.status;
  send(res, std::move(asset.body), asset.mime_type.c_str());
}

// httplib's default, SO_REUSEPORT, would let a second server share a port that is in use instead of failing.
void reuse_address_only(socket_t sock) {
  int yes = 1;
  setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

void configure(DevServer::State& state) {
  for (httplib::Server* server : {&state.api, &state.page}) {
    server->set_socket_options(reuse_address_only);
    server->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    server->set_read_timeout(kReadTimeout);
    server->set_keep_alive_timeout(kKeepAliveSeconds);
    server->set_payload_max_length(kMaxBodyBytes);
  }
  auto& api = state.api;
  api.set_pre_routing_handler([](const auto& req, auto& res) { return guard(req, res, kApiPort); });
  api.Get(".*", [&state](const httplib::Request& req, httplib::Response& res) { answer_api(state, req, "", res); });
  const auto with_body = [&state](const httplib::Request& req, httplib::Response& res,
                                  const httplib::ContentReader& read) { answer_api_with_body(state, req, res, read); };
  api.Post(".*", with_body);
  api.Put(".*", with_body);
  api.Patch(".*", with_body);
  api.Delete(".*", with_body);
  api.Options(".*", answer_preflight);

  auto& page = state.page;
  page.set_pre_routing_handler([](const auto& req, auto& res) { return guard(req, res, kPagePort); });
  // GET handlers answer HEAD too.
  page.Get(".*", [&state](const httplib::Request& req, httplib::Response& res) { answer_page(state, req, res); });
}

}  // namespace

DevServer::DevServer(std::unique_ptr<State> state) : state_(std::move(state)) {}

DevServer::~DevServer() { stop(); }

std::expected<std::unique_ptr<DevServer>, std::string> DevServer::bind(const commands::Context& context,
                                                                        std::span<const assets::AssetEntry> assets) {
  auto state = std::unique_ptr<State>(new State{context, assets, {}, {}, {}, {}, {}});
  configure(*state);
  const std::string address(kListenAddress);
  if (!state->api.bind_to_port(address, kApiPort)) return std::unexpected("cannot listen on " + host_of(kApiPort));
  if (!state->page.bind_to_port(address, kPagePort)) return std::unexpected("cannot listen on " + host_of(kPagePort));
  return std::unique_ptr<DevServer>(new DevServer(std::move(state)));
}

bool DevServer::start() {
  state_->api_thread = std::thread([this] { state_->api.listen_after_bind(); });
  state_->page_thread = std::thread([this] { state_->page.listen_after_bind(); });
  // A stop before a server runs its loop would be lost, and a caller may stop as soon as this returns.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!state_->api.is_running() || !state_->page.is_running()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void DevServer::stop() {
  state_->api.stop();
  state_->page.stop();
  if (state_->api_thread.joinable()) state_->api_thread.join();
  if (state_->page_thread.joinable()) state_->page_thread.join();
}

}  // namespace qm::dev_server
