// The payment mode of a credit card or line of credit, with what hangs on it: the payment bill's scheduled
// amounts from this month on, its default amount in mode "fixed", and a stored strategy naming the account.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>

#include "core/clock.h"
#include "core/errors.h"
#include "db-loader/connection.h"
#include "db-writer/base/record_reader.h"

namespace qm {

// The input of set_payment_mode, as the cc_set_mode command reads it.
struct PaymentModeChange {
  std::string mode;
  std::optional<double> fixed_amount;  // dollars, 0 or more; stored only with mode "fixed"
  bool confirm_wipe_schedule = false;  // the user agreed to lose the payment bill's scheduled amounts
};

// Sets the mode in its own transaction and answers the account record; a negative fixed amount is refused
// before anything is read. When the account's payment bill has 'set' changes from the clock's current month
// on, the switch needs confirm_wipe_schedule, and the schedule is cleared from that month either way; a
// stored strategy whose attack order names the account is dropped.
WriteResult<RecordObject> set_payment_mode(db::Connection& conn, const Clock& clock, int64_t account_id,
                                           const PaymentModeChange& change);

}  // namespace qm
