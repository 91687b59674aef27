// The typed read-back of writer records: each key has a fixed type, whatever the stored value's class, and
// a value of another class fails the whole read (unlike the list commands' row reader, which follows the
// stored class).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/json.h"
#include "db-loader/connection.h"

namespace qm {


enum class FieldType {
  kInteger,  // needs INTEGER
  kNumber,   // INTEGER or REAL, sent as a real; null when not finite
  kText,     // needs TEXT
};

struct RecordField {
  std::string_view key;
  FieldType type;
  bool nullable = false;         // only these keys accept NULL
  std::string_view column = {};  // the selected expression when it is not the key itself
};

// "SELECT " and each field's column (or key), comma separated, then " " and `rest`.
std::string select_fields_sql(std::span<const RecordField> fields, std::string_view rest);

// Reads columns 0..n-1 of the statement's current row as the fields, in order.
db::DbResult<RecordObject> read_record(const db::Statement& row, std::span<const RecordField> fields);

// Runs a cached SELECT with the parameters and steps once: the statement standing on its first row, or none
// when there is no row.
db::DbResult<std::optional<db::CachedStatement>> query_first_row(db::Connection& conn, std::string_view sql,
                                                                 std::span<const db::Value> params);

// The same for a statement that must yield a row: no row gives the wrapper's "Query returned no rows".
db::DbResult<db::CachedStatement> query_one_row(db::Connection& conn, std::string_view sql,
                                                std::span<const db::Value> params);

// Runs the SELECT of select_fields_sql(fields, rest) with the parameters and reads its first row; no row
// gives the wrapper's "Query returned no rows".
db::DbResult<RecordObject> query_record(db::Connection& conn, std::span<const RecordField> fields,
                                        std::string_view rest, std::span<const db::Value> params);

}  // namespace qm
