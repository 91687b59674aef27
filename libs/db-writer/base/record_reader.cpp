/*
 * Uses one list of fields for both the SELECT's column list and the JSON object built from its
 * row, so result column i is field i. query_record ties the two together: it builds the SQL,
 * query_one_row prepares, binds and steps it, and read_record converts the row the statement
 * stands on. An error at any step ends the read, so a partly filled record is never returned.
 */
#include "db-writer/base/record_reader.h"

#include <cmath>
#include <optional>

namespace qm {

namespace {

Json json_of(int64_t value) {
  return Json(value);
}
Json json_of(double value) {
  // JSON has no infinity or NaN, so 1e999, which SQLite reads as infinity, becomes null even for a
  // field that is not nullable.
  return std::isfinite(value) ? Json(value) : Json(nullptr);
}
Json json_of(std::string value) {
  return Json(std::move(value));
}

template <typename T>
Json json_of(std::optional<T> value) {
  if (!value) return Json(nullptr);
  // The inner type picks the overload, so an optional real that is not finite also ends as null.
  return json_of(std::move(*value));
}

template <typename T>
db::DbResult<Json> to_json(db::DbResult<T> value) {
  if (!value) return std::unexpected(std::move(value.error()));
  return json_of(std::move(*value));
}

db::DbResult<Json> read_field(const db::Statement& row, int index, const RecordField& field) {
  switch (field.type) {
    case FieldType::kInteger:
      return field.nullable ? to_json(row.optional_int(index)) : to_json(row.required_int(index));
    case FieldType::kNumber:
      return field.nullable ? to_json(row.optional_real(index)) : to_json(row.required_real(index));
    case FieldType::kText:
      return field.nullable ? to_json(row.optional_text(index)) : to_json(row.text(index));
  }
  return Json(nullptr);
}

}  // namespace

std::string select_fields_sql(std::span<const RecordField> fields, std::string_view rest) {
  std::string sql = "SELECT ";
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) sql += ", ";
    // The text goes in as SQL, so a column may be an expression such as a literal.
    sql += fields[i].column.empty() ? fields[i].key : fields[i].column;
  }
  sql += ' ';
  sql += rest;
  return sql;
}

db::DbResult<RecordObject> read_record(const db::Statement& row, std::span<const RecordField> fields) {
  RecordObject record = RecordObject::object();
  for (size_t i = 0; i < fields.size(); ++i) {
    auto value = read_field(row, static_cast<int>(i), fields[i]);
    if (!value) return std::unexpected(value.error());
    record[std::string(fields[i].key)] = std::move(*value);
  }
  return record;
}

db::DbResult<std::optional<db::CachedStatement>> query_first_row(db::Connection& conn, std::string_view sql,
                                                                 std::span<const db::Value> params) {
  auto stmt = conn.prepare_cached(sql);
  if (!stmt) return std::unexpected(stmt.error());
  if (auto bound = (*stmt)->bind_all(params); !bound) return std::unexpected(bound.error());
  auto row = (*stmt)->step();
  if (!row) return std::unexpected(row.error());
  // No row is a success with an empty optional, which keeps it apart from a failed step.
  if (!*row) return std::optional<db::CachedStatement>();
  // The statement is handed over with its row, because the values are read from it later.
  return std::optional<db::CachedStatement>(std::move(*stmt));
}

db::DbResult<db::CachedStatement> query_one_row(db::Connection& conn, std::string_view sql,
                                                std::span<const db::Value> params) {
  auto row = query_first_row(conn, sql, params);
  if (!row) return std::unexpected(row.error());
  if (!*row) return std::unexpected(db::DbError{"Query returned no rows"});
  return std::move(**row);
}

db::DbResult<RecordObject> query_record(db::Connection& conn, std::span<const RecordField> fields,
                                        std::string_view rest, std::span<const db::Value> params) {
  auto row = query_one_row(conn, select_fields_sql(fields, rest), params);
  if (!row) return std::unexpected(row.error());
  return read_record(**row, fields);
}

}  // namespace qm
