// Deleting the rows that hang on one bill by their keys: a monthly override, a spending entry. Deleting
// nothing is no error; neither looks the bill up.
#pragma once

#include <cstdint>
#include <expected>

#include "core/errors.h"
#include "db-loader/connection.h"

namespace qm {

// Deletes the bill's override of the month number, in its own transaction; no range check.
WriteResult<void> delete_monthly_override(db::Connection& conn, int64_t bill_id, int64_t month_number);

// Deletes the spending entry when it belongs to the bill, in its own transaction.
WriteResult<void> delete_spending_entry(db::Connection& conn, int64_t bill_id, int64_t entry_id);

}  // namespace qm
