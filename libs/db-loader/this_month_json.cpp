/*
 * Turns a ThisMonthView into one JSON object by walking its lists and handing each field straight
 * to a JsonWriter. Each list element goes through the function for its kind, and the bills'
 * function also writes the nested spending log. The writer is the only state the functions share
 * and no step sorts anything, so the order of the calls is the order of the text. A new field
 * therefore has to be inserted where its key sorts, not appended at the end.
 */
#include "db-loader/this_month_json.h"

#include "db-loader/document_values.h"

namespace qm {
namespace {

// Keys are written in ascending byte order, as every object of the system's JSON has them.

void write_bill(JsonWriter& out, const ThisMonthBill& bill) {
  out.begin_object();
  member(out, "category", bill.category);
  member(out, "completed", bill.completed);
  member(out, "completion_id", bill.completion_id);
  // The Money wrapper asks for rounding to cents: 0.125 comes out as 0.13. The escalation rate
  // below goes in as a plain number because 0.0312345 must keep all its digits.
  member(out, "default_amount", Money{bill.default_amount});
  member(out, "display_amount", Money{bill.display_amount});
  member(out, "end_month", bill.end_month);
  member(out, "escalation_rate", bill.escalation_rate);
  member(out, "frequency", bill.frequency);
  member(out, "id", bill.id);
  // Flag writes 0 or 1, whereas the plain `completed` above comes out as true or false.
  member(out, "is_auto_generated", Flag{bill.is_auto_generated});
  member(out, "is_envelope", Flag{bill.is_envelope});
  member(out, "is_locked", Flag{bill.is_locked});
  member(out, "is_seasonal", Flag{bill.is_seasonal});
  member(out, "label", bill.label);
  member(out, "pay_from_account_id", bill.pay_from_account_id);
  member(out, "pay_to_account_id", bill.pay_to_account_id);
  // The presence of the log decides, not is_envelope or the number of entries: a log without
  // entries still writes its three keys, with an empty array between the two amounts. Without a
  // log the keys are absent, not null.
  if (const auto& log = bill.spending_log) {
    member(out, "remaining_amount", Money{log->remaining_amount});
    out.key("spending_entries");
    out.begin_array();
    for (const SpendingEntry& entry : log->entries) {
      out.begin_object();
      member(out, "amount", Money{entry.amount});
      // Taken from the enclosing bill, so that an entry names its bill even when read on its own.
      member(out, "bill_id", bill.id);
      member(out, "id", entry.id);
      member(out, "label", entry.label);
      out.end_object();
    }
    out.end_array();
    member(out, "spent_amount", Money{log->spent_amount});
  }
  member(out, "start_month", bill.start_month);
  out.end_object();
}

void write_income(JsonWriter& out, const ThisMonthIncome& income) {
  out.begin_object();
  member(out, "amount", Money{income.amount});
  member(out, "completed", income.completed);
  member(out, "completion_id", income.completion_id);
  member(out, "deposit_account_id", income.deposit_account_id);
  member(out, "frequency", income.frequency);
  member(out, "id", income.id);
  member(out, "label", income.label);
  // This key and the next are left out when there is no value, unlike the optional ids above,
  // which are written as null.
  if (income.monthly_amount) member(out, "monthly_amount", Money{*income.monthly_amount});
  if (income.original_stream_id) member(out, "original_stream_id", *income.original_stream_id);
  member(out, "start_month", income.start_month);
  out.end_object();
}

// One-time income and expenses differ only in the name of their account key, which sorts before "id"
// for income ("deposit_account_id") and after "label" for expenses ("pay_from_account_id").
void write_one_time(JsonWriter& out, const ThisMonthOneTime& item, bool income) {
  out.begin_object();
  member(out, "amount", Money{item.amount});
  member(out, "completed", item.completed);
  member(out, "completion_id", item.completion_id);
  if (income) member(out, "deposit_account_id", item.account_id);
  member(out, "id", item.id);
  member(out, "label", item.label);
  if (!income) member(out, "pay_from_account_id", item.account_id);
  out.end_object();
}

void write_transfer(JsonWriter& out, const ThisMonthTransfer& item) {
  out.begin_object();
  member(out, "amount", Money{item.amount});
  member(out, "completed", item.completed);
  member(out, "completion_id", item.completion_id);
  member(out, "from_account_id", item.from_account_id);
  member(out, "id", item.id);
  member(out, "label", item.label);
  member(out, "to_account_id", item.to_account_id);
  out.end_object();
}

}  // namespace

void write_this_month_json(JsonWriter& out, const ThisMonthView& view) {
  out.begin_object();
  out.key("bills");
  write_array(out, view.bills, write_bill);
  out.key("income_streams");
  write_array(out, view.income_streams, write_income);
  member(out, "month", view.month);
  out.key("one_time_expenses");
  // The lambda fixes the income flag, since write_array passes its callback just the writer and
  // the item.
  write_array(out, view.one_time_expenses,
              [](JsonWriter& o, const ThisMonthOneTime& item) { write_one_time(o, item, false); });
  out.key("one_time_income");
  write_array(out, view.one_time_income,
              [](JsonWriter& o, const ThisMonthOneTime& item) { write_one_time(o, item, true); });
  out.key("one_time_transfers");
  write_array(out, view.one_time_transfers, write_transfer);
  out.end_object();
}

std::string this_month_json(const ThisMonthView& view) {
  JsonWriter out;
  write_this_month_json(out, view);
  return out.take();
}

}  // namespace qm
