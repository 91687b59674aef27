// A bill's amount schedule: the live rows of amount_changes with item_type 'bill'. Every statement here is
// limited to live rows (sandbox_session_id IS NULL) except get_bill_schedule_entry, which reads any row by
// id. Writes are upserts on the live unique index, one permanent and one one-month row per bill and month, so
// a write where a row stands takes that row over (same id and created_at, new kind, value, label and source).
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

// Who wrote a row, in the order of the codes.
enum class AmountChangeSource { kUser, kPrune, kStatement, kSystem };

// "user", "prune", "statement" or "system".
std::string_view amount_change_source_text(AmountChangeSource source);

// The input of add_bill_schedule_entry; an absent amount is a 'resume'.
struct NewBillScheduleEntry {
  int64_t bill_id = 0;
  std::string effective_month;  // any form normalize_month accepts
  std::optional<double> amount;
  std::optional<std::string> label;
};

// The input of set_one_month_amount.
struct OneMonthAmount {
  int64_t bill_id = 0;
  std::string month;  // any form normalize_month accepts
  double amount = 0.0;
  std::optional<std::string> label;
};

// The permanent 'set' or 'resume' row in force at a month.
struct BillScheduleState {
  bool is_resume = false;
  std::string source;
  std::optional<double> value;  // a 'set' row's value; never present for a 'resume'
  bool operator==(const BillScheduleState&) const = default;
};

// Writes the live row of the bill at (month, one_month): a 'set' of the value, or a 'resume' when the value
// is absent. The month is stored as given.
WriteResult<void> upsert_bill_change(db::Connection& conn, int64_t bill_id, AmountChangeSource source,
                                     std::string_view month, std::optional<double> value,
                                     const std::optional<std::string>& label, bool one_month);

// The id of the bill's live row at (month, one_month), or the wrapper's no-rows error.
WriteResult<int64_t> find_bill_change_id(db::Connection& conn, int64_t bill_id, std::string_view month,
                                         bool one_month);

// The seven-key record of a bill's change of any sandbox; every failure is
// Invalid "bill schedule entry {} not found".
WriteResult<RecordObject> get_bill_schedule_entry(db::Connection& conn, int64_t change_id);

// The user's permanent entry, in its own transaction; a 'resume' never keeps a label.
WriteResult<RecordObject> add_bill_schedule_entry(db::Connection& conn, const NewBillScheduleEntry& entry);

// The user's one-month 'set', in its own transaction.
WriteResult<RecordObject> set_one_month_amount(db::Connection& conn, const OneMonthAmount& amount);

// The permanent 'set' or 'resume' in force at the month (the month included), or none.
WriteResult<std::optional<BillScheduleState>> bill_schedule_state(db::Connection& conn, int64_t bill_id,
                                                                  std::string_view month);

// Deletes every live row of the bill from the month on, then ends a 'set' of an earlier month still in force
// with a 'system' 'resume' at the month. Rows before the month do not change.
WriteResult<void> clear_bill_schedule_from(db::Connection& conn, int64_t bill_id, std::string_view month);

// Deletes the strategy's 'prune' rows from the month on for every bill that has any, and ends a 'prune' 'set'
// still in force at the month with a 'system' 'resume'. Rows of other sources stay.
WriteResult<void> remove_prune_changes_from(db::Connection& conn, std::string_view month);

// Deletes the bill's one-month row of the month, whatever its kind and source; deleting nothing is no error.
WriteResult<void> delete_one_month_change(db::Connection& conn, int64_t bill_id, std::string_view month);

// Whether a permanent row of any kind stands at exactly the month.
WriteResult<bool> bill_change_exists(db::Connection& conn, int64_t bill_id, std::string_view month);

// The value of the 'set' at exactly the month, the one-month row before the permanent one, or none; no look
// back to earlier months.
WriteResult<std::optional<double>> scheduled_bill_amount(db::Connection& conn, int64_t bill_id,
                                                         std::string_view month);

}  // namespace qm
