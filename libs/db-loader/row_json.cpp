/*
 * Turns query results into JSON objects and reads the projection's end year. query_json_rows
 * fetches the column names once, binds the parameters, then steps through the result and passes
 * each row to row_to_json, which picks the JSON form cell by cell. Database errors leave the
 * LoadResult functions as LoaderError, and a failure at a later row discards the rows already
 * converted.
 */
#include "db-loader/row_json.h"

#include <cmath>

namespace qm {

namespace {

// The year used when the settings row is missing; fixed, not derived from today.
constexpr int32_t kDefaultEndYear = 2069;

// SQLite types each value rather than the column, so the class is asked per cell and may change
// from row to row.
Json cell_json(const db::Statement& stmt, int index) {
  switch (stmt.column_type(index)) {
    case db::StorageClass::kInteger:
      return stmt.raw_int(index);
    case db::StorageClass::kReal: {
      const double value = stmt.raw_real(index);
      // JSON has no infinity or NaN; a stored 9e999, which SQLite reads as infinity, becomes null.
      if (!std::isfinite(value)) return nullptr;
      return value;
    }
    case db::StorageClass::kText:
      // Stored bytes may be anything; the JSON string must stay valid UTF-8.
      return lossy_utf8(stmt.raw_text(index));
    case db::StorageClass::kNull:
    case db::StorageClass::kBlob:
      return nullptr;
  }
  return nullptr;
}

}  // namespace

db::DbResult<RecordObject> row_to_json(const db::Statement& stmt, const std::vector<std::string>& names) {
  RecordObject object = Json::object();
  for (size_t i = 0; i < names.size(); ++i) {
    const int index = static_cast<int>(i);
    if (auto ok = stmt.check_index(index); !ok) return std::unexpected(ok.error());
    // Assigning by key means that a repeated column name keeps its last value: 1 AS x, 2 AS x
    // gives x = 2.
    object[names[i]] = cell_json(stmt, index);
  }
  return object;
}

LoadResult<std::vector<RecordObject>> query_json_rows(db::Connection& conn, std::string_view sql,
                                                      std::span<const db::Value> params) {
  auto stmt = conn.prepare(sql);
  if (!stmt) return std::unexpected(loader_sqlite_error(stmt.error()));
  const std::vector<std::string> names = stmt->column_names();
  if (auto ok = stmt->bind_all(params); !ok) return std::unexpected(loader_sqlite_error(ok.error()));
  std::vector<RecordObject> objects;
  while (true) {
    auto more = stmt->step();
    if (!more) return std::unexpected(loader_sqlite_error(more.error()));
    if (!*more) break;
    auto object = row_to_json(*stmt, names);
    if (!object) return std::unexpected(loader_sqlite_error(object.error()));
    objects.push_back(std::move(*object));
  }
  return objects;
}

LoadResult<int32_t> read_projection_end_year(db::Connection& conn) {
  auto stmt = conn.prepare_cached("SELECT projection_end_year FROM user_settings ORDER BY id LIMIT 1");
  if (!stmt) return std::unexpected(loader_sqlite_error(stmt.error()));
  auto more = (*stmt)->step();
  if (!more) return std::unexpected(loader_sqlite_error(more.error()));
  if (!*more) return kDefaultEndYear;
  // The default covers a missing row only; a NULL, real or text year is an error.
  auto year = (*stmt)->required_int(0);
  if (!year) return std::unexpected(loader_sqlite_error(year.error()));
  return static_cast<int32_t>(*year);  // the low 32 bits
}

}  // namespace qm
