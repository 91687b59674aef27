/*
 * Reads account requests from their JSON bodies, checks them and passes them to the functions that
 * write to the database. The writing commands run inside on_read_write: any checks come first and
 * return an error before a write is called, then record_answer or null_answer turns the outcome
 * into the command's result. Create and update share read_account_fields. Create then fills the
 * gaps through new_account_of, while update hands the fields on as read, so that an absent field
 * stays distinct from a cleared one.
 */
#include "app/commands/account_commands.h"

#include <array>

#include "app/commands/body_fields.h"
#include "app/commands/body_presence.h"
#include "app/commands/command_steps.h"
#include "app/commands/value_checks.h"
#include "db-loader/listed_rows.h"
#include "db-writer/accounts/account_edits.h"

namespace qm::commands {
namespace {

// The ranges of an account body's numbers; a new account's rate is read as a percentage when 1 or more, an
// update stores the rate as given.
constexpr std::array<FieldRule, 9> account_value_rules(ValueRule rate) {
  return {{{"current_balance", ValueRule::kSignedMoney},
           {"credit_limit", ValueRule::kMoney},
           {"interest_rate", rate},
           {"cc_monthly_payment", ValueRule::kMoney},
           {"is_active", ValueRule::kFlag},
           {"cc_closing_day", ValueRule::kDay},
           {"cc_payment_day", ValueRule::kDay},
           {"cc_is_autopay", ValueRule::kFlag},
           {"cc_fixed_amount", ValueRule::kMoney, "fixed_amount"}}};
}
// The rate is only checked under these rules. read_account_fields passes it on undivided, so
// turning 19.99 into 0.1999 is left to insert_account.
constexpr auto kNewAccountRules = account_value_rules(ValueRule::kGivenRate);
constexpr auto kAccountUpdateRules = account_value_rules(ValueRule::kRate);

// All three may be negative, as in a posted balance of -500 with -40 pending.
constexpr std::array<FieldRule, 3> kBalanceRules{{{"posted_balance", ValueRule::kSignedMoney},
                                                  {"pending_amount", ValueRule::kSignedMoney},
                                                  {"current_balance", ValueRule::kSignedMoney}}};

// The 16 fields an account body can carry, each present only when of its kind. For update_account a null
// clears a nullable column (cc_fixed_amount apart), and so does any value that is not an integer for the
// payment account.
AccountUpdate read_account_fields(const Json& body) {
  AccountUpdate f;
  f.name = body_text(body, "name");
  f.type = body_text(body, "type");
  // Read as a plain number, not a clearable one: a null counts as absent, so an update keeps the
  // stored balance.
  f.current_balance = body_number(body, "current_balance");
  f.credit_limit = body_clearable_number(body, "credit_limit");
  f.interest_rate = body_clearable_number(body, "interest_rate");
  f.cc_monthly_payment = body_clearable_number(body, "cc_monthly_payment");
  f.is_active = body_int(body, "is_active");
  f.sort_order = body_int(body, "sort_order");
  f.notes = body_clearable_text(body, "notes");
  f.cc_closing_day = body_clearable_int(body, "cc_closing_day");
  f.cc_payment_day = body_clearable_int(body, "cc_payment_day");
  f.cc_payment_account_id = body_clearable_int(body, "cc_payment_account_id", OtherKind::kClears);
  f.cc_is_autopay = body_int(body, "cc_is_autopay");
  f.cc_payment_type = body_text(body, "cc_payment_type");
  // Also a plain number, so a null leaves the stored amount alone. Adding 0.0 turns -0.0 into 0.0
  // and leaves other numbers as they are.
  f.cc_fixed_amount = body_number(body, "cc_fixed_amount");
  // -0 is stored as 0.
  if (f.cc_fixed_amount) *f.cc_fixed_amount += 0.0;
  f.loc_payment_type = body_clearable_text(body, "loc_payment_type");
  return f;
}

// Fills the gaps of a body for a new row. A clearable field is reduced to its value, since on a
// new row an absent field and a null both mean an empty column. The name comes separately because
// the caller has already required it; f.name is not used.
NewAccount new_account_of(AccountUpdate f, std::string name) {
  NewAccount account;
  account.name = std::move(name);
  account.type = f.type.value_or("checking");
  account.current_balance = f.current_balance.value_or(0.0);
  account.credit_limit = f.credit_limit.value;
  account.interest_rate = f.interest_rate.value;
  account.cc_monthly_payment = f.cc_monthly_payment.value;
  account.is_active = f.is_active.value_or(1);
  account.sort_order = f.sort_order.value_or(0);
  account.notes = std::move(f.notes.value);
  account.cc_closing_day = f.cc_closing_day.value;
  account.cc_payment_day = f.cc_payment_day.value;
  account.cc_payment_account_id = f.cc_payment_account_id.value;
  account.cc_is_autopay = f.cc_is_autopay.value_or(0);
  account.cc_payment_type = f.cc_payment_type.value_or("full");
  account.cc_fixed_amount = f.cc_fixed_amount;
  account.loc_payment_type = std::move(f.loc_payment_type.value);
  return account;
}

// The balance a body asks for: the posted balance with what is pending, else the current balance. A body
// with neither is refused rather than read as a balance of 0.
std::expected<double, CommandError> requested_balance(const Json& body) {
  // A posted balance wins over a current one: posted -500 with pending -40 gives -540. A pending
  // amount that is absent or not a number counts as 0, and one without a posted balance is
  // ignored.
  if (auto posted = body_number(body, "posted_balance")) {
    return *posted + body_number(body, "pending_amount").value_or(0.0);
  }
  if (auto current = body_number(body, "current_balance")) return *current;
  return std::unexpected(command_error_from_str("current_balance required"));
}

}  // namespace

CommandResult create_account_command(const Context& context, const CallArgs& args) {
  const Json& body = args.json("body");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    // Checked before the other values, so a body without a name is refused with "name required"
    // whatever else is wrong with it. An empty name passes.
    auto name = require_text(body, "name");
    if (!name) return std::unexpected(std::move(name.error()));
    if (auto refused = refused_values("create_account", body, kNewAccountRules))
      return std::unexpected(*refused);
    const NewAccount account = new_account_of(read_account_fields(body), std::move(*name));
    return record_answer("create_account", insert_account(conn, context.clock, account));
  });
}

CommandResult update_account_command(const Context& context, const CallArgs& args) {
  const int64_t account_id = args.integer("accountId");
  const Json& body = args.json("body");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    // No name is required here: absent fields leave their columns alone, so even an empty body is
    // a valid update.
    if (auto refused = refused_values("update_account", body, kAccountUpdateRules))
      return std::unexpected(*refused);
    return record_answer("update_account",
                         update_account(conn, context.clock, account_id, read_account_fields(body)));
  });
}

CommandResult delete_account_command(const Context& context, const CallArgs& args) {
  const int64_t account_id = args.integer("accountId");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    // No row is left to answer with, so success is a JSON null; an unknown id comes back as an
    // error from delete_account.
    return null_answer("delete_account", delete_account(conn, account_id));
  });
}

CommandResult update_balance_command(const Context& context, const CallArgs& args) {
  const int64_t account_id = args.integer("accountId");
  const Json& body = args.json("body");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    if (auto refused = refused_values("update_balance", body, kBalanceRules))
      return std::unexpected(*refused);
    // Settled before update_balance looks for the account, so a body without a balance is refused
    // as such even when the id is unknown.
    auto balance = requested_balance(body);
    if (!balance) return std::unexpected(std::move(balance.error()));
    return record_answer("update_balance", update_balance(conn, context.clock, account_id, *balance));
  });
}

CommandResult list_accounts_command(const Context& context, const CallArgs& /*args*/) {
  // Which accounts are listed, and in what order, is decided in read_listed_accounts; nothing is
  // filtered here.
  return list_rows_command(context, "list_accounts", read_listed_accounts);
}

}  // namespace qm::commands
