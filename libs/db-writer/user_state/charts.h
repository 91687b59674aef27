// Chart definitions and their series: the two enumeration checks, adding one series to a chart that exists,
// and the chart record with all its series.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "db-loader/connection.h"
#include "db-writer/base/record_reader.h"

namespace qm {

// One series of a chart, as the commands read it; each field goes to the column of its name.
struct NewChartSeries {
  std::string series_type;
  std::optional<int64_t> source_id;  // not looked up
  std::optional<std::string> label_override;
  std::optional<std::string> color_hex;  // any text
  int64_t show_sandbox_overlay = 0;      // stored as given
  int64_t sort_order = 0;                // stored as given
};

// Nothing for "line", "bar" or "stacked_area" (exactly), else Invalid "chart_type must be one of [...]".
WriteResult<void> check_chart_type(std::string_view chart_type);

// Nothing for one of the six series types (exactly), else Invalid "series_type must be one of [...]".
WriteResult<void> check_series_type(std::string_view series_type);

// Inserts the series row of the chart inside the caller's transaction; the new row's id. No check.
WriteResult<int64_t> write_chart_series_row(db::Connection& conn, int64_t chart_id,
                                            const NewChartSeries& series);

// Checks the series type, then in its own transaction: the chart must exist ("chart {} not found"), the row
// is written and read back as its eight-key record (a failed read-back is Sqlite).
WriteResult<RecordObject> insert_chart_series(db::Connection& conn, int64_t chart_id,
                                              const NewChartSeries& series);

// The chart's ten-key record, its series by sort_order then id, on the connection as it is. A missing or
// unreadable chart is Invalid "chart {} not found"; an unreadable series row is Sqlite.
WriteResult<RecordObject> get_chart(db::Connection& conn, int64_t chart_id);

}  // namespace qm
