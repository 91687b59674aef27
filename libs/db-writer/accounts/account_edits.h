// Writing accounts: a new account with its payment bill, the partial update that keeps the payment bill in
// step, the delete with its clean-up of the bills that name the account, and the balance update with its
// history row. Each runs in a write transaction of its own.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>

#include "core/clock.h"
#include "core/errors.h"
#include "db-loader/connection.h"
#include "db-writer/base/clearable.h"
#include "db-writer/base/record_reader.h"

namespace qm {

// The input of insert_account, as the create_account command reads it.
struct NewAccount {
  std::string name;
  std::string type = "checking";
  double current_balance = 0.0;
  std::optional<double> credit_limit;
  std::optional<double> interest_rate;  // a fraction, or a percentage when 1 or more
  std::optional<double> cc_monthly_payment;
  int64_t is_active = 1;
  int64_t sort_order = 0;
  std::optional<std::string> notes;
  std::optional<int64_t> cc_closing_day;
  std::optional<int64_t> cc_payment_day;
  std::optional<int64_t> cc_payment_account_id;
  int64_t cc_is_autopay = 0;
  std::string cc_payment_type = "full";
  std::optional<double> cc_fixed_amount;
  std::optional<std::string> loc_payment_type;
};

// The columns an update changes; an absent value keeps the stored one. The nullable columns can also be
// cleared (see Clearable), but for cc_fixed_amount, which only the payment bill's set-up writes. A line of
// credit's interest bill follows its loc_payment_type (see update_account).
struct AccountUpdate {
  std::optional<std::string> name;
  std::optional<std::string> type;  // must equal the stored type
  std::optional<double> current_balance;
  Clearable<double> credit_limit;
  Clearable<double> interest_rate;  // stored as given
  Clearable<double> cc_monthly_payment;
  std::optional<int64_t> is_active;
  std::optional<int64_t> sort_order;
  Clearable<std::string> notes;
  Clearable<int64_t> cc_closing_day;
  Clearable<int64_t> cc_payment_day;
  Clearable<int64_t> cc_payment_account_id;
  std::optional<int64_t> cc_is_autopay;
  std::optional<std::string> cc_payment_type;
  std::optional<double> cc_fixed_amount;
  Clearable<std::string> loc_payment_type;
};

// A rate of 1 or more read as a percentage: the fraction to 8 decimal places (19.99 gives 0.1999); a rate
// below 1 as it is.
double rate_as_fraction(double rate);

// Checks the type and the card payment type, writes the account (its rate through rate_as_fraction, a card's
// or credit line's balance as the amount it owes) and, for a credit card or an "interest_only" line of
// credit, its payment bill from the clock's current month; answers the account record.
WriteResult<RecordObject> insert_account(db::Connection& conn, const Clock& clock, const NewAccount& account);

// Updates the account (a card's or credit line's balance as the amount it owes), refusing a change of its
// type; when the payment account or a fixed amount is given, the payment bill follows (a card or line of
// credit without one gets one for a fixed amount). A line of credit whose mode is given ends as one made
// with that mode: "interest_only" gets its payment bill when it has none, and a cleared mode loses it.
// Answers the account record.
WriteResult<RecordObject> update_account(db::Connection& conn, const Clock& clock, int64_t account_id,
                                         const AccountUpdate& update);

// Deletes the account with its payment and automatic bills (live and sandbox) and detaches the bills and
// accounts that still name it; the schema's foreign keys do the rest.
WriteResult<void> delete_account(db::Connection& conn, int64_t account_id);

// Sets the balance (a card's or credit line's as the amount it owes) and its stamp to the clock's local date,
// appends the history row, commits, and then answers the account record.
WriteResult<RecordObject> update_balance(db::Connection& conn, const Clock& clock, int64_t account_id,
                                         double requested);

}  // namespace qm
