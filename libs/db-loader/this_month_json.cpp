#include "db-loader/this_month_json.h"

#include <cmath>
#include <optional>
#include <string>

#include "core/date.h"
#include "engine/amounts.h"
#include "db-loader/document_values.h"

namespace qm {
namespace {

// Every amount is rounded again here, even one the view already rounded.
Json real(const std::optional<double>& x) {
  return x && std::isfinite(*x) ? Json(*x) : Json(nullptr);
}

Json flag(bool set) {
  return set ? 1 : 0;
}

Json integer(const std::optional<int64_t>& x) {
  return x ? Json(*x) : Json(nullptr);
}

Json text(const std::optional<std::string>& x) {
  return x ? Json(*x) : Json(nullptr);
}

Json month(const std::optional<Date>& x) {
  return x ? Json(month_text(*x)) : Json(nullptr);
}

Json bill_object(const ThisMonthBill& bill) {
  Json out = {
      {"category", text(bill.category)},
      {"completed", bill.completed},
      {"completion_id", integer(bill.completion_id)},
      {"default_amount", money_json(bill.default_amount)},
      {"display_amount", money_json(bill.display_amount)},
      {"end_month", month(bill.end_month)},
      {"escalation_rate", real(bill.escalation_rate)},
      {"frequency", bill.frequency},
      {"id", bill.id},
      {"is_auto_generated", flag(bill.is_auto_generated)},
      {"is_envelope", flag(bill.is_envelope)},
      {"is_locked", flag(bill.is_locked)},
      {"is_seasonal", flag(bill.is_seasonal)},
      {"label", bill.label},
      {"pay_from_account_id", integer(bill.pay_from_account_id)},
      {"pay_to_account_id", integer(bill.pay_to_account_id)},
      {"start_month", month(bill.start_month)},
  };
  if (bill.spending_log) {
    Json entries = Json::array();
    for (const SpendingEntry& entry : bill.spending_log->entries) {
      entries.push_back({{"amount", money_json(entry.amount)},
                         {"bill_id", bill.id},
                         {"id", entry.id},
                         {"label", text(entry.label)}});
    }
    out["spending_entries"] = std::move(entries);
    out["spent_amount"] = money_json(bill.spending_log->spent_amount);
    out["remaining_amount"] = money_json(bill.spending_log->remaining_amount);
  }
  return out;
}

Json income_object(const ThisMonthIncome& income) {
  Json out = {
      {"amount", money_json(income.amount)},
      {"completed", income.completed},
      {"completion_id", integer(income.completion_id)},
      {"deposit_account_id", integer(income.deposit_account_id)},
      {"frequency", income.frequency},
      {"id", income.id},
      {"label", income.label},
      {"start_month", month(income.start_month)},
  };
  if (income.original_stream_id) out["original_stream_id"] = *income.original_stream_id;
  if (income.monthly_amount) out["monthly_amount"] = money_json(*income.monthly_amount);
  return out;
}

// One-time income and expenses differ only in the name of their account key.
Json one_time_object(const ThisMonthOneTime& item, const char* account_key) {
  return {
      {"amount", money_json(item.amount)},
      {"completed", item.completed},
      {"completion_id", integer(item.completion_id)},
      {account_key, integer(item.account_id)},
      {"id", item.id},
      {"label", text(item.label)},
  };
}

Json transfer_object(const ThisMonthTransfer& item) {
  return {
      {"amount", money_json(item.amount)},
      {"completed", item.completed},
      {"completion_id", integer(item.completion_id)},
      {"from_account_id", integer(item.from_account_id)},
      {"id", item.id},
      {"label", text(item.label)},
      {"to_account_id", integer(item.to_account_id)},
  };
}

}  // namespace

Json this_month_json(const ThisMonthView& view) {
  Json bills = Json::array();
  for (const ThisMonthBill& bill : view.bills) bills.push_back(bill_object(bill));
  Json income = Json::array();
  for (const ThisMonthIncome& entry : view.income_streams) income.push_back(income_object(entry));
  Json one_time_income = Json::array();
  for (const ThisMonthOneTime& item : view.one_time_income) {
    one_time_income.push_back(one_time_object(item, "deposit_account_id"));
  }
  Json one_time_expenses = Json::array();
  for (const ThisMonthOneTime& item : view.one_time_expenses) {
    one_time_expenses.push_back(one_time_object(item, "pay_from_account_id"));
  }
  Json transfers = Json::array();
  for (const ThisMonthTransfer& item : view.one_time_transfers) transfers.push_back(transfer_object(item));
  return {
      {"bills", std::move(bills)},
      {"income_streams", std::move(income)},
      {"month", month_text(view.month)},
      {"one_time_expenses", std::move(one_time_expenses)},
      {"one_time_income", std::move(one_time_income)},
      {"one_time_transfers", std::move(transfers)},
  };
}

}  // namespace qm
