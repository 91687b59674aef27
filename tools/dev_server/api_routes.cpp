/*
 * Maps an HTTP method and path to a command name and one JSON object of arguments, by walking a
 * constant table from top to bottom. The first route that fits settles the outcome: placeholders
 * in its path fill arguments first, then its query parameters, then the request body. Ids from
 * path and query go through the same conversion, so both reach the command as integers where they
 * can. A request fails here only when no route fits or when a body that the route uses does not
 * parse; whether the arguments make sense is left to the command.
 */
#include "tools/dev_server/api_routes.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/json_input.h"

namespace qm::dev_server {
namespace {

// A missing sandbox_id still yields the key, as {"sandboxId": null}, while sandbox_id=4 yields
// {"sandboxId": 4}.
constexpr QueryArg kSandbox[] = {{"sandbox_id", "sandboxId", QueryKind::kId, WhenAbsent::kNull}};
// Without a month the key is left out altogether, so the command sees no such argument rather than
// a null.
constexpr QueryArg kMonth[] = {{"month", "month", QueryKind::kText, WhenAbsent::kOmit}};
// Only event_id is converted: event_type=bill&event_id=12 gives {"eventType": "bill", "eventId":
// 12}, with no month key.
constexpr QueryArg kCompletion[] = {
    {"event_type", "eventType", QueryKind::kText, WhenAbsent::kOmit},
    {"event_id", "eventId", QueryKind::kId, WhenAbsent::kOmit},
    {"month", "month", QueryKind::kText, WhenAbsent::kOmit},
};
// These spans point at the arrays above, which have static storage, so the routes that hold them
// stay valid for the whole run.
constexpr std::span<const QueryArg> kSandboxQuery{kSandbox};
constexpr std::span<const QueryArg> kMonthQuery{kMonth};
constexpr std::span<const QueryArg> kCompletionQuery{kCompletion};

// In the order of the page's API table; the first route whose method and path match answers.
constexpr ApiRoute kRoutes[] = {
    {"GET", "/settings", "get_settings", Body::kNone, {}},
    {"PATCH", "/settings", "update_settings", Body::kBody, {}},
    {"GET", "/accounts", "list_accounts", Body::kNone, {}},
    {"POST", "/accounts", "create_account", Body::kBody, {}},
    {"PATCH", "/accounts/{accountId}", "update_account", Body::kBody, {}},
    {"DELETE", "/accounts/{accountId}", "delete_account", Body::kNone, {}},
    {"PUT", "/accounts/{accountId}/balance", "update_balance", Body::kBody, {}},
    {"GET", "/scenarios", "list_scenarios", Body::kNone, {}},
    {"POST", "/scenarios", "create_scenario", Body::kBody, {}},
    {"PATCH", "/scenarios/{scenarioId}", "update_scenario", Body::kBody, {}},
    {"DELETE", "/scenarios/{scenarioId}", "delete_scenario", Body::kNone, {}},
    {"GET", "/income_streams", "list_income_streams", Body::kNone, {}},
    {"GET", "/scenarios/{scenarioId}/income_streams", "list_scenario_income_streams", Body::kNone, {}},
    {"POST", "/income_streams", "create_income_stream", Body::kBody, {}},
    {"PATCH", "/income_streams/{streamId}", "update_income_stream", Body::kBody, {}},
    {"DELETE", "/income_streams/{streamId}", "delete_income_stream", Body::kNone, {}},
    {"GET", "/income_streams/{streamId}/adjustments", "list_adjustments", Body::kNone, {}},
    {"POST", "/income_adjustments", "create_income_adjustment", Body::kBody, {}},
    {"PATCH", "/income_adjustments/{adjId}", "update_income_adjustment", Body::kBody, {}},
    {"DELETE", "/income_adjustments/{adjId}", "delete_income_adjustment", Body::kNone, {}},
    {"GET", "/scenario_switches", "list_switches", Body::kNone, kSandboxQuery},
    {"POST", "/scenario_switches", "create_scenario_switch", Body::kBody, {}},
    {"PATCH", "/scenario_switches/{switchId}", "update_scenario_switch", Body::kBody, {}},
    {"DELETE", "/scenario_switches/{switchId}", "delete_scenario_switch", Body::kNone, {}},
    {"GET", "/bills", "list_bills", Body::kNone, {}},
    {"POST", "/bills", "create_bill", Body::kBody, {}},
    {"PATCH", "/bills/{billId}", "update_bill", Body::kBody, {}},
    {"DELETE", "/bills/{billId}", "delete_bill", Body::kNone, {}},
    {"GET", "/accounts/{accountId}/statement_window", "get_statement_window", Body::kNone, {}},
    {"POST", "/accounts/{accountId}/statement_window", "set_statement_window", Body::kBody, {}},
    {"POST", "/bills/{billId}/toggle_lock", "toggle_bill_lock", Body::kNone, {}},
    {"GET", "/bills/{billId}/spending", "list_spending", Body::kNone, kMonthQuery},
    {"POST", "/bills/{billId}/spending", "create_spending", Body::kBody, {}},
    {"DELETE", "/bills/{billId}/spending/{entryId}", "delete_spending", Body::kNone, {}},
    {"GET", "/bills/{billId}/overrides", "list_overrides", Body::kNone, {}},
    {"PUT", "/bills/{billId}/overrides/{monthNumber}", "upsert_bill_override", Body::kBody, {}},
    {"DELETE", "/bills/{billId}/overrides/{monthNumber}", "delete_bill_override", Body::kNone, {}},
    {"GET", "/one_time_income", "list_one_time_income", Body::kNone, kSandboxQuery},
    {"POST", "/one_time_income", "create_one_time_income", Body::kBody, {}},
    {"PATCH", "/one_time_income/{itemId}", "update_one_time_income", Body::kBody, {}},
    {"DELETE", "/one_time_income/{itemId}", "delete_one_time_income", Body::kNone, {}},
    {"GET", "/one_time_expenses", "list_one_time_expenses", Body::kNone, kSandboxQuery},
    {"POST", "/one_time_expenses", "create_one_time_expense", Body::kBody, {}},
    {"PATCH", "/one_time_expenses/{itemId}", "update_one_time_expense", Body::kBody, {}},
    {"DELETE", "/one_time_expenses/{itemId}", "delete_one_time_expense", Body::kNone, {}},
    {"GET", "/one_time_transfers", "list_one_time_transfers", Body::kNone, kSandboxQuery},
    {"POST", "/one_time_transfers", "create_one_time_transfer", Body::kBody, {}},
    {"PATCH", "/one_time_transfers/{itemId}", "update_one_time_transfer", Body::kBody, {}},
    {"DELETE", "/one_time_transfers/{itemId}", "delete_one_time_transfer", Body::kNone, {}},
    {"GET", "/milestones", "list_milestones", Body::kNone, {}},
    {"POST", "/milestones", "create_milestone", Body::kBody, {}},
    {"PATCH", "/milestones/{milestoneId}", "update_milestone", Body::kBody, {}},
    {"DELETE", "/milestones/{milestoneId}", "delete_milestone", Body::kNone, {}},
    {"GET", "/sandboxes", "list_sandboxes", Body::kNone, {}},
    {"POST", "/sandboxes", "create_sandbox", Body::kBody, {}},
    {"PATCH", "/sandboxes/{sandboxId}", "update_sandbox", Body::kBody, {}},
    {"DELETE", "/sandboxes/{sandboxId}", "delete_sandbox", Body::kNone, {}},
    {"POST", "/sandboxes/{sandboxId}/duplicate", "duplicate_sandbox", Body::kBody, {}},
    {"GET", "/sandboxes/{sandboxId}/income_streams", "list_sandbox_streams", Body::kNone, {}},
    {"POST", "/sandboxes/{sandboxId}/income_streams", "create_sandbox_stream", Body::kBody, {}},
    {"PATCH", "/sandboxes/{sandboxId}/income_streams/{streamId}", "update_sandbox_stream", Body::kBody, {}},
    {"DELETE", "/sandboxes/{sandboxId}/income_streams/{streamId}", "delete_sandbox_stream", Body::kNone, {}},
    {"GET", "/sandboxes/{sandboxId}/cutoffs", "list_sandbox_cutoffs", Body::kNone, {}},
    {"POST", "/sandboxes/{sandboxId}/cutoffs", "create_sandbox_cutoff", Body::kBody, {}},
    {"DELETE", "/sandboxes/{sandboxId}/cutoffs/{streamId}", "delete_sandbox_cutoff", Body::kNone, {}},
    {"GET", "/sandboxes/{sandboxId}/bill_stops", "list_sandbox_bill_stops", Body::kNone, {}},
    {"POST", "/sandboxes/{sandboxId}/bill_stops", "create_sandbox_bill_stop", Body::kBody, {}},
    {"DELETE", "/sandboxes/{sandboxId}/bill_stops/{billId}", "delete_sandbox_bill_stop", Body::kNone, {}},
    {"GET", "/sandboxes/{sandboxId}/bills", "list_sandbox_bills", Body::kNone, {}},
    {"POST", "/sandboxes/{sandboxId}/bills", "create_sandbox_bill", Body::kBody, {}},
    {"PATCH", "/sandboxes/{sandboxId}/bills/{billId}", "update_sandbox_bill", Body::kBody, {}},
    {"DELETE", "/sandboxes/{sandboxId}/bills/{billId}", "delete_sandbox_bill", Body::kNone, {}},
    {"POST", "/projection", "project", Body::kReq, {}},
    {"GET", "/this_month", "this_month", Body::kNone, kMonthQuery},
    {"POST", "/this_month/complete", "mark_complete", Body::kNone, kCompletionQuery},
    {"DELETE", "/this_month/complete", "mark_incomplete", Body::kNone, kCompletionQuery},
    {"GET", "/bill_schedule/all", "get_all_bill_schedules", Body::kNone, {}},
    {"POST", "/bill_schedule", "create_bill_schedule", Body::kBody, {}},
    {"POST", "/bill_schedule/month_override", "set_month_override", Body::kBody, {}},
    {"PATCH", "/bill_schedule/{entryId}", "update_bill_schedule", Body::kBody, {}},
    {"DELETE", "/bill_schedule/{entryId}", "delete_bill_schedule", Body::kNone, {}},
    {"POST", "/charts", "create_chart", Body::kBody, {}},
    {"PATCH", "/charts/{chartId}", "update_chart", Body::kBody, {}},
    {"DELETE", "/charts/{chartId}", "delete_chart", Body::kNone, {}},
    {"POST", "/charts/{chartId}/series", "add_chart_series", Body::kBody, {}},
    {"DELETE", "/charts/{chartId}/series/{seriesId}", "delete_chart_series", Body::kNone, {}},
    {"POST", "/strategy/preview", "strategy_preview", Body::kBody, {}},
    {"POST", "/strategy/apply", "strategy_apply", Body::kBody, {}},
    {"DELETE", "/strategy", "strategy_clear", Body::kNone, {}},
    {"GET", "/strategy", "get_strategy_config", Body::kNone, {}},
    {"PATCH", "/accounts/{accountId}/cc_mode", "cc_set_mode", Body::kBody, {}},
};

// Splits a path at its slashes into views of the caller's text, which must outlive the result.
// Empty parts are kept: "/accounts/7" gives "accounts" and "7", "/accounts/" gives "accounts" and
// "", and both "/" and "" give a single empty part. The result is therefore never empty.
std::vector<std::string_view> segments(std::string_view path) {
  std::vector<std::string_view> parts;
  // Without this, the leading slash would put an empty part in front. A path that lacks the slash
  // splits the same way as one that has it.
  if (path.starts_with('/')) path.remove_prefix(1);
  while (true) {
    const size_t slash = path.find('/');
    // On the last part `slash` is npos, and substr then takes all that remains, so the part is
    // stored before the loop ends.
    parts.push_back(path.substr(0, slash));
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return parts;
}

// The path's placeholders as arguments, or nothing when the path does not fit the pattern.
std::optional<Json> match_path(std::string_view pattern, std::string_view path) {
  // Both sides are split by the same rule, so their parts can be compared by position.
  const auto want = segments(pattern);
  const auto got = segments(path);
  // A placeholder stands for exactly one part, so differing counts can never fit. The check also
  // keeps got[i] in range below.
  if (want.size() != got.size()) return std::nullopt;
  Json args = Json::object();
  for (size_t i = 0; i < want.size(); ++i) {
    const std::string_view w = want[i];
    if (w.starts_with('{') && w.ends_with('}')) {
      // An empty part is no id: DELETE "/accounts/" must not reach delete_account with an empty
      // accountId.
      if (got[i].empty()) return std::nullopt;
      // The name between the braces becomes the key: "{billId}" against "9" sets billId to 9. It
      // has to be spelled as the command's argument is.
      args[std::string(w.substr(1, w.size() - 2))] = id_value(got[i]);
    } else if (w != got[i]) {
      // Literal parts must be equal to the letter, case included. Arguments gathered so far are
      // dropped with the local object.
      return std::nullopt;
    }
  }
  return args;
}

// Adds the request body to `args` under the key the route asks for, and returns a failure only
// when the text does not parse. On failure `args` gains no body key.
std::optional<RouteFailure> add_body(Body body, std::string_view text, Json& args) {
  // A route that takes no body ignores whatever was sent, even text that is not JSON.
  if (body == Body::kNone) return std::nullopt;
  // These four characters are JSON's whitespace. An empty text counts as blank too, because all_of
  // holds for an empty range.
  const bool blank = std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
  const char* key = body == Body::kReq ? "req" : "body";
  if (blank) {
    // The projection gets its `req` key even without a body, whereas a blank `body` leaves the key
    // out. A sent "{}" is not blank and arrives as an empty object in either case.
    if (body == Body::kReq) args[key] = Json::object();
    return std::nullopt;
  }
  Json value = parse_json(text);
  // The parser reports bad text through a discarded value, which has to be caught before it is
  // stored among the arguments.
  if (value.is_discarded()) return RouteFailure{400, "request body is not valid JSON"};
  args[key] = std::move(value);
  return std::nullopt;
}

// Walks the route's own parameters, not the request's, so a parameter the route does not list is
// silently ignored.
void add_query(std::span<const QueryArg> query, const std::multimap<std::string, std::string>& params, Json& args) {
  for (const QueryArg& q : query) {
    const auto it = params.find(std::string(q.param));
    const std::string key(q.key);
    // Absent means not in the map. A parameter sent with no value, such as `month=`, is present
    // and passes on an empty string.
    if (it == params.end()) {
      if (q.absent == WhenAbsent::kNull) args[key] = nullptr;
      continue;
    }
    // Text parameters skip the id conversion, so month=2026 stays the string "2026" instead of
    // becoming a number.
    args[key] = q.kind == QueryKind::kId ? id_value(it->second) : Json(it->second);
  }
}

}  // namespace

// Hands out a view of the static table itself, so callers may keep pointers to its rows.
std::span<const ApiRoute> api_routes() {
  return kRoutes;
}

Json id_value(std::string_view text) {
  // The empty check comes first because front() on an empty view is undefined. One leading minus
  // is skipped; a plus sign or a space makes the text a string.
  const bool decimal = !text.empty() && std::all_of(text.begin() + (text.front() == '-' ? 1 : 0), text.end(),
                                                    [](char c) { return c >= '0' && c <= '9'; });
  // A lone "-" passes the digit test, since nothing is left after the sign to fail it, and is
  // excluded here.
  if (decimal && text != "-") {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Digits alone do not ensure a fit: 99999999999999999999 is out of range for int64_t, so it
    // falls through and is returned as text. Leading zeros are lost in a number: "007" gives 7.
    if (error == std::errc() && end == text.data() + text.size()) return value;
  }
  return std::string(text);
}

// The returned call owns its command name and arguments, so it may outlive the views and the query
// map in the request.
std::expected<ApiCall, RouteFailure> route_api_request(const ApiRequest& request) {
  // A new placeholder route belongs after any literal route of the same method and length that it
  // would also match, or it would take that route's requests.
  for (const ApiRoute& route : kRoutes) {
    if (route.method != request.method) continue;
    auto args = match_path(route.path, request.path);
    if (!args) continue;
    // The order is path, query, body, and each step assigns by key, so a key used twice would keep
    // the later value.
    add_query(route.query, request.query, *args);
    // A bad body ends the search with 400; later routes are not tried once a path has matched.
    if (auto failure = add_body(route.body, request.body, *args)) return std::unexpected(*failure);
    return ApiCall{std::string(route.command), std::move(*args)};
  }
  // A known path with the wrong method also ends here, so PUT "/settings" answers 404 rather than
  // 405.
  return std::unexpected(RouteFailure{404, "no API route for " + std::string(request.method) + " " +
                                               std::string(request.path)});
}

}  // namespace qm::dev_server
