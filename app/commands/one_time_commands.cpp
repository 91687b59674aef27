/*
 * Creates, updates, deletes and lists planned one-off income, expenses and transfers through one
 * set of functions. What differs between the kinds sits in a constant per kind, which holds the
 * writer's description of the kind and the command names used in answers. Each public command only
 * picks its constant and passes the call on. A body is read into an update record first, and
 * create then turns that into a complete item.
 */
#include "app/commands/one_time_commands.h"

#include <vector>

#include "app/commands/body_fields.h"
#include "app/commands/body_presence.h"
#include "app/commands/command_steps.h"
#include "app/commands/value_checks.h"
#include "db-writer/one_time/one_time_items.h"

namespace qm::commands {
namespace {

// A kind's writers and the names its four commands answer under.
struct OneTimeCommands {
  // Being a reference in a constexpr object, this has to refer to a kind with static storage,
  // which also keeps it valid for the whole run.
  const OneTimeKind& kind;
  std::string_view create;
  std::string_view update;
  std::string_view remove;
  std::string_view list;
};

constexpr OneTimeCommands kIncome{kOneTimeIncome, "create_one_time_income", "update_one_time_income",
                                  "delete_one_time_income", "list_one_time_income"};
constexpr OneTimeCommands kExpense{kOneTimeExpenses, "create_one_time_expense", "update_one_time_expense",
                                   "delete_one_time_expense", "list_one_time_expenses"};
constexpr OneTimeCommands kTransfer{kOneTimeTransfers, "create_one_time_transfer", "update_one_time_transfer",
                                    "delete_one_time_transfer", "list_one_time_transfers"};

// These rules are applied to the body of every kind, so is_milestone is checked even for a kind
// whose reader then skips it.
constexpr FieldRule kOneTimeRules[] = {{"amount", ValueRule::kSignedMoney},
                                       {"is_milestone", ValueRule::kFlag}};

// The fields both create and update read, each present only when of its kind; for an update a null clears
// an account or the notes, or moves the item out of its sandbox to the live plan.
OneTimeItemUpdate read_item_fields(const OneTimeKind& kind, const Json& body) {
  OneTimeItemUpdate f;
  f.label = body_text(body, "label");
  f.amount = body_number(body, "amount");
  f.planned_month = body_text(body, "planned_month");
  const auto accounts = kind.account_columns();
  // The column name doubles as the body's key, and slot i belongs to the kind's i-th account
  // column. The writer is handed the same kind, so the order of its columns gives the slots their
  // meaning.
  for (size_t i = 0; i < accounts.size(); ++i) f.accounts[i] = body_clearable_int(body, accounts[i]);
  f.sandbox_session_id = body_clearable_int(body, "sandbox_session_id");
  f.notes = body_clearable_text(body, "notes");
  // For a kind without milestones the field stays unset whatever the body says, and a new item
  // then gets 0.
  if (kind.has_milestone) f.is_milestone = body_int(body, "is_milestone");
  return f;
}

// The three required fields are answered in this order; a body that is not an object lacks the label.
std::expected<NewOneTimeItem, CommandError> new_item_of(const OneTimeKind& kind, const Json& body) {
  OneTimeItemUpdate f = read_item_fields(kind, body);
  if (!f.label) return std::unexpected(command_error_from_str("label required"));
  if (!f.amount) return std::unexpected(command_error_from_str("amount required"));
  if (!f.planned_month) return std::unexpected(command_error_from_str("planned_month required"));
  NewOneTimeItem item;
  item.label = std::move(*f.label);
  item.amount = *f.amount;
  item.planned_month = std::move(*f.planned_month);
  // Only the value is copied, so a null account and an absent one are the same for a new item.
  // Slots that the kind has no column for were not filled by the reader.
  for (size_t i = 0; i < f.accounts.size(); ++i) item.accounts[i] = f.accounts[i].value;
  item.sandbox_session_id = f.sandbox_session_id.value;
  item.notes = std::move(f.notes.value);
  item.is_milestone = f.is_milestone.value_or(0);
  return item;
}

// Required fields are checked before the value rules: a body with a refused amount and no label is
// answered with "label required". The writer runs only after both checks pass, and all of this
// happens once the connection is open.
CommandResult create_item(const OneTimeCommands& kind, const Context& context, const CallArgs& args) {
  const Json& body = args.json("body");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    auto item = new_item_of(kind.kind, body);
    if (!item) return std::unexpected(std::move(item.error()));
    // The rules look at the raw body rather than the item, since the item no longer shows which
    // fields were given or of what kind they were.
    if (auto refused = refused_values(kind.create, body, kOneTimeRules)) return std::unexpected(*refused);
    return record_answer(kind.create, insert_one_time_item(conn, kind.kind, *item));
  });
}

// A sandbox_session_id moves the item into that sandbox; null moves it to the live plan.
CommandResult update_item(const OneTimeCommands& kind, const Context& context, const CallArgs& args) {
  const int64_t item_id = args.integer("itemId");
  const Json& body = args.json("body");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    // Update has no required fields, so this is the only check made before the writer, and a
    // refused value leaves the row untouched.
    if (auto refused = refused_values(kind.update, body, kOneTimeRules)) return std::unexpected(*refused);
    // The fields stay in their update form here, because the writer has to tell a null, which
    // clears, from an absent field, which keeps the stored value.
    return record_answer(kind.update,
                         update_one_time_item(conn, kind.kind, item_id, read_item_fields(kind.kind, body)));
  });
}

CommandResult delete_item(const OneTimeCommands& kind, const Context& context, const CallArgs& args) {
  const int64_t item_id = args.integer("itemId");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    // The kind goes along with the id, as the id alone does not say whether an income, an expense
    // or a transfer is meant.
    return null_answer(kind.remove, delete_one_time_item(conn, kind.kind, item_id));
  });
}

CommandResult list_items(const OneTimeCommands& kind, const Context& context, const CallArgs& args) {
  // The sandbox may be left out; the empty optional is passed on as it is, so the choice of rows
  // is left to the reader.
  const std::optional<int64_t> sandbox_id = args.optional_integer("sandboxId");
  return list_rows_command(context, kind.list, [&](db::Connection& conn) {
    return read_listed_one_time_items(conn, kind.kind, sandbox_id);
  });
}

}  // namespace

// The public commands share one signature without a kind, so the kind is fixed here by the
// constant. Pairing a command with the wrong constant would still compile, but would write to
// another kind and answer under its name.
CommandResult create_one_time_income_command(const Context& context, const CallArgs& args) {
  return create_item(kIncome, context, args);
}
CommandResult update_one_time_income_command(const Context& context, const CallArgs& args) {
  return update_item(kIncome, context, args);
}
CommandResult delete_one_time_income_command(const Context& context, const CallArgs& args) {
  return delete_item(kIncome, context, args);
}
CommandResult list_one_time_income_command(const Context& context, const CallArgs& args) {
  return list_items(kIncome, context, args);
}
CommandResult create_one_time_expense_command(const Context& context, const CallArgs& args) {
  return create_item(kExpense, context, args);
}
CommandResult update_one_time_expense_command(const Context& context, const CallArgs& args) {
  return update_item(kExpense, context, args);
}
CommandResult delete_one_time_expense_command(const Context& context, const CallArgs& args) {
  return delete_item(kExpense, context, args);
}
CommandResult list_one_time_expenses_command(const Context& context, const CallArgs& args) {
  return list_items(kExpense, context, args);
}
// Transfers need no code of their own: their account columns come from kOneTimeTransfers.
CommandResult create_one_time_transfer_command(const Context& context, const CallArgs& args) {
  return create_item(kTransfer, context, args);
}
CommandResult update_one_time_transfer_command(const Context& context, const CallArgs& args) {
  return update_item(kTransfer, context, args);
}
CommandResult delete_one_time_transfer_command(const Context& context, const CallArgs& args) {
  return delete_item(kTransfer, context, args);
}
CommandResult list_one_time_transfers_command(const Context& context, const CallArgs& args) {
  return list_items(kTransfer, context, args);
}

}  // namespace qm::commands
