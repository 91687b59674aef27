/*
 * Runs both request checks over tables of header values, with no server or socket involved. Each
 * row states the expected outcome, and a trace names the row when an expectation fails. The
 * refusal texts that clients receive are compared word for word for two body refusals; elsewhere
 * only the verdict, the status or the presence of a reason is tested.
 */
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
    // An allowed verdict must have no reason and a refusal must give one, since the reason becomes
    // the body of the answer.
    EXPECT_EQ(verdict.reason.empty(), c.allowed);
  }
}

// The encoding rows show that the header's presence decides, not its value: "identity" and an
// empty string are refused like gzip, and so is a GET, which is not among the methods that carry a
// body.
TEST(CheckBody, RefusesWhatNothingWouldCountBeforeTheBodyIsRead) {
  using Opt = std::optional<std::string_view>;
  struct Case {
    const char* method;
    Opt encoding;
    int port;
    int status;  // 0: allowed
  } cases[] = {
      {"POST", std::nullopt, kApiPort, 0},
      {"PATCH", std::nullopt, kApiPort, 0},
      {"DELETE", std::nullopt, kApiPort, 0},
      {"GET", std::nullopt, kPagePort, 0},
      {"HEAD", std::nullopt, kPagePort, 0},
      {"OPTIONS", std::nullopt, kApiPort, 0},
      {"POST", "gzip", kApiPort, 415},
      {"PUT", "br", kApiPort, 415},
      {"POST", "identity", kApiPort, 415},
      {"POST", "", kApiPort, 415},
      {"GET", "gzip", kPagePort, 415},
      {"POST", std::nullopt, kPagePort, 405},
      {"DELETE", std::nullopt, kPagePort, 405},
      {"PRI", std::nullopt, kApiPort, 405},
  };
  for (const Case& c : cases) {
    // A missing encoding prints as "-" and an empty one as nothing, which keeps the two POST rows
    // on the API's port apart in the trace.
    SCOPED_TRACE(std::string(c.method) + " " + std::string(c.encoding.value_or("-")) + " " + std::to_string(c.port));
    const GuardVerdict verdict = check_body(c.method, c.encoding, c.port);
    EXPECT_EQ(verdict.allowed, c.status == 0);
    // An allowed verdict keeps the default status of 403, which means nothing there, so the status
    // is compared for refusals alone.
    if (c.status != 0) {
      EXPECT_EQ(verdict.status, c.status);
    }
  }
  EXPECT_EQ(check_body("POST", "gzip", kApiPort).reason,
            "Content-Encoding gzip is not accepted: send the body uncompressed");
  EXPECT_EQ(check_body("POST", std::nullopt, kPagePort).reason, "POST is not served on 127.0.0.1:8001");
}

}  // namespace
}  // namespace qm::dev_server
