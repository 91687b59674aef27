/*
 * Builds the writers' refusals and turns database results into writer results. sqlite_error and
 * done_or_sqlite keep the database's message, while record_by_id replaces it with not_found.
 * check_one_of tests and reports from the same list, so its message names exactly the values it
 * accepts.
 */
#include "db-writer/base/refusals.h"

#include <array>

#include "core/format.h"

namespace qm {

WriteError sqlite_error(const db::DbError& error) {
  return WriteError::sqlite(error.message);
}

WriteError not_found(std::string_view entity, int64_t id) {
  return WriteError::invalid(format("{} {} not found", entity, id));
}

WriteError not_one_of(std::string_view field, std::initializer_list<std::string_view> allowed) {
  std::string text = format("{} must be one of [", field);
  bool first = true;
  // The separator goes before each value but the first, so an empty list gives [].
  for (std::string_view value : allowed) {
    if (!first) text += ", ";
    first = false;
    text += '"';
    text += value;
    text += '"';
  }
  text += ']';
  return WriteError::invalid(std::move(text));
}

WriteResult<void> done_or_sqlite(const db::DbResult<int64_t>& result) {
  // A statement that changed zero rows still counts as done.
  if (!result) return std::unexpected(sqlite_error(result.error()));
  return {};
}

bool is_one_of(std::string_view value, std::initializer_list<std::string_view> allowed) {
  for (std::string_view candidate : allowed) {
    if (value == candidate) return true;
  }
  return false;
}

WriteResult<void> check_one_of(std::string_view field, std::string_view value,
                               std::initializer_list<std::string_view> allowed) {
  if (is_one_of(value, allowed)) return {};
  return std::unexpected(not_one_of(field, allowed));
}

WriteResult<RecordObject> record_by_id(db::Connection& conn, std::span<const RecordField> fields,
                                       std::string_view rest, std::string_view entity, int64_t id) {
  const std::array<db::Value, 1> params{id};
  auto record = query_record(conn, fields, rest, params);
  // A stored value of the wrong type fails here too, so a row that exists can be reported as not
  // found.
  if (!record) return std::unexpected(not_found(entity, id));
  return std::move(*record);
}

}  // namespace qm
