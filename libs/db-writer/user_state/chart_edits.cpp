/*
 * Creates, updates and deletes chart definitions and removes single series. Values are checked
 * before a transaction is opened, so a refused type touches nothing. Creating and updating clear
 * the default flags first when needed, write, and then read the chart back on the same connection,
 * so the answer shows what the database now holds.
 */
#include "db-writer/user_state/chart_edits.h"

#include <array>

#include "db-writer/base/existing_rows.h"
#include "db-writer/base/refusals.h"
#include "db-writer/base/write_transaction.h"

namespace qm {

namespace {

constexpr std::string_view kChartTable = "chart_configurations";

constexpr std::string_view kInsertChart =
    "INSERT INTO chart_configurations (label, chart_type, date_range_months, is_default, sandbox_session_id, "
    "notes) VALUES (?1,?2,?3,?4,?5,?6)";

// A parameter bound as NULL makes COALESCE fall back to the stored column, which is how an absent
// field keeps its value. It also means that an update cannot set a column back to NULL.
constexpr std::string_view kUpdateChart =
    "UPDATE chart_configurations SET label = COALESCE(?1, label), chart_type = COALESCE(?2, chart_type), "
    "date_range_months = COALESCE(?3, date_range_months), is_default = COALESCE(?4, is_default), "
    "sandbox_session_id = COALESCE(?5, sandbox_session_id), notes = COALESCE(?6, notes) WHERE id = ?7";

// Every chart, live and sandbox alike; the schema's trigger stamps their updated_at.
WriteResult<void> clear_default_flags(db::Connection& conn) {
  return done_or_sqlite(conn.execute("UPDATE chart_configurations SET is_default = 0"));
}

}  // namespace

WriteResult<RecordObject> insert_chart(db::Connection& conn, const NewChart& chart) {
  if (auto ok = check_chart_type(chart.chart_type); !ok) return std::unexpected(ok.error());
  // All series types are checked up front, so a bad last one is refused before the chart or the
  // earlier series are written.
  for (const NewChartSeries& series : chart.series) {
    if (auto ok = check_series_type(series.series_type); !ok) return std::unexpected(ok.error());
  }

  return in_write_transaction(conn, [&](db::Connection& c) -> WriteResult<RecordObject> {
    // Any non-zero value counts as a default here: a chart created with 2 clears the other flags
    // and is itself stored with 2. The clearing must come before the insert, or it would wipe the
    // new chart's flag as well.
    if (chart.is_default != 0) {
      if (auto cleared = clear_default_flags(c); !cleared) return std::unexpected(cleared.error());
    }
    const std::array<db::Value, 6> params{
        chart.label,
        chart.chart_type,
        nullable(chart.date_range_months),
        chart.is_default,
        nullable(chart.sandbox_session_id),
        nullable(chart.notes),
    };
    if (auto written = done_or_sqlite(c.execute(kInsertChart, params)); !written) {
      return std::unexpected(written.error());
    }
    // The id has to be taken before the series are written, because each series insert changes the
    // connection's last rowid.
    const int64_t chart_id = c.last_insert_rowid();
    for (const NewChartSeries& series : chart.series) {
      if (auto row = write_chart_series_row(c, chart_id, series); !row) return std::unexpected(row.error());
    }
    return get_chart(c, chart_id);
  });
}

WriteResult<RecordObject> update_chart(db::Connection& conn, int64_t chart_id, const ChartUpdate& update) {
  if (update.chart_type) {
    if (auto ok = check_chart_type(*update.chart_type); !ok) return std::unexpected(ok.error());
  }

  return in_write_transaction(conn, [&](db::Connection& c) -> WriteResult<RecordObject> {
    // An UPDATE that matches no row is not an error in SQL. Without this check an unknown id would
    // reach the clearing below and take the default flag from every chart.
    if (auto exists = check_row_exists(c, kChartTable, "chart", chart_id); !exists) {
      return std::unexpected(exists.error());
    }
    // Only exactly 1 takes the flag from the others; any other value is stored beside theirs.
    if (update.is_default == 1) {
      if (auto cleared = clear_default_flags(c); !cleared) return std::unexpected(cleared.error());
    }
    const std::array<db::Value, 7> params{
        nullable(update.label),
        nullable(update.chart_type),
        nullable(update.date_range_months),
        nullable(update.is_default),
        nullable(update.sandbox_session_id),
        nullable(update.notes),
        chart_id,
    };
    if (auto updated = done_or_sqlite(c.execute(kUpdateChart, params)); !updated) {
      return std::unexpected(updated.error());
    }
    return get_chart(c, chart_id);
  });
}

WriteResult<void> delete_chart(db::Connection& conn, int64_t chart_id) {
  return delete_existing_row(conn, kChartTable, "chart", chart_id);
}

WriteResult<void> delete_chart_series(db::Connection& conn, int64_t chart_id, int64_t series_id) {
  return in_write_transaction(conn, [&](db::Connection& c) {
    // Matching both ids keeps a series of another chart from being deleted through the wrong chart
    // id.
    const std::array<db::Value, 2> params{series_id, chart_id};
    return done_or_sqlite(c.execute("DELETE FROM chart_series WHERE id = ?1 AND chart_id = ?2", params));
  });
}

}  // namespace qm
