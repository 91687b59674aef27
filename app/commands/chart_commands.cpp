/*
 * Turns JSON bodies into chart and series records and passes them to the database writer
 * functions. Each command takes its ids and body from the arguments, then does its work inside
 * on_read_write with the connection it is handed. A body that cannot be read ends the command
 * before a writer is called. Writer results go through record_answer where a record comes back and
 * through null_answer for deletions.
 */
#include "app/commands/chart_commands.h"

#include "app/commands/body_fields.h"
#include "app/commands/command_steps.h"
#include "db-writer/user_state/chart_edits.h"
#include "db-writer/user_state/charts.h"

namespace qm::commands {
namespace {

// One series item: an object with a text series_type; anything else is "series_type required".
std::expected<NewChartSeries, CommandError> read_series_item(const Json& item) {
  auto series_type = require_text(item, "series_type");
  if (!series_type) return std::unexpected(std::move(series_type.error()));
  NewChartSeries series;
  series.series_type = std::move(*series_type);
  // An optional field of the wrong type is treated as missing instead of refused; a source_id of
  // 1.0, for instance, is stored as NULL.
  series.source_id = body_int(item, "source_id");
  series.label_override = body_text(item, "label_override");
  series.color_hex = body_text(item, "color_hex");
  series.show_sandbox_overlay = body_int(item, "show_sandbox_overlay").value_or(0);
  series.sort_order = body_int(item, "sort_order").value_or(0);
  return series;
}

// The chart fields that create and update share; series are not among them.
ChartUpdate read_chart_fields(const Json& body) {
  // A field that is missing, null or of the wrong type stays empty here. For an update, empty
  // means "keep the stored value", so a null in the body cannot clear a column.
  ChartUpdate f;
  f.label = body_text(body, "label");
  f.chart_type = body_text(body, "chart_type");
  f.date_range_months = body_int(body, "date_range_months");
  f.is_default = body_int(body, "is_default");
  f.sandbox_session_id = body_int(body, "sandbox_session_id");
  f.notes = body_text(body, "notes");
  return f;
}

// The series come first, so a bad series item is answered even when the label is missing too.
std::expected<NewChart, CommandError> new_chart_of(const Json& body) {
  NewChart chart;
  // For a body that is not an object, end() only gives the iterator a value; the next condition
  // tests is_object() again before using it. A series value that is not an array leaves the chart
  // without series.
  const auto series = body.is_object() ? body.find("series") : body.end();
  if (body.is_object() && series != body.end() && series->is_array()) {
    for (const Json& item : *series) {
      auto read = read_series_item(item);
      // The first bad item gives up the whole chart. Nothing has been inserted at this point, so
      // there is nothing to undo.
      if (!read) return std::unexpected(std::move(read.error()));
      chart.series.push_back(std::move(*read));
    }
  }
  ChartUpdate f = read_chart_fields(body);
  if (!f.label) return std::unexpected(command_error_from_str("label required"));
  chart.label = std::move(*f.label);
  // The default covers only a missing or non-text chart_type. An empty string is a value, so it is
  // passed on and the writer refuses it.
  chart.chart_type = f.chart_type.value_or("line");
  chart.date_range_months = f.date_range_months;
  chart.is_default = f.is_default.value_or(0);
  chart.sandbox_session_id = f.sandbox_session_id;
  chart.notes = std::move(f.notes);
  return chart;
}

}  // namespace

CommandResult create_chart_command(const Context& context, const CallArgs& args) {
  const Json& body = args.json("body");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    auto chart = new_chart_of(body);
    if (!chart) return std::unexpected(std::move(chart.error()));
    return record_answer("create_chart", insert_chart(conn, *chart));
  });
}

CommandResult update_chart_command(const Context& context, const CallArgs& args) {
  const int64_t chart_id = args.integer("chartId");
  const Json& body = args.json("body");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    // Unlike create, this requires no label, and a "series" key in the body is ignored.
    return record_answer("update_chart", update_chart(conn, chart_id, read_chart_fields(body)));
  });
}

CommandResult delete_chart_command(const Context& context, const CallArgs& args) {
  const int64_t chart_id = args.integer("chartId");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    return null_answer("delete_chart", delete_chart(conn, chart_id));
  });
}

CommandResult add_chart_series_command(const Context& context, const CallArgs& args) {
  const int64_t chart_id = args.integer("chartId");
  const Json& body = args.json("body");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    auto series = read_series_item(body);
    if (!series) return std::unexpected(std::move(series.error()));
    return record_answer("add_chart_series", insert_chart_series(conn, chart_id, *series));
  });
}

CommandResult delete_chart_series_command(const Context& context, const CallArgs& args) {
  const int64_t chart_id = args.integer("chartId");
  const int64_t series_id = args.integer("seriesId");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    // Both ids are int64_t, so swapping them would compile without complaint. The chart's id goes
    // first.
    return null_answer("delete_chart_series", delete_chart_series(conn, chart_id, series_id));
  });
}

}  // namespace qm::commands
