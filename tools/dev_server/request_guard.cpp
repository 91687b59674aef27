/*
 * Decides from a request's head alone whether it may go on, and words the refusal; both checks
 * return at the first failed test and otherwise give the default verdict, which allows.
 */
#include "tools/dev_server/request_guard.h"

namespace qm::dev_server {

GuardVerdict check_request(std::optional<std::string_view> origin, std::optional<std::string_view> host, int port) {
  const std::string own_host = host_of(port);
  const std::string own_name = "localhost:" + std::to_string(port);
  if (!host || (*host != own_host && *host != own_name)) {
    return {false, 403, "Host " + std::string(host.value_or("(none)")) + " is not " + own_host + " or " + own_name};
  }
  if (origin && *origin != kPageOrigin) {
    return {false, 403, "Origin " + std::string(*origin) + " is not " + std::string(kPageOrigin)};
  }
  return {};
}

GuardVerdict check_body(std::string_view method, std::optional<std::string_view> content_encoding, int port) {
  // Presence alone refuses, so an empty value or "identity" gets 415 too.
  if (content_encoding) {
    return {false, 415, "Content-Encoding " + std::string(*content_encoding) + " is not accepted: send the body "
                       "uncompressed"};
  }
  // The methods whose body the library reads before any route runs.
  const bool carries_body =
      method == "POST" || method == "PUT" || method == "PATCH" || method == "DELETE" || method == "PRI";
  // PRI is refused on both ports, the other four only away from the API's.
  if (carries_body && (port != kApiPort || method == "PRI")) {
    return {false, 405, std::string(method) + " is not served on " + host_of(port)};
  }
  return {};
}

std::string host_of(int port) { return std::string(kListenAddress) + ":" + std::to_string(port); }

}  // namespace qm::dev_server
