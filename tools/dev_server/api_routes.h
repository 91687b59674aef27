// The development API: every method of the page's API table as an HTTP request, mapped back to its command
// and the argument object that the page would pass inside the window shell.
#pragma once

#include <expected>
#include <map>
#include <string>
#include <string_view>

#include "core/json.h"

namespace qm::dev_server {

// One request as the server received it: the path already percent-decoded, each query parameter once.
struct ApiRequest {
  std::string_view method;
  std::string_view path;
  const std::multimap<std::string, std::string>& query;
  std::string_view body;
};

struct ApiCall {
  std::string command;
  Json args;  // always an object
};

// Why a request reaches no command: 404 for a path and method that no route has, 400 for a body that is not JSON.
struct RouteFailure {
  int status = 404;
  std::string detail;
};

// The command and arguments of a request. Decimal ids in the path become JSON integers; other text is passed
// on as text, so that the dispatcher's own refusal answers it.
std::expected<ApiCall, RouteFailure> route_api_request(const ApiRequest& request);

// A decimal integer text ("42", "-1") that fits 64 bits as a JSON integer; any other text as a JSON string.
Json id_value(std::string_view text);

}  // namespace qm::dev_server
