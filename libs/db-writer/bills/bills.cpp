/*
 * Validates a new bill, inserts it and answers the row as the database stored it. Amount,
 * frequency and dates are checked before a transaction is opened, so bad input never reaches SQL.
 * The insert and the read-back through get_bill then run in one write transaction, and the field
 * table decides which columns the answer holds and how they are typed.
 */
#include "db-writer/bills/bills.h"

#include <array>

#include "core/date.h"
#include "db-writer/base/optional_month.h"
#include "db-writer/base/refusals.h"
#include "db-writer/base/write_transaction.h"

namespace qm {

namespace {

// The third member marks columns that may be NULL. Seven of the 26 fields are not set by
// kInsertBill, among them id, is_locked and created_at, so a new bill shows the table's own values
// for them.
constexpr std::array<RecordField, 26> kBillFields{{
    {"id", FieldType::kInteger},
    {"label", FieldType::kText},
    {"category", FieldType::kText, true},
    {"default_amount", FieldType::kNumber},
    {"frequency", FieldType::kText},
    {"start_month", FieldType::kText},
    {"end_month", FieldType::kText, true},
    {"is_seasonal", FieldType::kInteger},
    {"pay_from_account_id", FieldType::kInteger, true},
    {"pay_to_account_id", FieldType::kInteger, true},
    {"is_active", FieldType::kInteger},
    {"sort_order", FieldType::kInteger},
    {"loan_is_amortized", FieldType::kInteger},
    {"loan_original_principal", FieldType::kNumber, true},
    {"loan_annual_rate", FieldType::kNumber, true},
    {"loan_term_months", FieldType::kInteger, true},
    {"loan_origination_date", FieldType::kText, true},
    {"is_locked", FieldType::kInteger},
    {"is_auto_generated", FieldType::kInteger},
    {"auto_source_account_id", FieldType::kInteger, true},
    {"is_user_edited", FieldType::kInteger},
    {"escalation_rate", FieldType::kNumber, true},
    {"is_envelope", FieldType::kInteger},
    {"notes", FieldType::kText, true},
    {"created_at", FieldType::kText},
    {"updated_at", FieldType::kText},
}};

// Placeholders are numbered, so column order, ?1 to ?19 and the params array in insert_bill must
// change together. sandbox_session_id is not in the list and stays NULL, which makes the bill a
// live one.
constexpr std::string_view kInsertBill =
    "INSERT INTO bills (label, category, default_amount, frequency, start_month, end_month, is_seasonal, "
    "pay_from_account_id, pay_to_account_id, is_active, sort_order, loan_is_amortized, "
    "loan_original_principal, "
    "loan_annual_rate, loan_term_months, loan_origination_date, escalation_rate, is_envelope, notes) "
    "VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17,?18,?19)";

}  // namespace

// The match is exact: "Monthly" and "monthly " are both refused. The refusal prints the values in
// the order listed here.
WriteResult<void> check_bill_frequency(std::string_view frequency) {
  return check_one_of("bill frequency", frequency,
                      {"monthly", "bimonthly", "quarterly", "semiannual", "annual"});
}

WriteResult<RecordObject> insert_bill(db::Connection& conn, const NewBill& bill) {
  // -0.0 is not below zero and passes, as zero does.
  if (bill.default_amount < 0.0) return std::unexpected(WriteError::invalid("amount must be non-negative"));
  if (auto ok = check_bill_frequency(bill.frequency); !ok) return std::unexpected(ok.error());
  // Reduces the month to its first day, so " 2031-07-15 " is stored as "2031-07-01".
  auto start_month = normalize_month(bill.start_month);
  if (!start_month) return std::unexpected(start_month.error());
  // An absent end month passes as absent. The two months are not compared: an end of 2020-01 with
  // a start of 2026-01 is accepted.
  auto end_month = normalize_opt_month(bill.end_month);
  if (!end_month) return std::unexpected(end_month.error());
  // Only checked, not rewritten: the date is bound below just as the caller gave it, day included.
  if (auto ok = check_opt_date(bill.loan_origination_date); !ok) return std::unexpected(ok.error());

  return in_write_transaction(conn, [&](db::Connection& c) -> WriteResult<RecordObject> {
    const std::array<db::Value, 19> params{
        bill.label,
        nullable(bill.category),
        bill.default_amount,
        bill.frequency,
        *start_month,
        nullable(*end_month),
        bill.is_seasonal,
        nullable(bill.pay_from_account_id),
        nullable(bill.pay_to_account_id),
        bill.is_active,
        bill.sort_order,
        bill.loan_is_amortized,
        nullable(bill.loan_original_principal),
        nullable(bill.loan_annual_rate),
        nullable(bill.loan_term_months),
        nullable(bill.loan_origination_date),
        nullable(bill.escalation_rate),
        bill.is_envelope,
        nullable(bill.notes),
    };
    // An unknown account id is not checked beforehand; it surfaces here as a foreign key error.
    if (auto written = c.execute(kInsertBill, params); !written)
      return std::unexpected(sqlite_error(written.error()));
    // The id must be read on this connection before any other insert changes it.
    return get_bill(c, c.last_insert_rowid());
  });
}

WriteResult<RecordObject> get_bill(db::Connection& conn, int64_t bill_id) {
  const std::array<db::Value, 1> params{bill_id};
  auto record = query_record(conn, kBillFields, "FROM bills WHERE id = ?1", params);
  // A missing row and a row with an unexpected type, such as text in sort_order, give the same
  // refusal; the underlying error is dropped.
  if (!record) return std::unexpected(not_found("bill", bill_id));
  return std::move(*record);
}

}  // namespace qm
