/*
 * Defines how charts and their series are read and written, for use by the chart editing code as
 * well. Two field tables describe the records and supply both the column list of a query and the
 * reading of its rows. Adding a series checks its type, confirms the chart within the transaction,
 * inserts and reads the row back; the bare insert is separate so that creating a chart can call it
 * inside its own transaction. Reading a chart takes the chart row first and then attaches its
 * series as an array.
 */
#include "db-writer/user_state/charts.h"

#include <array>

#include "db-writer/base/existing_rows.h"
#include "db-writer/base/refusals.h"
#include "db-writer/base/write_transaction.h"

namespace qm {

namespace {

// These nine fields and the "series" array added by get_chart make up the chart record. The
// trailing true stands on the columns that a new chart may leave absent.
constexpr std::array<RecordField, 9> kChartFields{{
    {"id", FieldType::kInteger},
    {"label", FieldType::kText},
    {"chart_type", FieldType::kText},
    {"date_range_months", FieldType::kInteger, true},
    {"is_default", FieldType::kInteger},
    {"sandbox_session_id", FieldType::kInteger, true},
    {"notes", FieldType::kText, true},
    {"created_at", FieldType::kText},
    {"updated_at", FieldType::kText},
}};

// In this table too, the trailing true marks the columns whose values are optional in
// NewChartSeries.
constexpr std::array<RecordField, 8> kSeriesFields{{
    {"id", FieldType::kInteger},
    {"chart_id", FieldType::kInteger},
    {"series_type", FieldType::kText},
    {"source_id", FieldType::kInteger, true},
    {"label_override", FieldType::kText, true},
    {"color_hex", FieldType::kText, true},
    {"show_sandbox_overlay", FieldType::kInteger},
    {"sort_order", FieldType::kInteger},
}};

constexpr std::string_view kInsertSeries =
    "INSERT INTO chart_series (chart_id, series_type, source_id, label_override, color_hex, "
    "show_sandbox_overlay, sort_order) VALUES (?1,?2,?3,?4,?5,?6,?7)";

// Equal sort orders come out by id, so the answer never depends on the engine's plan.
db::DbResult<Json> read_chart_series(db::Connection& conn, int64_t chart_id) {
  // The column list is generated from the same table that read_record uses below, so a field added
  // there changes the query and the reading together.
  auto stmt = conn.prepare_cached(select_fields_sql(kSeriesFields,
                                                    "FROM chart_series WHERE chart_id = ?1 "
                                                    "ORDER BY sort_order, id"));
  if (!stmt) return std::unexpected(stmt.error());
  const std::array<db::Value, 1> params{chart_id};
  if (auto bound = (*stmt)->bind_all(params); !bound) return std::unexpected(bound.error());
  Json series = Json::array();
  while (true) {
    // A step has three outcomes: an error, false once the rows are used up, or true with a row
    // ready. A failure partway through returns the error and drops the series gathered so far; a
    // chart without series gives an empty array.
    auto more = (*stmt)->step();
    if (!more) return std::unexpected(more.error());
    if (!*more) break;
    auto record = read_record(**stmt, kSeriesFields);
    if (!record) return std::unexpected(record.error());
    series.push_back(std::move(*record));
  }
  return series;
}

}  // namespace

WriteResult<void> check_chart_type(std::string_view chart_type) {
  return check_one_of("chart_type", chart_type, {"line", "bar", "stacked_area"});
}

WriteResult<void> check_series_type(std::string_view series_type) {
  return check_one_of("series_type", series_type,
                      {"account", "income_stream", "bill", "net_worth", "total_income", "total_expenses"});
}

WriteResult<int64_t> write_chart_series_row(db::Connection& conn, int64_t chart_id,
                                            const NewChartSeries& series) {
  // The order of the values must follow the column list of the insert statement, since they are
  // bound by position from ?1 to ?7.
  const std::array<db::Value, 7> params{
      chart_id,
      series.series_type,
      nullable(series.source_id),
      nullable(series.label_override),
      nullable(series.color_hex),
      series.show_sandbox_overlay,
      series.sort_order,
  };
  if (auto written = done_or_sqlite(conn.execute(kInsertSeries, params)); !written) {
    return std::unexpected(written.error());
  }
  return conn.last_insert_rowid();
}

WriteResult<RecordObject> insert_chart_series(db::Connection& conn, int64_t chart_id,
                                              const NewChartSeries& series) {
  // The type is checked first because it needs no database, so a bad type is reported even when
  // the chart does not exist either.
  if (auto ok = check_series_type(series.series_type); !ok) return std::unexpected(ok.error());
  return in_write_transaction(conn, [&](db::Connection& c) -> WriteResult<RecordObject> {
    // The lookup shares the transaction with the insert, so the chart that was found is still
    // there when its series row is written.
    if (auto exists = check_row_exists(c, "chart_configurations", "chart", chart_id); !exists) {
      return std::unexpected(exists.error());
    }
    auto id = write_chart_series_row(c, chart_id, series);
    if (!id) return std::unexpected(id.error());
    const std::array<db::Value, 1> params{*id};
    // Reading the row back by its new id returns the values as stored, including the id the
    // database assigned.
    return or_sqlite(query_record(c, kSeriesFields, "FROM chart_series WHERE id = ?1", params));
  });
}

WriteResult<RecordObject> get_chart(db::Connection& conn, int64_t chart_id) {
  auto chart = record_by_id(conn, kChartFields, "FROM chart_configurations WHERE id = ?1", "chart", chart_id);
  if (!chart) return std::unexpected(chart.error());
  // The series are read only after the chart has been found, so an unknown id is reported as such
  // and not as a chart with an empty list.
  auto series = read_chart_series(conn, chart_id);
  if (!series) return std::unexpected(sqlite_error(series.error()));
  (*chart)["series"] = std::move(*series);
  return std::move(*chart);
}

}  // namespace qm
