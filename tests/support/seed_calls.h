// Calls that give a fresh database a few rows of every kind (each account type, a card with its payment
// bill, bills with schedule entries, overrides and spending, income with adjustments, a scenario and a switch,
// the three one-time kinds, a chart with series, a sandbox with its items and stops, milestones, completions
// and an applied strategy), so that small ids name real rows. Shared by the fuzz harness and the table of bad
// input for every command.
#pragma once

namespace qm::testing {

// Each entry is a command name and the text of its JSON argument object. The order is part of the
// data, because later calls name rows by the ids that earlier ones received: Visa and Amex pay
// from account 1, Checking, and the strategy attacks account 3, Visa, the third account made here.
// A call put in among others of its kind shifts the ids after it, so new ones belong after the
// last of that kind. Ids such as billId or sandboxId stand beside the body, not in it. Entries
// over two lines contain a line break, which JSON allows between tokens.
inline constexpr const char* kSeedCalls[][2] = {
    {"create_account", R"({"body":{"name":"Checking","type":"checking","current_balance":2500}})"},
    {"create_account", R"({"body":{"name":"Savings","type":"savings","current_balance":8000,"interest_rate":0.04}})"},
    {"create_account", R"({"body":{"name":"Visa","type":"credit_card","current_balance":1200,"interest_rate":0.24,
       "cc_payment_type":"fixed","cc_fixed_amount":80,"cc_payment_account_id":1}})"},
    {"create_account", R"({"body":{"name":"Amex","type":"credit_card","current_balance":600,"cc_payment_type":"full",
       "cc_payment_account_id":1}})"},
    {"create_account", R"({"body":{"name":"Line","type":"line_of_credit","current_balance":3000,"interest_rate":0.09}})"},
    {"create_account", R"({"body":{"name":"Brokerage","type":"investment","current_balance":15000}})"},
    {"create_account", R"({"body":{"name":"Cash","type":"other","current_balance":50}})"},
    {"create_bill", R"({"body":{"label":"Rent","default_amount":1400,"start_month":"2026-01-01","pay_from_account_id":1}})"},
    {"create_bill", R"({"body":{"label":"Groceries","default_amount":500,"start_month":"2026-01-01","is_envelope":1,
       "escalation_rate":0.03}})"},
    {"create_bill", R"({"body":{"label":"Insurance","default_amount":900,"start_month":"2026-02-01",
       "frequency":"annual","is_seasonal":1}})"},
    {"create_bill_schedule", R"({"body":{"bill_id":1,"effective_month":"2026-06-01","amount":1500,"label":"Raise"}})"},
    {"set_month_override", R"({"body":{"bill_id":2,"effective_month":"2026-04-01","amount":650}})"},
    {"upsert_bill_override", R"({"billId":3,"monthNumber":7,"body":{"amount":950}})"},
    {"create_spending", R"({"billId":2,"body":{"month":"2026-03-01","amount":42.5,"label":"Market"}})"},
    {"create_scenario", R"({"body":{"name":"Move","description":"New city"}})"},
    {"create_income_stream", R"({"body":{"scenario_id":1,"label":"Salary","amount":5200,"frequency":"biweekly",
       "start_month":"2026-01-01","deposit_account_id":1}})"},
    {"create_income_stream", R"({"body":{"scenario_id":1,"label":"Side","amount":300,"frequency":"weekly",
       "start_month":"2026-02-01"}})"},
    {"create_income_adjustment", R"({"body":{"income_stream_id":1,"effective_month":"2027-01-01","new_amount":5400}})"},
    {"create_scenario_switch", R"({"body":{"from_scenario_id":1,"to_scenario_id":2,"switch_month":"2028-01-01"}})"},
    {"create_one_time_income", R"({"body":{"label":"Bonus","amount":2000,"planned_month":"2026-12-01",
       "deposit_account_id":1,"is_milestone":1}})"},
    {"create_one_time_expense", R"({"body":{"label":"Car","amount":8000,"planned_month":"2027-05-01",
       "pay_from_account_id":2}})"},
    {"create_one_time_transfer", R"({"body":{"label":"Top up","amount":500,"planned_month":"2026-05-01",
       "from_account_id":1,"to_account_id":2}})"},
    {"create_chart", R"({"body":{"label":"Cash","chart_type":"bar","series":[{"series_type":"account","source_id":1},
       {"series_type":"total_income"}]}})"},
    {"add_chart_series", R"({"chartId":1,"body":{"series_type":"bill","source_id":1}})"},
    {"create_sandbox", R"({"body":{"label":"What if","color":"#6366F1"}})"},
    {"create_sandbox_stream", R"({"sandboxId":1,"body":{"label":"Freelance","amount":800,"start_month":"2026-04-01"}})"},
    {"create_sandbox_bill", R"({"sandboxId":1,"body":{"label":"Gym","amount":60,"start_month":"2026-04-01"}})"},
    {"create_sandbox_cutoff", R"({"sandboxId":1,"body":{"income_stream_id":2,"cutoff_month":"2026-09-01"}})"},
    {"create_sandbox_bill_stop", R"({"sandboxId":1,"body":{"bill_id":1,"stop_month":"2027-01-01"}})"},
    {"create_milestone", R"({"body":{"label":"House","planned_month":"2030-06-01","emoji":"🏠"}})"},
    {"create_milestone", R"({"body":{"label":"Trip","planned_month":"2027-03-01","sandbox_session_id":1}})"},
    {"mark_complete", R"({"eventType":"bill","eventId":1,"month":"2026-03-01"})"},
    {"mark_complete", R"({"eventType":"income","eventId":11,"month":"2026-03-01"})"},
    {"strategy_apply", R"({"body":{"attack_order":[3],"monthly_budget":200}})"},
};

}  // namespace qm::testing
