// The account record and the account's type, read on the connection as the caller has it.
#pragma once

#include <cstdint>
#include <expected>
#include <string>

#include "core/errors.h"
#include "db-loader/connection.h"
#include "db-writer/base/record_reader.h"

namespace qm {

// The 20-key account record, active or not; every failure is Invalid "account {} not found".
WriteResult<RecordObject> get_account(db::Connection& conn, int64_t account_id);

// The account's stored type text; an id that names no account gives the wrapper's no-rows error.
WriteResult<std::string> get_account_type(db::Connection& conn, int64_t account_id);

}  // namespace qm
