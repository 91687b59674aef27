// Making, changing and deleting chart definitions, and removing one series; each runs in a write transaction
// of its own. The default flag is cleared on every chart before a new default is stored, and nowhere else.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "core/errors.h"
#include "db-loader/connection.h"
#include "db-writer/base/record_reader.h"
#include "db-writer/user_state/charts.h"

namespace qm {

// A new chart with its series, as create_chart reads it.
struct NewChart {
  std::string label;
  std::string chart_type = "line";
  std::optional<int64_t> date_range_months;  // absent: the whole horizon
  int64_t is_default = 0;                    // stored as given
  std::optional<int64_t> sandbox_session_id;
  std::optional<std::string> notes;
  std::vector<NewChartSeries> series;  // written in this order; the position itself is not stored
};

// The columns an update changes; an absent value keeps the stored one.
struct ChartUpdate {
  std::optional<std::string> label;
  std::optional<std::string> chart_type;
  std::optional<int64_t> date_range_months;
  std::optional<int64_t> is_default;
  std::optional<int64_t> sandbox_session_id;
  std::optional<std::string> notes;
};

// Checks the chart type, then every series type in order; writes the chart and its series (a non-zero
// is_default first clears the flag on every chart) and answers the chart record.
WriteResult<RecordObject> insert_chart(db::Connection& conn, const NewChart& chart);

// Checks a given chart type; the chart must exist ("chart {} not found"); an is_default of exactly 1 first
// clears the flag on every chart. Answers the chart record.
WriteResult<RecordObject> update_chart(db::Connection& conn, int64_t chart_id, const ChartUpdate& update);

// Deletes a chart that exists; its series go by the cascade.
WriteResult<void> delete_chart(db::Connection& conn, int64_t chart_id);

// Deletes the series only when it belongs to the chart; deleting nothing is no error.
WriteResult<void> delete_chart_series(db::Connection& conn, int64_t chart_id, int64_t series_id);

}  // namespace qm
