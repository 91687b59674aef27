/*
 * Creates, updates, deletes and lists bills as commands that work on a database connection.
 * Arguments are taken first, and the work then runs in a callback that on_read_write or
 * on_read_only gives a connection. Create and update share one field reader and one table of value
 * rules; create goes on to build a complete new bill with defaults, while update passes on the
 * optional fields as read, so that absent ones can be told from cleared ones. Listing joins the
 * bill rows in memory with facts about the accounts they pay, to work out the amount to display.
 */
#include "app/commands/bill_commands.h"

#include <array>
#include <cmath>
#include <map>

#include "app/commands/body_fields.h"
#include "app/commands/body_presence.h"
#include "app/commands/command_steps.h"
#include "app/commands/value_checks.h"
#include "db-loader/listed_rows.h"
#include "db-loader/payment_account_facts.h"
#include "db-writer/bills/bill_edits.h"
#include "db-writer/bills/bills.h"
#include "engine/account_rules.h"

namespace qm::commands {
namespace {

// The ranges of a bill body's numbers. The amount keeps its name of the refusal of a negative.
constexpr std::array<FieldRule, 9> kBillValueRules{{{"default_amount", ValueRule::kMoney, "amount"},
                                                    {"is_seasonal", ValueRule::kFlag},
                                                    {"is_active", ValueRule::kFlag},
                                                    {"loan_is_amortized", ValueRule::kFlag},
                                                    {"loan_original_principal", ValueRule::kMoney},
                                                    {"loan_annual_rate", ValueRule::kRate},
                                                    {"loan_term_months", ValueRule::kTerm},
                                                    {"escalation_rate", ValueRule::kRate},
                                                    {"is_envelope", ValueRule::kFlag}}};

// The 19 fields a bill body can carry, each present only when of its kind. For update_bill a null clears
// a nullable column, and end_month is cleared by any value that is not a text.
BillUpdate read_bill_fields(const Json& body) {
  // Fields read with a clearable reader have three states: absent, cleared and set. The plain ones
  // are either absent or set, so a null in label or is_active does not clear anything.
  BillUpdate f;
  f.label = body_text(body, "label");
  f.category = body_clearable_text(body, "category");
  f.default_amount = body_number(body, "default_amount");
  f.frequency = body_text(body, "frequency");
  f.start_month = body_text(body, "start_month");
  // With kClears, an end_month of 5 clears the column, while a category of 5 is treated as if it
  // had not been sent.
  f.end_month = body_clearable_text(body, "end_month", OtherKind::kClears);
  f.is_seasonal = body_int(body, "is_seasonal");
  f.pay_from_account_id = body_clearable_int(body, "pay_from_account_id");
  f.pay_to_account_id = body_clearable_int(body, "pay_to_account_id");
  f.is_active = body_int(body, "is_active");
  f.sort_order = body_int(body, "sort_order");
  f.loan_is_amortized = body_int(body, "loan_is_amortized");
  f.loan_original_principal = body_clearable_number(body, "loan_original_principal");
  f.loan_annual_rate = body_clearable_number(body, "loan_annual_rate");
  f.loan_term_months = body_clearable_int(body, "loan_term_months");
  f.loan_origination_date = body_clearable_text(body, "loan_origination_date");
  f.escalation_rate = body_clearable_number(body, "escalation_rate");
  f.is_envelope = body_int(body, "is_envelope");
  f.notes = body_clearable_text(body, "notes");
  return f;
}

// The three required fields are answered in table order; the others take their defaults.
std::expected<NewBill, CommandError> new_bill_of(BillUpdate f) {
  // A field of the wrong kind was read as absent, so a default_amount sent as the text "12" also
  // ends in "default_amount required".
  if (!f.label) return std::unexpected(command_error_from_str("label required"));
  if (!f.default_amount) return std::unexpected(command_error_from_str("default_amount required"));
  if (!f.start_month) return std::unexpected(command_error_from_str("start_month required"));
  NewBill bill;
  bill.label = std::move(*f.label);
  // Only the value of a clearable field is taken, here and below: a new bill has no earlier value
  // to clear, so whether the field was sent as null or left out is not passed on.
  bill.category = std::move(f.category.value);
  bill.default_amount = *f.default_amount;
  bill.frequency = f.frequency.value_or("monthly");
  bill.start_month = std::move(*f.start_month);
  bill.end_month = std::move(f.end_month.value);
  bill.is_seasonal = f.is_seasonal.value_or(0);
  bill.pay_from_account_id = f.pay_from_account_id.value;
  bill.pay_to_account_id = f.pay_to_account_id.value;
  // The one flag that defaults to 1: a bill is active unless the body says otherwise.
  bill.is_active = f.is_active.value_or(1);
  bill.sort_order = f.sort_order.value_or(0);
  bill.loan_is_amortized = f.loan_is_amortized.value_or(0);
  bill.loan_original_principal = f.loan_original_principal.value;
  bill.loan_annual_rate = f.loan_annual_rate.value;
  bill.loan_term_months = f.loan_term_months.value;
  bill.loan_origination_date = std::move(f.loan_origination_date.value);
  bill.escalation_rate = f.escalation_rate.value;
  bill.is_envelope = f.is_envelope.value_or(0);
  bill.notes = std::move(f.notes.value);
  return bill;
}

// JSON has no number for NaN or infinity, so those become null.
Json finite_or_null(double value) {
  return std::isfinite(value) ? Json(value) : Json(nullptr);
}

// Adds display_amount, and on a bill paying an account with facts also computed_payment: the payment the
// projection's rule gives at the account's balance, in cents.
void add_payment_keys(RecordObject& row, const std::map<int64_t, PaymentAccountFacts>& facts) {
  // A bill that pays no account, or one whose account has no entry in the facts, gets the end
  // iterator and falls through to its own default_amount.
  const auto pay_to = json_int64(row["pay_to_account_id"]);
  const auto fact = pay_to ? facts.find(*pay_to) : facts.end();
  if (fact != facts.end()) {
    // The projection carries a debt as a negative balance.
    const double payment = payment_bill_amount(0.0, fact->second.terms, -fact->second.owed);
    // Both keys get the same payment, so the bill's default_amount plays no part in what is
    // displayed. With 250.0 owed, the rule is given a balance of -250.0.
    row["computed_payment"] = finite_or_null(payment);
    row["display_amount"] = finite_or_null(payment);
    return;
  }
  const Json& amount = row["default_amount"];
  // The amount refers into the row, and the right side of the assignment is evaluated before
  // display_amount is added, so it is read before the row can change. A default_amount of 45.5 is
  // displayed as 45.5; one that is null or text is displayed as 0.0.
  row["display_amount"] = amount.is_number() ? finite_or_null(amount.get<double>()) : Json(0.0);
}

}  // namespace

CommandResult create_bill_command(const Context& context, const CallArgs& args) {
  const Json& body = args.json("body");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    // Required fields are checked before ranges, so a body of just {"default_amount": -1} is
    // answered with "label required" and not with the refusal of the negative amount.
    auto bill = new_bill_of(read_bill_fields(body));
    if (!bill) return std::unexpected(std::move(bill.error()));
    if (auto refused = refused_values("create_bill", body, kBillValueRules)) return std::unexpected(*refused);
    return record_answer("create_bill", insert_bill(conn, *bill));
  });
}

CommandResult update_bill_command(const Context& context, const CallArgs& args) {
  const int64_t bill_id = args.integer("billId");
  const Json& body = args.json("body");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    // The rules look at the raw body and run before the write, so a refused value leaves the bill
    // as it was. No field is required here, unlike in create.
    if (auto refused = refused_values("update_bill", body, kBillValueRules)) return std::unexpected(*refused);
    return record_answer("update_bill", update_bill(conn, bill_id, read_bill_fields(body)));
  });
}

CommandResult delete_bill_command(const Context& context, const CallArgs& args) {
  const int64_t bill_id = args.integer("billId");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    // A deleted bill leaves no record to return, so success is answered with null.
    return null_answer("delete_bill", delete_bill(conn, bill_id));
  });
}

CommandResult list_bills_command(const Context& context, const CallArgs& /*args*/) {
  return on_read_only(context, [&](db::Connection& conn) -> CommandResult {
    // The facts are read once for the whole list, which makes the work per bill a map lookup and
    // not another query.
    auto facts = read_payment_account_facts(conn);
    if (!facts) return std::unexpected(work_error("list_bills", facts.error()));
    auto rows = read_listed_bills(conn);
    if (!rows) return std::unexpected(work_error("list_bills", rows.error()));
    // Starts as an array so that a list without bills is answered as [] and not as null.
    Json answer = Json::array();
    for (RecordObject& row : *rows) {
      // The keys must be added before the row is moved into the answer, because nothing can be
      // relied on in the row after that.
      add_payment_keys(row, *facts);
      answer.push_back(std::move(row));
    }
    return answer;
  });
}

}  // namespace qm::commands
