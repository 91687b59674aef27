// Makes sure a card or line of credit has a live payment bill: the upgrade path and the ccpif_setup
// command both rely on it.
#pragma once

#include <cstdint>
#include <expected>

#include "core/clock.h"
#include "core/errors.h"
#include "db-loader/connection.h"

namespace qm {

// Inside the caller's transaction: deletes the account's live automatic bills, then answers the first live
// bill that pays the account or, when there is none, a new payment bill of amount 0.
WriteResult<int64_t> ensure_payment_bill(db::Connection& conn, const Clock& clock, int64_t account_id);

}  // namespace qm
