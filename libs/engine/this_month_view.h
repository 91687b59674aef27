// The month checklist: every income payment, bill, one-time item and transfer of one month, with the amount
// to show, its completion and, for envelope bills, what was spent against it. Built from the live plan's
// month inputs and, from the current month on, the projection's figures for that month.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/date.h"
#include "engine/plan_model.h"
#include "engine/projection.h"

namespace qm {

// The spending of one envelope bill in the month; both amounts in cents.
struct SpendingLog {
  std::vector<SpendingEntry> entries;  // ascending id; may be empty
  double spent_amount = 0.0;
  double remaining_amount = 0.0;  // never below 0
};

struct ThisMonthBill {
  int64_t id = 0;
  std::string label;
  std::optional<std::string> category;
  double default_amount = 0.0;
  double display_amount = 0.0;
  std::string frequency;
  Date start_month;
  std::optional<Date> end_month;
  std::optional<int64_t> pay_from_account_id;
  std::optional<int64_t> pay_to_account_id;
  std::optional<double> escalation_rate;
  bool is_seasonal = false;
  bool is_envelope = false;
  bool is_auto_generated = false;
  bool is_locked = false;
  bool completed = false;
  std::optional<int64_t> completion_id;
  std::optional<SpendingLog> spending_log;  // envelope bills only
};

struct ThisMonthIncome {
  int64_t id = 0;  // the stream's id, or stream id * 10 + paycheck number
  std::string label;
  double amount = 0.0;  // per paycheck for paychecks
  std::string frequency;
  Date start_month;
  std::optional<int64_t> deposit_account_id;
  bool completed = false;
  std::optional<int64_t> completion_id;
  std::optional<int64_t> original_stream_id;  // paychecks only
  std::optional<double> monthly_amount;       // paychecks only: the stream's total for the month
};

// A one-time income item or expense.
struct ThisMonthOneTime {
  int64_t id = 0;
  std::optional<std::string> label;
  double amount = 0.0;
  std::optional<int64_t> account_id;  // deposit_account_id of income, pay_from_account_id of an expense
  bool completed = false;
  std::optional<int64_t> completion_id;
};

struct ThisMonthTransfer {
  int64_t id = 0;
  std::optional<std::string> label;
  double amount = 0.0;
  std::optional<int64_t> from_account_id;
  std::optional<int64_t> to_account_id;
  bool completed = false;
  std::optional<int64_t> completion_id;
};

struct ThisMonthView {
  std::vector<ThisMonthBill> bills;             // ascending bill id
  std::vector<ThisMonthIncome> income_streams;  // ascending stream id, paychecks in paycheck order
  std::vector<ThisMonthOneTime> one_time_income;
  std::vector<ThisMonthOneTime> one_time_expenses;
  std::vector<ThisMonthTransfer> one_time_transfers;
  Date month;
};

// The view of `month`; `projected` is that month of a projection of the live plan that starts at
// `current_month`, or null. Months before `current_month` use the stored plan alone. Never fails.
ThisMonthView build_this_month(const MonthViewModel& model, Date month, Date current_month,
                               const ProjectionMonth* projected);

// The payment mode that makes a payment bill's amount follow the debt: "interest_only", "minimum" or
// "full"; none for a card in "fixed" mode or without a mode and for every other account.
std::optional<std::string> debt_payment_mode(const PlanAccount& account);

}  // namespace qm
