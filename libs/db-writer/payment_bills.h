// The payment bill of a credit card or line of credit, made inside the caller's transaction.
#pragma once

#include <cstdint>
#include <expected>

#include "core/clock.h"
#include "core/errors.h"
#include "db-loader/connection.h"

namespace qm {

// Writes "{name} payment", monthly from the clock's current month, paid from the account's payment account,
// for the amount given, and answers its id. An id that names no account gives the wrapper's no-rows error.
std::expected<int64_t, WriteError> create_payment_bill(db::Connection& conn, const Clock& clock,
                                                       int64_t account_id, double amount);

}  // namespace qm
