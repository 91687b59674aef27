// The writers' view of a database failure: the engine's or the wrapper's text as WriteError Sqlite.
#pragma once

#include "core/errors.h"
#include "db-loader/connection.h"

namespace qm {

inline WriteError sqlite_error(const db::DbError& error) {
  return WriteError::sqlite(error.message);
}

}  // namespace qm
