// Changes to a bill that exists: the partial update, the delete (the schema takes the bill's rows with it)
// and the lock flag. Each runs in a write transaction of its own.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>

#include "core/errors.h"
#include "db-loader/connection.h"
#include "db-writer/base/clearable.h"
#include "db-writer/base/record_reader.h"

namespace qm {

// The columns an update changes; an absent value keeps the stored one. The nullable columns can also be
// cleared (see Clearable); the others keep their value for an absent one.
struct BillUpdate {
  std::optional<std::string> label;
  Clearable<std::string> category;
  std::optional<double> default_amount;
  std::optional<std::string> frequency;
  std::optional<std::string> start_month;  // any form normalize_month accepts
  Clearable<std::string> end_month;        // any form normalize_month accepts
  std::optional<int64_t> is_seasonal;
  Clearable<int64_t> pay_from_account_id;
  Clearable<int64_t> pay_to_account_id;
  std::optional<int64_t> is_active;
  std::optional<int64_t> sort_order;
  std::optional<int64_t> loan_is_amortized;
  Clearable<double> loan_original_principal;
  Clearable<double> loan_annual_rate;
  Clearable<int64_t> loan_term_months;
  Clearable<std::string> loan_origination_date;
  Clearable<double> escalation_rate;
  std::optional<int64_t> is_envelope;
  Clearable<std::string> notes;
};

// Checks the given amount, frequency and months (in that order, before the database), updates the bill of
// any sandbox and answers its record. A missing bill is Invalid "bill {} not found".
WriteResult<RecordObject> update_bill(db::Connection& conn, int64_t bill_id, const BillUpdate& update);

// Deletes the bill row; its spending, overrides and amount changes go by the schema's cascades and trigger.
WriteResult<void> delete_bill(db::Connection& conn, int64_t bill_id);

// Flips the bill's is_locked between 0 and 1 and answers the new state.
WriteResult<bool> toggle_bill_lock(db::Connection& conn, int64_t bill_id);

}  // namespace qm
