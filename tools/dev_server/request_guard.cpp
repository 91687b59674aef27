#include "tools/dev_server/request_guard.h"

namespace qm::dev_server {

GuardVerdict check_request(std::optional<std::string_view> origin, std::optional<std::string_view> host,
                           std::string_view own_host) {
  if (!host || *host != own_host) {
    return {false, "Host " + std::string(host.value_or("(none)")) + " is not " + std::string(own_host)};
  }
  if (origin && *origin != kPageOrigin) {
    return {false, "Origin " + std::string(*origin) + " is not " + std::string(kPageOrigin)};
  }
  return {};
}

std::string host_of(int port) { return std::string(kListenAddress) + ":" + std::to_string(port); }

}  // namespace qm::dev_server
