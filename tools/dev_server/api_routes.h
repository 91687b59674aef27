// The development API: every method of the page's API table as an HTTP request, mapped back to its command
// and the argument object that the page would pass inside the window shell.
#pragma once

#include <expected>
#include <map>
#include <span>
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

// Where a request's JSON body goes in the argument object.
enum class Body {
  kNone,
  kBody,  // `body`, left out when the request has none
  kReq,   // `req` of the projection, an empty object when the request has none
};

enum class QueryKind { kText, kId };
enum class WhenAbsent { kOmit, kNull };

// A query parameter and the argument it fills.
struct QueryArg {
  std::string_view param;
  std::string_view key;
  QueryKind kind;
  WhenAbsent absent;
};

// One route: a method and a path whose {placeholders} are arguments, the command it calls, and where its
// body and query go.
struct ApiRoute {
  std::string_view method;
  std::string_view path;
  std::string_view command;
  Body body;
  std::span<const QueryArg> query;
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

// Every route, in the order they are tried.
std::span<const ApiRoute> api_routes();

// A decimal integer text ("42", "-1") that fits 64 bits as a JSON integer; any other text as a JSON string.
Json id_value(std::string_view text);

}  // namespace qm::dev_server
