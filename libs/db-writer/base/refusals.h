// The writers' error values: a failure of the database as WriteError Sqlite, and the two shapes in which
// every writer refuses ("{entity} {id} not found", "{field} must be one of [...]").
#pragma once

#include <cstdint>
#include <expected>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/errors.h"
#include "db-loader/connection.h"
#include "db-writer/base/record_reader.h"

namespace qm {

// A database or wrapper error as a writer's error, its text unchanged.
WriteError sqlite_error(const db::DbError& error);

// Invalid "{entity} {id} not found": a missing parent, or a record that cannot be read back.
WriteError not_found(std::string_view entity, int64_t id);

// Invalid "{field} must be one of [\"a\", \"b\"]", the values in the order they are tested.
WriteError not_one_of(std::string_view field, std::initializer_list<std::string_view> allowed);

// Whether the value is one of the allowed ones, byte for byte: no trimming, no case folding.
bool is_one_of(std::string_view value, std::initializer_list<std::string_view> allowed);

// Nothing when the value is one of the allowed ones, else the not_one_of refusal.
WriteResult<void> check_one_of(std::string_view field, std::string_view value,
                               std::initializer_list<std::string_view> allowed);

// A database result as a writer's result.
template <typename T>
WriteResult<T> or_sqlite(db::DbResult<T>&& result) {
  if (!result) return std::unexpected(sqlite_error(result.error()));
  if constexpr (std::is_void_v<T>) {
    return {};
  } else {
    return std::move(*result);
  }
}

// A statement's result when only its success matters (the number of changed rows is not used).
WriteResult<void> done_or_sqlite(const db::DbResult<int64_t>& result);

// The record of the row that `rest` selects by ?1 = id; any failure of the read, a missing row included, is
// not_found(entity, id): the read's own error is not passed on.
WriteResult<RecordObject> record_by_id(db::Connection& conn, std::span<const RecordField> fields,
                                       std::string_view rest, std::string_view entity, int64_t id);

}  // namespace qm
