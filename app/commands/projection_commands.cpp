#include "app/commands/projection_commands.h"

#include <algorithm>

#include "app/commands/month_args.h"
#include "db-loader/month_inputs.h"
#include "db-loader/plan_loader.h"
#include "db-loader/projection_json.h"
#include "db-loader/read_only_open.h"
#include "db-loader/row_json.h"
#include "db-loader/this_month_json.h"
#include "engine/projection.h"
#include "engine/this_month_view.h"

namespace qm::commands {
namespace {

// The member when req is an object and the member is a string; any other form counts as absent.
const std::string* string_member(const Json& req, std::string_view key) {
  if (!req.is_object()) return nullptr;
  auto it = req.find(key);
  if (it == req.end() || !it->is_string()) return nullptr;
  return it->get_ptr<const std::string*>();
}

std::optional<int64_t> sandbox_member(const Json& req) {
  if (!req.is_object()) return std::nullopt;
  auto it = req.find("sandbox_id");
  if (it == req.end()) return std::nullopt;
  return json_int64(*it);
}

}  // namespace

CommandResult project_command(const Context& context, const CallArgs& args) {
  const Json& req = args.json("req");
  auto path = command_db_path(context);
  if (!path) return std::unexpected(std::move(path.error()));
  Date today = first_of_this_month(context.clock);

  Date start = today;
  if (const std::string* text = string_member(req, "start_month")) {
    auto date = parse_month_date(*text);
    if (!date) return std::unexpected(command_error("bad start_month: " + date.error()));
    start = *date;
  }

  // One read-only connection and one read snapshot serve the settings read and the plan load; it is opened
  // when the first of them needs it and closed before anything is computed.
  std::optional<db::Connection> conn;
  std::optional<ReadSnapshot> snapshot;  // ends before the connection on every return
  Date end;
  if (const std::string* text = string_member(req, "end_month")) {
    auto date = parse_month_date(*text);
    if (!date) return std::unexpected(command_error("bad end_month: " + date.error()));
    end = *date;
  } else {
    auto opened = open_ro(*path);
    if (!opened) return std::unexpected(command_error("settings: " + opened.error().text()));
    conn = std::move(*opened);
    snapshot.emplace(*conn);
    auto year = read_projection_end_year(*conn);
    if (!year) return std::unexpected(command_error("settings: " + year.error().text()));
    // The calendar in use is that of the month texts: four-digit years.
    if (*year < kMinYear || *year > kMaxYear) {
      return std::unexpected(command_error("invalid end year: " + std::to_string(*year)));
    }
    end = make_date(*year, 1, 1);
  }

  if (end <= start) return std::unexpected(command_error_from_str("end_month must be after start_month"));

  if (!conn) {
    auto opened = open_ro(*path);
    if (!opened) return std::unexpected(command_error("load projection: " + opened.error().text()));
    conn = std::move(*opened);
    snapshot.emplace(*conn);
  }
  std::optional<int64_t> sandbox = sandbox_member(req);
  auto plan = read_plan(*conn, start, sandbox);
  snapshot.reset();
  conn->close();
  if (!plan) return std::unexpected(command_error("load projection: " + plan.error().text()));
  const ProjectionResult result = run_projection(*plan, start, end, sandbox);
  return Answer::written_in_envelope([&](JsonWriter& out) { write_projection_json(out, result); });
}

CommandResult this_month_command(const Context& context, const CallArgs& args) {
  const std::optional<std::string>& month = args.optional_text("month");
  auto path = command_db_path(context);
  if (!path) return std::unexpected(std::move(path.error()));
  Date today = first_of_this_month(context.clock);

  Date requested = today;
  if (month) {
    auto date = parse_month_date(*month);
    if (!date) return std::unexpected(command_error("bad month: " + date.error()));
    // A full date counts for its month: its own day would match no projected month, completion or
    // one-time item.
    requested = first_of_month(*date);
  }

  // One read-only connection and one read snapshot serve both loads; the plan is built from the rows the
  // month inputs read. The connection is closed before anything is computed, and on every early return by
  // its destructor.
  auto conn = open_ro(*path);
  if (!conn) return std::unexpected(command_error("load this_month: " + conn.error().text()));
  // Always the live plan from the current month: the checklist never joins a sandbox.
  MonthInputsAndPlan loaded = [&] {
    ReadSnapshot snapshot(*conn);
    return read_month_inputs_and_plan(*conn, today);
  }();
  conn->close();
  if (!loaded.inputs) return std::unexpected(command_error("load this_month: " + loaded.inputs.error().text()));
  auto& inputs = loaded.inputs;
  auto& plan = loaded.plan;
  if (!plan) return std::unexpected(command_error("load projection for this_month: " + plan.error().text()));
  ProjectionResult result = run_projection(*plan, today, std::max(requested, today), std::nullopt);
  // A month before the current one is not in the run, so it gets no projected month.
  const ProjectionMonth* projected = find_month(result, requested);
  const ThisMonthView view = build_this_month(*inputs, requested, today, projected);
  return Answer::written_in_envelope([&](JsonWriter& out) { write_this_month_json(out, view); });
}

}  // namespace qm::commands
