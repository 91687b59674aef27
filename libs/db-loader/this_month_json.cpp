#include "db-loader/this_month_json.h"

#include <optional>

#include "core/date.h"
#include "core/json_writer.h"
#include "db-loader/document_values.h"

namespace qm {
namespace {

// Keys are written in ascending byte order, as every object of the system's JSON has them.

// A rate as it is, not rounded; null when absent or not finite.
void write_rate(JsonWriter& out, const std::optional<double>& x) {
  if (x) {
    out.real(*x);
  } else {
    out.null();
  }
}

void write_flag(JsonWriter& out, bool set) { out.integer(set ? 1 : 0); }

void write_bill(JsonWriter& out, const ThisMonthBill& bill) {
  out.begin_object();
  out.key("category");
  write_optional(out, bill.category);
  out.key("completed");
  out.boolean(bill.completed);
  out.key("completion_id");
  write_optional(out, bill.completion_id);
  out.key("default_amount");
  write_money(out, bill.default_amount);
  out.key("display_amount");
  write_money(out, bill.display_amount);
  out.key("end_month");
  write_optional(out, bill.end_month);
  out.key("escalation_rate");
  write_rate(out, bill.escalation_rate);
  out.key("frequency");
  out.string(bill.frequency);
  out.key("id");
  out.integer(bill.id);
  out.key("is_auto_generated");
  write_flag(out, bill.is_auto_generated);
  out.key("is_envelope");
  write_flag(out, bill.is_envelope);
  out.key("is_locked");
  write_flag(out, bill.is_locked);
  out.key("is_seasonal");
  write_flag(out, bill.is_seasonal);
  out.key("label");
  out.string(bill.label);
  out.key("pay_from_account_id");
  write_optional(out, bill.pay_from_account_id);
  out.key("pay_to_account_id");
  write_optional(out, bill.pay_to_account_id);
  if (const auto& log = bill.spending_log) {
    out.key("remaining_amount");
    write_money(out, log->remaining_amount);
    out.key("spending_entries");
    out.begin_array();
    for (const SpendingEntry& entry : log->entries) {
      out.begin_object();
      out.key("amount");
      write_money(out, entry.amount);
      out.key("bill_id");
      out.integer(bill.id);
      out.key("id");
      out.integer(entry.id);
      out.key("label");
      write_optional(out, entry.label);
      out.end_object();
    }
    out.end_array();
    out.key("spent_amount");
    write_money(out, log->spent_amount);
  }
  out.key("start_month");
  write_month(out, bill.start_month);
  out.end_object();
}

void write_income(JsonWriter& out, const ThisMonthIncome& income) {
  out.begin_object();
  out.key("amount");
  write_money(out, income.amount);
  out.key("completed");
  out.boolean(income.completed);
  out.key("completion_id");
  write_optional(out, income.completion_id);
  out.key("deposit_account_id");
  write_optional(out, income.deposit_account_id);
  out.key("frequency");
  out.string(income.frequency);
  out.key("id");
  out.integer(income.id);
  out.key("label");
  out.string(income.label);
  if (income.monthly_amount) {
    out.key("monthly_amount");
    write_money(out, *income.monthly_amount);
  }
  if (income.original_stream_id) {
    out.key("original_stream_id");
    out.integer(*income.original_stream_id);
  }
  out.key("start_month");
  write_month(out, income.start_month);
  out.end_object();
}

// One-time income and expenses differ only in the name of their account key, which sorts before "id"
// for income ("deposit_account_id") and after "label" for expenses ("pay_from_account_id").
void write_one_time(JsonWriter& out, const ThisMonthOneTime& item, bool income) {
  out.begin_object();
  out.key("amount");
  write_money(out, item.amount);
  out.key("completed");
  out.boolean(item.completed);
  out.key("completion_id");
  write_optional(out, item.completion_id);
  if (income) {
    out.key("deposit_account_id");
    write_optional(out, item.account_id);
  }
  out.key("id");
  out.integer(item.id);
  out.key("label");
  write_optional(out, item.label);
  if (!income) {
    out.key("pay_from_account_id");
    write_optional(out, item.account_id);
  }
  out.end_object();
}

void write_transfer(JsonWriter& out, const ThisMonthTransfer& item) {
  out.begin_object();
  out.key("amount");
  write_money(out, item.amount);
  out.key("completed");
  out.boolean(item.completed);
  out.key("completion_id");
  write_optional(out, item.completion_id);
  out.key("from_account_id");
  write_optional(out, item.from_account_id);
  out.key("id");
  out.integer(item.id);
  out.key("label");
  write_optional(out, item.label);
  out.key("to_account_id");
  write_optional(out, item.to_account_id);
  out.end_object();
}

template <typename Item, typename Write>
void write_array(JsonWriter& out, const std::vector<Item>& items, Write write) {
  out.begin_array();
  for (const Item& item : items) write(out, item);
  out.end_array();
}

}  // namespace

std::string this_month_json(const ThisMonthView& view) {
  JsonWriter out;
  out.begin_object();
  out.key("bills");
  write_array(out, view.bills, write_bill);
  out.key("income_streams");
  write_array(out, view.income_streams, write_income);
  out.key("month");
  write_month(out, view.month);
  out.key("one_time_expenses");
  write_array(out, view.one_time_expenses,
              [](JsonWriter& o, const ThisMonthOneTime& item) { write_one_time(o, item, false); });
  out.key("one_time_income");
  write_array(out, view.one_time_income,
              [](JsonWriter& o, const ThisMonthOneTime& item) { write_one_time(o, item, true); });
  out.key("one_time_transfers");
  write_array(out, view.one_time_transfers, write_transfer);
  out.end_object();
  return out.take();
}

}  // namespace qm
