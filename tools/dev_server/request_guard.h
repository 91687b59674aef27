// Who may talk to the development server, and with what bodies: only the page it serves, on the loopback address
// it listens on.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qm::dev_server {

inline constexpr std::string_view kListenAddress = "127.0.0.1";
inline constexpr int kApiPort = 8000;
inline constexpr int kPagePort = 8001;
inline constexpr std::string_view kPageOrigin = "http://127.0.0.1:8001";

// Refused requests get 403 before any command runs: another site's page in the user's browser (its Origin)
// and a name that a rebinding attacker made resolve to 127.0.0.1 (its Host). Requests without an Origin,
// such as tests', are served.
struct GuardVerdict {
  bool allowed = true;
  int status = 403;    // of a refusal
  std::string reason;  // for the refusal's answer
};

// port is the server's own; the Host must name it exactly as "127.0.0.1:PORT" or "localhost:PORT".
GuardVerdict check_request(std::optional<std::string_view> origin, std::optional<std::string_view> host, int port);

// What the head of an allowed request says of its body, refused before the body is read. The page never sends
// a Content-Encoding, and the library would inflate an encoded body past every limit: any is refused (415).
// A body is read only by the API's routes, which count it against the limit: a method that carries one is
// refused (405) where no such route takes it, on the page's server and for PRI on the API's.
GuardVerdict check_body(std::string_view method, std::optional<std::string_view> content_encoding, int port);

// "127.0.0.1:PORT".
std::string host_of(int port);

}  // namespace qm::dev_server
