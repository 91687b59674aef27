#include "tools/dev_server/request_guard.h"

#include <gtest/gtest.h>

namespace qm::dev_server {
namespace {

TEST(CheckRequest, ServesOnlyThePageOriginOnTheOwnHost) {
  using Opt = std::optional<std::string_view>;
  struct Case {
    const char* name;
    Opt origin;
    Opt host;
    bool allowed;
  } cases[] = {
      {"no origin (a test)", std::nullopt, "127.0.0.1:8000", true},
      {"the page", "http://127.0.0.1:8001", "127.0.0.1:8000", true},
      {"another site", "http://evil.example", "127.0.0.1:8000", false},
      {"the page's host name", "http://localhost:8001", "127.0.0.1:8000", false},
      {"a sandboxed frame", "null", "127.0.0.1:8000", false},
      {"the API's own origin", "http://127.0.0.1:8000", "127.0.0.1:8000", false},
      {"a rebound name", std::nullopt, "evil.example:8000", false},
      {"localhost", std::nullopt, "localhost:8000", true},
      {"the page through localhost", "http://127.0.0.1:8001", "localhost:8000", true},
      {"another site through localhost", "http://evil.example", "localhost:8000", false},
      {"another port", std::nullopt, "127.0.0.1:8001", false},
      {"localhost on another port", std::nullopt, "localhost:8001", false},
      {"no port", std::nullopt, "127.0.0.1", false},
      {"localhost without port", std::nullopt, "localhost", false},
      {"another loopback address", std::nullopt, "127.0.0.2:8000", false},
      {"a name that starts with localhost", std::nullopt, "localhost.evil:8000", false},
      {"IPv6 loopback", std::nullopt, "[::1]:8000", false},
      {"a trailing user part", std::nullopt, "127.0.0.1:8000@evil", false},
      {"localhost in capitals", std::nullopt, "LOCALHOST:8000", false},
      {"an empty host", std::nullopt, "", false},
      {"no host", std::nullopt, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GuardVerdict verdict = check_request(c.origin, c.host, kApiPort);
    EXPECT_EQ(verdict.allowed, c.allowed);
    EXPECT_EQ(verdict.reason.empty(), c.allowed);
  }
}

}  // namespace
}  // namespace qm::dev_server
