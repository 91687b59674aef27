#include "db-loader/this_month_json.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>

#include "core/json.h"

namespace qm {
namespace {

std::set<std::string> keys_of(const Json& object) {
  std::set<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.insert(key);
  return keys;
}

ThisMonthBill plain_bill() {
  ThisMonthBill b;
  b.id = 7;
  b.label = "Rent";
  b.default_amount = 1200;
  b.display_amount = 1200;
  b.frequency = "monthly";
  b.start_month = make_date(2025, 1);
  return b;
}

const std::set<std::string> kBillKeys = {"category",          "completed",      "completion_id",
                                         "default_amount",    "display_amount", "end_month",
                                         "escalation_rate",   "frequency",      "id",
                                         "is_auto_generated", "is_envelope",    "is_locked",
                                         "is_seasonal",       "label",          "pay_from_account_id",
                                         "pay_to_account_id", "start_month"};

TEST(ThisMonthJson, EmptyViewHasSixKeys) {
  ThisMonthView view;
  view.month = make_date(2026, 5);
  Json doc = Json::parse(this_month_json(view));
  EXPECT_EQ(keys_of(doc), (std::set<std::string>{"bills", "income_streams", "month", "one_time_expenses",
                                                 "one_time_income", "one_time_transfers"}));
  for (const char* key :
       {"bills", "income_streams", "one_time_expenses", "one_time_income", "one_time_transfers"}) {
    EXPECT_TRUE(doc[key].is_array()) << key;
    EXPECT_TRUE(doc[key].empty()) << key;
  }
  EXPECT_EQ(this_month_json(view), R"({"bills":[],"income_streams":[],"month":"2026-05-01","one_time_expenses":[],)"
                            R"("one_time_income":[],"one_time_transfers":[]})");
}

TEST(ThisMonthJson, BillKeysAndTypes) {
  ThisMonthBill b = plain_bill();
  b.end_month = make_date(2027, 3);
  b.category = "Home";
  b.pay_to_account_id = 4;
  b.escalation_rate = 0.0312345;
  b.is_locked = true;
  b.is_seasonal = true;
  ThisMonthView view;
  view.month = make_date(2026, 5);
  view.bills = {b};
  Json bill = Json::parse(this_month_json(view))["bills"][0];
  EXPECT_EQ(keys_of(bill), kBillKeys);
  EXPECT_EQ(dump_json(bill),
            R"({"category":"Home","completed":false,"completion_id":null,"default_amount":1200.0,)"
            R"("display_amount":1200.0,"end_month":"2027-03-01","escalation_rate":0.0312345,)"
            R"("frequency":"monthly","id":7,"is_auto_generated":0,"is_envelope":0,"is_locked":1,)"
            R"("is_seasonal":1,"label":"Rent","pay_from_account_id":null,"pay_to_account_id":4,)"
            R"("start_month":"2025-01-01"})");
}

TEST(ThisMonthJson, EnvelopeBillCarriesItsLogEvenWhenEmpty) {
  ThisMonthBill empty = plain_bill();
  empty.is_envelope = true;
  empty.spending_log = SpendingLog{{}, 0.0, 400.0};
  ThisMonthBill spent = empty;
  spent.id = 8;
  spent.spending_log = SpendingLog{{{4, 120.5, "Groceries"}, {9, 30.004, std::nullopt}}, 150.5, 249.5};
  ThisMonthView view;
  view.month = make_date(2026, 5);
  view.bills = {empty, spent};
  Json doc = Json::parse(this_month_json(view));
  std::set<std::string> envelope_keys = kBillKeys;
  envelope_keys.insert({"remaining_amount", "spending_entries", "spent_amount"});
  for (const Json& bill : doc["bills"]) EXPECT_EQ(keys_of(bill), envelope_keys);
  EXPECT_EQ(dump_json(doc["bills"][0]["spent_amount"]), "0.0");
  EXPECT_TRUE(doc["bills"][0]["spending_entries"].empty());
  EXPECT_EQ(dump_json(doc["bills"][1]["spending_entries"]),
            R"([{"amount":120.5,"bill_id":8,"id":4,"label":"Groceries"},)"
            R"({"amount":30.0,"bill_id":8,"id":9,"label":null}])");
  EXPECT_EQ(doc["bills"][1]["spent_amount"], 150.5);
  EXPECT_EQ(doc["bills"][1]["remaining_amount"], 249.5);
}

TEST(ThisMonthJson, IncomeKeysOfStreamsAndPaychecks) {
  ThisMonthIncome monthly;
  monthly.id = 11;
  monthly.frequency = "monthly";
  monthly.start_month = make_date(2025, 1);
  monthly.amount = 900;
  monthly.completed = true;
  monthly.completion_id = 8;
  ThisMonthIncome paycheck = monthly;
  paycheck.id = 31;
  paycheck.label = "Salary — Paycheck 1";
  paycheck.frequency = "weekly";
  paycheck.completed = false;
  paycheck.completion_id = std::nullopt;
  paycheck.deposit_account_id = 1;
  paycheck.original_stream_id = 3;
  paycheck.monthly_amount = 4500;
  ThisMonthView view;
  view.month = make_date(2026, 5);
  view.income_streams = {monthly, paycheck};
  Json doc = Json::parse(this_month_json(view));
  EXPECT_EQ(dump_json(doc["income_streams"][0]),
            R"({"amount":900.0,"completed":true,"completion_id":8,"deposit_account_id":null,)"
            R"("frequency":"monthly","id":11,"label":"","start_month":"2025-01-01"})");
  EXPECT_EQ(dump_json(doc["income_streams"][1]),
            R"({"amount":900.0,"completed":false,"completion_id":null,"deposit_account_id":1,)"
            R"("frequency":"weekly","id":31,"label":"Salary — Paycheck 1","monthly_amount":4500.0,)"
            R"("original_stream_id":3,"start_month":"2025-01-01"})");
}

TEST(ThisMonthJson, OneTimeObjects) {
  ThisMonthView view;
  view.month = make_date(2026, 5);
  view.one_time_income = {{1, "Gift", 200, 3, true, 12}};
  view.one_time_expenses = {{5, std::nullopt, 300, std::nullopt, false, std::nullopt}};
  view.one_time_transfers = {{7, "To savings", 400, 1, 2, false, std::nullopt}};
  Json doc = Json::parse(this_month_json(view));
  EXPECT_EQ(dump_json(doc["one_time_income"]),
            R"([{"amount":200.0,"completed":true,"completion_id":12,"deposit_account_id":3,"id":1,)"
            R"("label":"Gift"}])");
  EXPECT_EQ(dump_json(doc["one_time_expenses"]),
            R"([{"amount":300.0,"completed":false,"completion_id":null,"id":5,"label":null,)"
            R"("pay_from_account_id":null}])");
  EXPECT_EQ(dump_json(doc["one_time_transfers"]),
            R"([{"amount":400.0,"completed":false,"completion_id":null,"from_account_id":1,"id":7,)"
            R"("label":"To savings","to_account_id":2}])");
}

TEST(ThisMonthJson, MoneyIsRoundedAtOutputAndRatesAreNot) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    double amount;
    const char* want;
  } cases[] = {
      {"half away from zero", 0.125, "0.13"},
      {"negative half away from zero", -0.125, "-0.13"},
      {"product just below the half", 1.005, "1.0"},
      {"below half a cent", 0.0025, "0.0"},
      {"negative zero keeps its sign", -0.001, "-0.0"},
      {"whole amount", 400, "400.0"},
      {"infinite", inf, "null"},
      {"not a number", std::numeric_limits<double>::quiet_NaN(), "null"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ThisMonthBill b = plain_bill();
    b.display_amount = c.amount;
    b.default_amount = c.amount;
    b.is_envelope = true;
    b.spending_log = SpendingLog{{{1, c.amount, std::nullopt}}, c.amount, c.amount};
    ThisMonthOneTime item{1, std::nullopt, c.amount, std::nullopt, false, std::nullopt};
    ThisMonthView view;
    view.bills = {b};
    view.one_time_expenses = {item};
    Json doc = Json::parse(this_month_json(view));
    const Json& bill = doc["bills"][0];
    for (const char* key : {"display_amount", "default_amount", "spent_amount", "remaining_amount"}) {
      EXPECT_EQ(dump_json(bill[key]), c.want) << key;
    }
    EXPECT_EQ(dump_json(bill["spending_entries"][0]["amount"]), c.want);
    EXPECT_EQ(dump_json(doc["one_time_expenses"][0]["amount"]), c.want);
  }
  ThisMonthBill b = plain_bill();
  ThisMonthView view;
  for (auto [rate, want] : {std::pair<std::optional<double>, const char*>{0.0312345, "0.0312345"},
                            {std::nullopt, "null"},
                            {inf, "null"}}) {
    b.escalation_rate = rate;
    view.bills = {b};
    EXPECT_EQ(dump_json(Json::parse(this_month_json(view))["bills"][0]["escalation_rate"]), want);
  }
}

}  // namespace
}  // namespace qm
