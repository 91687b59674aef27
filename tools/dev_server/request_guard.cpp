#include "tools/dev_server/request_guard.h"

namespace qm::dev_server {

GuardVerdict check_request(std::optional<std::string_view> origin, std::optional<std::string_view> host, int port) {
  const std::string own_host = host_of(port);
  const std::string own_name = "localhost:" + std::to_string(port);
  if (!host || (*host != own_host && *host != own_name)) {
    return {false, "Host " + std::string(host.value_or("(none)")) + " is not " + own_host + " or " + own_name};
  }
  if (origin && *origin != kPageOrigin) {
    return {false, "Origin " + std::string(*origin) + " is not " + std::string(kPageOrigin)};
  }
  return {};
}

std::string host_of(int port) { return std::string(kListenAddress) + ":" + std::to_string(port); }

}  // namespace qm::dev_server
