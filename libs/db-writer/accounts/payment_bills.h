// The payment bill of a credit card or line of credit: finding the account's own live one, and making a new
// one inside the caller's transaction.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>

#include "core/clock.h"
#include "core/errors.h"
#include "core/json.h"
#include "db-loader/connection.h"

namespace qm {

// The id of the account's payment bill: the live bill whose pay_to_account_id and parent_account_id are both
// the account, the lowest id when several are; none when there is no such bill.
WriteResult<std::optional<int64_t>> find_payment_bill(db::Connection& conn, int64_t account_id);

// Writes "{name} payment", monthly from the clock's current month, paid from the account's payment account,
// for the amount given, and answers its id. Runs in the caller's transaction and begins none; it neither
// checks the account's type nor looks for an existing payment bill. An id that names no account gives the
// wrapper's no-rows error.
WriteResult<int64_t> create_payment_bill(db::Connection& conn, const Clock& clock, int64_t account_id,
                                         double amount);

// The JSON string the ccpif_setup command sends as its message.
Json ccpif_created_message();

}  // namespace qm
