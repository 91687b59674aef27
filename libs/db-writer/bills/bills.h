// New bills and the bill record: insert_bill with its checks, the frequency check that update_bill shares,
// and get_bill, the bill's typed read-back by id.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "db-loader/connection.h"
#include "db-writer/base/record_reader.h"

namespace qm {

// The input of insert_bill, as the create_bill command reads it; months in any form normalize_month accepts.
struct NewBill {
  std::string label;
  std::optional<std::string> category;
  double default_amount = 0.0;  // dollars
  std::string frequency;
  std::string start_month;
  std::optional<std::string> end_month;
  int64_t is_seasonal = 0;
  std::optional<int64_t> pay_from_account_id;
  std::optional<int64_t> pay_to_account_id;
  int64_t is_active = 1;
  int64_t sort_order = 0;
  int64_t loan_is_amortized = 0;
  std::optional<double> loan_original_principal;
  std::optional<double> loan_annual_rate;
  std::optional<int64_t> loan_term_months;
  std::optional<std::string> loan_origination_date;
  std::optional<double> escalation_rate;
  int64_t is_envelope = 0;
  std::optional<std::string> notes;
};

// Nothing for one of the five bill frequencies, else Invalid "bill frequency must be one of [...]".
WriteResult<void> check_bill_frequency(std::string_view frequency);

// Checks the bill (amount, frequency, start month, end month, in that order), writes it live in its own
// transaction and answers its record.
WriteResult<RecordObject> insert_bill(db::Connection& conn, const NewBill& bill);

// The 26-key bill record of any bill, live or sandbox; every failure is Invalid "bill {} not found".
WriteResult<RecordObject> get_bill(db::Connection& conn, int64_t bill_id);

}  // namespace qm
