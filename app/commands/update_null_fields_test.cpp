// What the update commands the page's edit forms call do with a field sent as null and with one left out:
// null clears a nullable column, a column that cannot be empty keeps its value, and an absent field keeps
// every column. One table a command, run through one check.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "app/commands/write_command_test.h"

namespace qm::commands {
namespace {

// How a test makes a row and updates it.
struct UpdateCommand {
  const char* create;       // the create command
  std::string create_body;  // every optional field set
  const char* update;
  const char* id_key;  // the update's id argument
  const char* table;
};

// One field sent as null: whether it clears its column or keeps the stored value. The column has the field's
// name unless named.
struct NullField {
  const char* field;
  bool clears;
  const char* column = nullptr;
};

// The cases of each update command, one table each; a nullable column of an updated table that no case holds
// fails EveryNullableColumnHasACase.
constexpr NullField kBillNulls[] = {
    {"label", false},
    {"category", true},
    {"default_amount", false},
    {"frequency", false},
    {"start_month", false},
    {"end_month", true},
    {"is_seasonal", false},
    {"pay_from_account_id", true},
    {"pay_to_account_id", true},
    {"is_active", false},
    {"sort_order", false},
    {"loan_is_amortized", false},
    {"loan_original_principal", true},
    {"loan_annual_rate", true},
    {"loan_term_months", true},
    {"loan_origination_date", true},
    {"escalation_rate", true},
    {"is_envelope", false},
    {"notes", true},
};
constexpr NullField kCardNulls[] = {
    {"name", false},
    {"type", false},
    {"current_balance", false},
    {"credit_limit", true},
    {"interest_rate", true},
    {"cc_monthly_payment", true},
    {"is_active", false},
    {"sort_order", false},
    {"notes", true},
    {"cc_closing_day", true},
    {"cc_payment_day", true},
    {"cc_payment_account_id", true},
    {"cc_is_autopay", false},
    {"cc_payment_type", false},
    {"cc_fixed_amount", false},
};
constexpr NullField kLineNulls[] = {
    {"loc_payment_type", true},
};
constexpr NullField kIncomeStreamNulls[] = {
    {"label", false},       {"amount", false},   {"frequency", false},
    {"start_month", false}, {"end_month", true}, {"deposit_account_id", true},
    {"notes", true},
};
constexpr NullField kAdjustmentNulls[] = {
    {"effective_month", false},
    {"new_amount", false, "value"},
    {"label", true},
};
constexpr NullField kOneTimeIncomeNulls[] = {
    {"label", false},
    {"amount", false},
    {"planned_month", false},
    {"deposit_account_id", true},
    {"sandbox_session_id", true},
    {"notes", true},
    {"is_milestone", false},
};
constexpr NullField kOneTimeExpenseNulls[] = {
    {"label", false},
    {"amount", false},
    {"planned_month", false},
    {"pay_from_account_id", true},
    {"sandbox_session_id", true},
    {"notes", true},
    {"is_milestone", false},
};
constexpr NullField kOneTimeTransferNulls[] = {
    {"label", false},          {"amount", false},       {"planned_month", false},
    {"from_account_id", true}, {"to_account_id", true}, {"sandbox_session_id", true},
    {"notes", true},
};
// These commands read their nullable fields as texts or integers only: a null, like a field left out, keeps
// the column.
constexpr NullField kScenarioNulls[] = {{"description", false}};
constexpr NullField kSwitchNulls[] = {{"from_scenario_id", false}, {"notes", false}};
constexpr NullField kSandboxNulls[] = {{"notes", false}, {"color", false}};
constexpr NullField kChartNulls[] = {
    {"date_range_months", false}, {"sandbox_session_id", false}, {"notes", false}};
constexpr NullField kMilestoneNulls[] = {
    {"label", false}, {"planned_month", false}, {"planned_date", true}, {"sandbox_session_id", true},
    {"emoji", true},  {"notes", true},
};

class UpdateNullFieldsTest : public testing::WriteCommandTest {
 protected:
  // The record without the stamp the schema's update triggers renew.
  static Json unstamped(Json record) {
    if (record.is_object()) record.erase("updated_at");
    return record;
  }

  // For each field a fresh row; the update sending only that field as null either stores NULL in its column
  // and leaves every other column as it was, or leaves the whole row as it was. An empty body keeps all.
  void expect_null_reading(const UpdateCommand& command, std::span<const NullField> fields) {
    for (const NullField& f : fields) {
      SCOPED_TRACE(std::string(command.update) + " " + f.field);
      const Json made = ok(command.create, body_args(command.create_body));
      const int64_t id = made.value("id", int64_t{-1});
      ASSERT_TRUE(made.contains(f.field));
      ASSERT_FALSE(made[f.field].is_null()) << "the row must start with a value";
      const std::string null_body = std::string("{\"") + f.field + "\": null}";
      Json after = unstamped(ok(command.update, id_body_args(command.id_key, id, null_body)));
      Json want = unstamped(made);
      if (f.clears) want[f.field] = nullptr;
      EXPECT_EQ(after, want);
      const std::string is_null = "SELECT " + std::string(f.column ? f.column : f.field) + " IS NULL FROM " +
                                  command.table + " WHERE id = " + std::to_string(id);
      EXPECT_EQ(row(is_null), f.clears ? "1" : "0");
      EXPECT_EQ(unstamped(ok(command.update, id_body_args(command.id_key, id, "{}"))), after)
          << "an absent field keeps what is stored";
    }
  }

  // Two accounts for the rows to name: 1 and 2.
  void make_two_accounts() {
    ASSERT_EQ(make_account(R"({"name": "Checking"})"), 1);
    ASSERT_EQ(make_account(R"({"name": "Savings", "type": "savings"})"), 2);
  }
};

TEST_F(UpdateNullFieldsTest, Bill) {
  make_two_accounts();
  const UpdateCommand command{
      "create_bill",
      R"({"label": "Car loan", "category": "Transport", "default_amount": 310, "frequency": "monthly",
          "start_month": "2026-01", "end_month": "2029-12", "is_seasonal": 0, "pay_from_account_id": 1,
          "pay_to_account_id": 2, "is_active": 1, "sort_order": 4, "loan_is_amortized": 1,
          "loan_original_principal": 15000, "loan_annual_rate": 0.059, "loan_term_months": 48,
          "loan_origination_date": "2025-12-01", "escalation_rate": 0.03, "is_envelope": 0, "notes": "n"})",
      "update_bill", "billId", "bills"};
  expect_null_reading(command, kBillNulls);
}

// A card's fixed amount is written by its payment bill's set-up alone; the account form sends null for it.
TEST_F(UpdateNullFieldsTest, Account) {
  make_two_accounts();
  const UpdateCommand card{
      "create_account",
      R"({"name": "Visa", "type": "credit_card", "current_balance": 500, "credit_limit": 5000,
          "interest_rate": 0.2, "cc_monthly_payment": 40, "is_active": 1, "sort_order": 3, "notes": "n",
          "cc_closing_day": 12, "cc_payment_day": 5, "cc_payment_account_id": 1, "cc_is_autopay": 1,
          "cc_payment_type": "fixed", "cc_fixed_amount": 75})",
      "update_account", "accountId", "accounts"};
  expect_null_reading(card, kCardNulls);
  const UpdateCommand line{"create_account",
                           R"({"name": "HELOC", "type": "line_of_credit", "current_balance": 2500,
                               "loc_payment_type": "interest_only"})",
                           "update_account", "accountId", "accounts"};
  expect_null_reading(line, kLineNulls);
}

TEST_F(UpdateNullFieldsTest, IncomeStream) {
  make_two_accounts();
  const UpdateCommand command{
      "create_income_stream",
      R"({"scenario_id": 1, "label": "Pay", "amount": 2100, "frequency": "biweekly", "start_month": "2026-01",
          "end_month": "2030-12", "deposit_account_id": 1, "notes": "n"})",
      "update_income_stream", "streamId", "income_streams"};
  expect_null_reading(command, kIncomeStreamNulls);
}

TEST_F(UpdateNullFieldsTest, IncomeAdjustment) {
  ok("create_income_stream",
     body_args(R"({"scenario_id": 1, "label": "Pay", "amount": 2100, "start_month": "2026-01"})"));
  const UpdateCommand command{
      "create_income_adjustment",
      R"({"income_stream_id": 1, "effective_month": "2026-06", "new_amount": 2300, "label": "Raise"})",
      "update_income_adjustment", "adjId", "amount_changes"};
  expect_null_reading(command, kAdjustmentNulls);
}

// A one-time item whose sandbox is cleared moves to the live plan.
TEST_F(UpdateNullFieldsTest, OneTimeItems) {
  make_two_accounts();
  ok("create_sandbox", body_args(R"({"label": "Move"})"));
  const UpdateCommand income{
      "create_one_time_income",
      R"({"label": "Bonus", "amount": 1000, "planned_month": "2026-07", "deposit_account_id": 2, "notes": "n",
          "is_milestone": 1, "sandbox_session_id": 1})",
      "update_one_time_income", "itemId", "one_time_income"};
  expect_null_reading(income, kOneTimeIncomeNulls);
  const UpdateCommand expense{
      "create_one_time_expense",
      R"({"label": "Roof", "amount": 8000, "planned_month": "2026-09", "pay_from_account_id": 1, "notes": "n",
          "is_milestone": 1, "sandbox_session_id": 1})",
      "update_one_time_expense", "itemId", "one_time_expenses"};
  expect_null_reading(expense, kOneTimeExpenseNulls);
  const UpdateCommand transfer{
      "create_one_time_transfer",
      R"({"label": "Top up", "amount": 500, "planned_month": "2026-05", "from_account_id": 1,
          "to_account_id": 2, "notes": "n", "sandbox_session_id": 1})",
      "update_one_time_transfer", "itemId", "one_time_transfers"};
  expect_null_reading(transfer, kOneTimeTransferNulls);
}

// A milestone whose sandbox is cleared shows on the live plan again.
TEST_F(UpdateNullFieldsTest, Milestone) {
  ok("create_sandbox", body_args(R"({"label": "Move"})"));
  const UpdateCommand command{
      "create_milestone",
      R"({"label": "House", "planned_month": "2027-05", "planned_date": "2027-05-15", "sandbox_session_id": 1,
          "emoji": "🏠", "notes": "n"})",
      "update_milestone", "milestoneId", "milestones"};
  expect_null_reading(command, kMilestoneNulls);
}

// A sandbox's own stream or bill is saved whole: an optional field sent as null, like one left out, is
// cleared, and the required ones must be there.
TEST_F(UpdateNullFieldsTest, SandboxItemsAreSavedWhole) {
  make_two_accounts();
  ok("create_sandbox", body_args(R"({"label": "Side job"})"));
  const std::string stream =
      R"({"label": "Gig", "amount": 400, "start_month": "2026-04", "end_month": "2026-12",
                                 "deposit_account_id": 1, "escalation_rate": 0.02})";
  const std::string bill =
      R"({"label": "Tools", "amount": 60, "start_month": "2026-04", "end_month": "2026-12",
                               "pay_from_account_id": 1, "category": "Work"})";
  struct Case {
    const char* create;
    const char* update;
    const char* id_key;
    const std::string& body;
    const char* field;
  } cases[] = {
      {"create_sandbox_stream", "update_sandbox_stream", "streamId", stream, "end_month"},
      {"create_sandbox_stream", "update_sandbox_stream", "streamId", stream, "deposit_account_id"},
      {"create_sandbox_stream", "update_sandbox_stream", "streamId", stream, "escalation_rate"},
      {"create_sandbox_bill", "update_sandbox_bill", "billId", bill, "end_month"},
      {"create_sandbox_bill", "update_sandbox_bill", "billId", bill, "pay_from_account_id"},
      {"create_sandbox_bill", "update_sandbox_bill", "billId", bill, "category"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.update) + " " + c.field);
    Json body = Json::parse(c.body);
    const Json made = ok(c.create, R"({"sandboxId": 1, "body": )" + body.dump() + "}");
    ASSERT_FALSE(made[c.field].is_null());
    body[c.field] = nullptr;
    const std::string args = "{\"sandboxId\": 1, \"" + std::string(c.id_key) +
                             "\": " + std::to_string(made.value("id", int64_t{-1})) +
                             ", \"body\": " + body.dump() + "}";
    Json want = unstamped(made);
    want[c.field] = nullptr;
    EXPECT_EQ(unstamped(ok(c.update, args)), want);
  }
}

// The page's case: a 3 % escalation emptied in the bill form no longer raises the bill.
TEST_F(UpdateNullFieldsTest, AClearedEscalationNoLongerRaisesTheBill) {
  make_two_accounts();
  const int64_t id = make_bill(R"({"label": "Insurance", "default_amount": 2400, "frequency": "annual",
                                   "start_month": "2026-03", "pay_from_account_id": 1, "escalation_rate": 0.03})");
  const std::string req = R"({"req": {"start_month": "2028-03", "end_month": "2028-04"}})";
  const std::string key = std::to_string(id);
  EXPECT_EQ(ok("project", req)["months"]["2028-03-01"]["bills_applied"][key], 2546.16);
  ok("update_bill", id_body_args("billId", id, R"({"escalation_rate": null})"));
  EXPECT_EQ(row("SELECT escalation_rate IS NULL FROM bills WHERE id = " + key), "1");
  EXPECT_EQ(ok("project", req)["months"]["2028-03-01"]["bills_applied"][key], 2400.0);
}

TEST_F(UpdateNullFieldsTest, ScenarioSwitchSandboxAndChart) {
  ok("create_sandbox", body_args(R"({"label": "Move"})"));
  expect_null_reading({"create_scenario", R"({"name": "Move", "description": "d"})", "update_scenario",
                       "scenarioId", "scenarios"},
                      kScenarioNulls);
  ok("create_scenario", body_args(R"({"name": "Other"})"));
  expect_null_reading(
      {"create_scenario_switch",
       R"({"from_scenario_id": 1, "to_scenario_id": 2, "switch_month": "2028-01", "notes": "n"})",
       "update_scenario_switch", "switchId", "scenario_switches"},
      kSwitchNulls);
  expect_null_reading({"create_sandbox", R"({"label": "Trip", "notes": "n", "color": "#6366F1"})",
                       "update_sandbox", "sandboxId", "sandbox_sessions"},
                      kSandboxNulls);
  expect_null_reading(
      {"create_chart", R"({"label": "Cash", "date_range_months": 24, "sandbox_session_id": 1, "notes": "n"})",
       "update_chart", "chartId", "chart_configurations"},
      kChartNulls);
}

// A nullable column of a table that an update command writes is either held by a case above or named here
// with why no update command writes it; a new column fails this test until it is one or the other.
TEST_F(UpdateNullFieldsTest, EveryNullableColumnHasACase) {
  struct Unheld {
    const char* column;
    const char* why;
  };
  struct Table {
    const char* name;
    std::vector<std::span<const NullField>> cases;
    std::vector<Unheld> unheld;
  };
  const char* const kSandboxOwned =
      "set when the row is made in a sandbox or applied from one, never by an update";
  const char* const kPaymentBillOwned =
      "the payment bill's set-up and the account commands write it, not update_bill";
  const Table tables[] = {
      {"bills",
       {kBillNulls},
       {{"auto_source_account_id", kPaymentBillOwned},
        {"parent_account_id", kPaymentBillOwned},
        {"raise_month", "set by the upgrade of an older file alone"},
        {"sandbox_session_id", kSandboxOwned},
        {"applied_from_sandbox_id", kSandboxOwned}}},
      {"accounts", {kCardNulls, kLineNulls}, {}},
      {"income_streams",
       {kIncomeStreamNulls},
       {{"escalation_rate", "only a sandbox's own stream takes one, and it is saved whole"},
        {"raise_month", "set by the upgrade of an older file alone"},
        {"sandbox_session_id", kSandboxOwned},
        {"applied_from_sandbox_id", kSandboxOwned}}},
      {"amount_changes", {kAdjustmentNulls}, {{"sandbox_session_id", kSandboxOwned}}},
      {"one_time_income", {kOneTimeIncomeNulls}, {}},
      {"one_time_expenses", {kOneTimeExpenseNulls}, {}},
      {"one_time_transfers", {kOneTimeTransferNulls}, {}},
      {"milestones", {kMilestoneNulls}, {}},
      {"scenarios", {kScenarioNulls}, {}},
      {"scenario_switches", {kSwitchNulls}, {{"sandbox_session_id", kSandboxOwned}}},
      {"sandbox_sessions", {kSandboxNulls}, {}},
      {"chart_configurations", {kChartNulls}, {}},
      {"user_settings",
       {},
       {{"birth_year", "the one settings row has no id; settings_commands_test holds its null readings"},
        {"default_account_id",
         "the one settings row has no id; settings_commands_test holds its null readings"}}},
  };
  for (const Table& table : tables) {
    SCOPED_TRACE(table.name);
    const std::vector<std::string> nullable =
        rows(std::string("SELECT name FROM pragma_table_info('") + table.name +
             "') WHERE \"notnull\" = 0 AND pk = 0 ORDER BY cid");
    ASSERT_FALSE(nullable.empty());
    for (const std::string& column : nullable) {
      bool held = false;
      for (std::span<const NullField> cases : table.cases) {
        for (const NullField& f : cases) held = held || column == (f.column ? f.column : f.field);
      }
      for (const Unheld& u : table.unheld) held = held || column == u.column;
      EXPECT_TRUE(held) << column << " has no null-field case and is not named as one no update writes";
    }
  }
}

}  // namespace
}  // namespace qm::commands
