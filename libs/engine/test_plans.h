// Small builders for plans made in tests: months and the records that a test fills only in part.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/plan_model.h"

namespace qm::testing {

// The day defaults to the first because months are compared as whole dates: the 15th of a month
// does not equal that month.
inline Date ym(int year, unsigned month, unsigned day = 1) {
  return Date{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
}

// Payment modes keep their defaults here, so a test that needs one sets it on the returned
// account.
inline PlanAccount account(int64_t id, std::string type, double balance = 0.0,
                           std::optional<double> interest_rate = std::nullopt) {
  PlanAccount a;
  a.id = id;
  a.name = "Account " + std::to_string(id);
  a.type = std::move(type);
  a.current_balance = balance;
  a.interest_rate = interest_rate;
  return a;
}

// Scenario 1 is the baseline of plan_with, so a stream built with the default belongs to that
// plan's baseline. The label is left unset.
inline PlanIncomeStream stream(int64_t id, double amount, std::string frequency, Date start,
                               std::optional<int64_t> deposit = std::nullopt, int64_t scenario_id = 1) {
  PlanIncomeStream s;
  s.id = id;
  s.scenario_id = scenario_id;
  s.amount = amount;
  s.frequency = std::move(frequency);
  s.start_month = start;
  s.deposit_account_id = deposit;
  return s;
}

// The two accounts have the same type, paying one first, so swapped arguments would still compile.
inline PlanBill bill(int64_t id, double amount, std::string frequency, Date start,
                     std::optional<int64_t> pay_from = std::nullopt,
                     std::optional<int64_t> pay_to = std::nullopt) {
  PlanBill b;
  b.id = id;
  b.label = "Bill " + std::to_string(id);
  b.default_amount = amount;
  b.frequency = std::move(frequency);
  b.start_month = start;
  b.pay_from_account_id = pay_from;
  b.pay_to_account_id = pay_to;
  return b;
}

inline AmountChange set_change(Date month, double value, bool one_month = false) {
  return {month, AmountChangeKind::kSet, value, one_month};
}
inline AmountChange percent_change(Date month, double value, bool one_month = false) {
  return {month, AmountChangeKind::kPercent, value, one_month};
}
// An end carries no amount, so its value is a plain 0.
inline AmountChange ends_change(Date month, bool one_month = false) {
  return {month, AmountChangeKind::kEnds, 0.0, one_month};
}
inline AmountChange resume_change(Date month, bool one_month = false) {
  return {month, AmountChangeKind::kResume, 0.0, one_month};
}

// A plan with the baseline scenario 1 "Current" and the given accounts.
inline PlanModel plan_with(std::initializer_list<PlanAccount> accounts) {
  // The baseline id has to match the key of the scenario. Of two accounts with the same id, the
  // later one replaces the earlier.
  PlanModel plan;
  plan.scenarios[1] = PlanScenario{1, "Current", true};
  plan.baseline_scenario_id = 1;
  for (const PlanAccount& a : accounts) plan.accounts[a.id] = a;
  return plan;
}

}  // namespace qm::testing
