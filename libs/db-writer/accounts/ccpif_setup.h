// The set-up of a credit card paid automatically in full from another account: the card must say so, and
// then it gets its payment bill if it has none.
#pragma once

#include <cstdint>
#include <expected>

#include "core/clock.h"
#include "core/errors.h"
#include "db-loader/connection.h"

namespace qm {

// In its own transaction: refuses an account that is not a credit card, has autopay off or has no payment
// account, then ensure_payment_bill; answers the payment bill's id, made now or before.
WriteResult<int64_t> ccpif_setup(db::Connection& conn, const Clock& clock, int64_t account_id);

}  // namespace qm
