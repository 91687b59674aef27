#include "db-loader/projection_json.h"

#include <cmath>
#include <optional>

#include "engine/amounts.h"

namespace qm {
namespace {

Json cents(double amount) {
  const double rounded = to_cents(amount);
  return std::isfinite(rounded) ? Json(rounded) : Json(nullptr);
}

template <typename T>
Json optional_json(const std::optional<T>& value) {
  return value ? Json(*value) : Json(nullptr);
}

Json item_json(const OneTimeIncome& item) {
  return {{"amount", cents(item.amount)},
          {"deposit_account_id", optional_json(item.deposit_account_id)},
          {"id", item.id},
          {"label", optional_json(item.label)},
          {"planned_month", month_text(item.planned_month)}};
}

Json item_json(const OneTimeExpense& item) {
  return {{"amount", cents(item.amount)},
          {"id", item.id},
          {"label", optional_json(item.label)},
          {"pay_from_account_id", optional_json(item.pay_from_account_id)},
          {"planned_month", month_text(item.planned_month)}};
}

Json item_json(const OneTimeTransfer& item) {
  return {{"amount", cents(item.amount)},
          {"from_account_id", optional_json(item.from_account_id)},
          {"id", item.id},
          {"label", optional_json(item.label)},
          {"planned_month", month_text(item.planned_month)},
          {"to_account_id", optional_json(item.to_account_id)}};
}

template <typename Item>
Json items_json(const std::vector<Item>& items) {
  Json out = Json::array();
  for (const Item& item : items) out.push_back(item_json(item));
  return out;
}

Json month_json(const ProjectionMonth& month, const std::string& text) {
  Json out = Json::object();
  out["account_balances"] = balances_json(month.account_balances);
  out["active_scenario_id"] = optional_json(month.active_scenario_id);
  out["active_scenario_name"] = month.active_scenario_name;
  out["bills_applied"] = balances_json(month.bills_applied);
  out["income_applied"] = balances_json(month.income_applied);
  out["month"] = text;
  out["net_worth"] = cents(month.net_worth);
  out["one_time_expenses"] = items_json(month.one_time_expenses);
  out["one_time_income"] = items_json(month.one_time_income);
  out["one_time_transfers"] = items_json(month.one_time_transfers);
  out["total_expenses"] = cents(month.total_expenses);
  out["total_income"] = cents(month.total_income);
  return out;
}

}  // namespace

Json balances_json(const IdAmounts& amounts) {
  Json out = Json::object();
  for (const auto& [id, amount] : amounts) out[std::to_string(id)] = cents(amount);
  return out;
}

Json names_json(const std::map<int64_t, std::string>& names) {
  Json out = Json::object();
  for (const auto& [id, name] : names) out[std::to_string(id)] = name;
  return out;
}

Json projection_json(const ProjectionResult& result) {
  Json months = Json::object();
  for (const ProjectionMonth& month : result.months) {
    std::string text = month_text(month.month);
    months[text] = month_json(month, text);
  }
  Json out = Json::object();
  out["accounts"] = names_json(result.accounts);
  out["chart_series"] = Json::array();
  out["end_month"] = month_text(result.end_month);
  out["generated_at"] = nullptr;
  out["months"] = std::move(months);
  out["sandbox_id"] = optional_json(result.sandbox_id);
  out["scenarios"] = names_json(result.scenarios);
  out["start_month"] = month_text(result.start_month);
  return out;
}

}  // namespace qm
