// A nullable column in a partial update: left as stored, set to a value, or cleared to NULL. The SQL reads it
// as "column = CASE WHEN ?given THEN ?value ELSE column END".
#pragma once

#include <cstdint>
#include <optional>

#include "db-loader/connection.h"
#include "db-writer/base/write_transaction.h"

namespace qm {

template <typename T>
struct Clearable {
  bool given = false;      // false keeps the stored value
  std::optional<T> value;  // the new value when given; none is NULL
};

// The ?value parameter: NULL when cleared or not given.
template <typename T>
db::Value nullable(const Clearable<T>& edit) {
  return nullable(edit.value);
}

// The ?given parameter: 1 when the column takes the value.
template <typename T>
db::Value given_flag(const Clearable<T>& edit) {
  return int64_t{edit.given ? 1 : 0};
}

}  // namespace qm
