/*
 * Reads one account by id, as a whole record or as its type text alone. get_account hands the
 * field table to query_record, which builds the record from it, while get_account_type runs a
 * one-column SELECT of its own. Neither begins a transaction, so inside a caller's write
 * transaction both see what that transaction has written so far.
 */
#include "db-writer/accounts/accounts.h"

#include <array>

#include "db-writer/base/refusals.h"

namespace qm {

namespace {

// The trailing true marks a column that may be NULL. A new entry needs the array size raised with
// it, since more than 20 does not compile.
constexpr std::array<RecordField, 20> kAccountFields{{
    {"id", FieldType::kInteger},
    {"name", FieldType::kText},
    {"type", FieldType::kText},
    {"current_balance", FieldType::kNumber},
    {"credit_limit", FieldType::kNumber, true},
    {"interest_rate", FieldType::kNumber, true},
    {"cc_monthly_payment", FieldType::kNumber, true},
    {"is_active", FieldType::kInteger},
    {"sort_order", FieldType::kInteger},
    {"notes", FieldType::kText, true},
    {"cc_closing_day", FieldType::kInteger, true},
    {"cc_payment_day", FieldType::kInteger, true},
    {"cc_payment_account_id", FieldType::kInteger, true},
    {"cc_is_autopay", FieldType::kInteger},
    {"cc_payment_type", FieldType::kText},
    {"cc_fixed_amount", FieldType::kNumber, true},
    {"loc_payment_type", FieldType::kText, true},
    {"balance_updated_at", FieldType::kText},
    {"created_at", FieldType::kText},
    {"updated_at", FieldType::kText},
}};

}  // namespace

WriteResult<RecordObject> get_account(db::Connection& conn, int64_t account_id) {
  const std::array<db::Value, 1> params{account_id};
  auto record = query_record(conn, kAccountFields, "FROM accounts WHERE id = ?1", params);
  // The cause of the failure is dropped: a stored value of the wrong type reads as "not found"
  // just like an absent id.
  if (!record) return std::unexpected(not_found("account", account_id));
  return std::move(*record);
}

WriteResult<std::string> get_account_type(db::Connection& conn, int64_t account_id) {
  const std::array<db::Value, 1> params{account_id};
  // An absent row is already an error here, so the row can be dereferenced after the one check.
  auto row = query_one_row(conn, "SELECT type FROM accounts WHERE id = ?1", params);
  if (!row) return std::unexpected(sqlite_error(row.error()));
  return or_sqlite((*row)->text(0));
}

}  // namespace qm
