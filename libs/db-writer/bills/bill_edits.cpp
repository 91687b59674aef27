/*
 * Applies a partial update to a bill row, deletes it or flips its lock. The update first validates
 * what needs no database, then looks the bill up, checks a given payee against the bill's parent
 * account, writes the columns in one UPDATE and answers the record that get_bill reads back.
 * Update and delete share one lookup by id, while the lock flip reads the flag itself and takes an
 * absent row for a missing bill. The first failure ends the work and is returned as the error of
 * the WriteResult.
 */
#include "db-writer/bills/bill_edits.h"

#include <array>

#include "core/format.h"

#include "db-writer/base/optional_month.h"
#include "db-writer/base/refusals.h"
#include "db-writer/base/write_transaction.h"
#include "db-writer/bills/bills.h"

namespace qm {

namespace {

// Matches on the id alone, with no sandbox condition, so live and sandbox bills are both found.
constexpr std::string_view kSelectBillId = "SELECT id FROM bills WHERE id = ?1";

// A card's or credit line's own bill (its parent account set) pays that account and no other: pointed
// elsewhere, the debt would go unpaid while its payer paid into nothing, and the next change of the
// account's fixed amount would make it a second payment bill.
WriteResult<void> check_pays_its_parent(db::Connection& conn, int64_t bill_id,
                                        const std::optional<int64_t>& pay_to) {
  // The bill must exist by now, since the row is used with no test for a missing one; update_bill
  // looks it up first in the same transaction.
  const std::array<db::Value, 1> params{bill_id};
  auto row = query_one_row(conn, "SELECT parent_account_id FROM bills WHERE id = ?1", params);
  if (!row) return std::unexpected(sqlite_error(row.error()));
  auto parent = (*row)->optional_int(0);
  if (!parent) return std::unexpected(sqlite_error(parent.error()));
  // A bill without a parent account may pay into any account. With a parent of 7, a payee of 7
  // passes, 9 is refused, and so is clearing the payee, because an empty optional never equals a
  // value.
  if (!*parent || pay_to == **parent) return {};
  return std::unexpected(WriteError::invalid(
      format("a payment bill pays its own account: pay_to_account_id stays {}", **parent)));
}

// COALESCE keeps the stored value for a NULL parameter; each nullable column follows its flag instead
// (?21 to ?30), so that an update can clear it.
constexpr std::string_view kUpdateBill =
    "UPDATE bills SET label = COALESCE(?1, label), category = CASE WHEN ?22 THEN ?2 ELSE category END, "
    "default_amount = COALESCE(?3, default_amount), frequency = COALESCE(?4, frequency), "
    "start_month = COALESCE(?5, start_month), end_month = CASE WHEN ?21 THEN ?6 ELSE end_month END, "
    "is_seasonal = COALESCE(?7, is_seasonal), "
    "pay_from_account_id = CASE WHEN ?23 THEN ?8 ELSE pay_from_account_id END, "
    "pay_to_account_id = CASE WHEN ?24 THEN ?9 ELSE pay_to_account_id END, "
    "is_active = COALESCE(?10, is_active), sort_order = COALESCE(?11, sort_order), "
    "loan_is_amortized = COALESCE(?12, loan_is_amortized), "
    "loan_original_principal = CASE WHEN ?25 THEN ?13 ELSE loan_original_principal END, "
    "loan_annual_rate = CASE WHEN ?26 THEN ?14 ELSE loan_annual_rate END, "
    "loan_term_months = CASE WHEN ?27 THEN ?15 ELSE loan_term_months END, "
    "loan_origination_date = CASE WHEN ?28 THEN ?16 ELSE loan_origination_date END, "
    "escalation_rate = CASE WHEN ?29 THEN ?17 ELSE escalation_rate END, "
    "is_envelope = COALESCE(?18, is_envelope), notes = CASE WHEN ?30 THEN ?19 ELSE notes END WHERE id = ?20";

}  // namespace

WriteResult<RecordObject> update_bill(db::Connection& conn, int64_t bill_id, const BillUpdate& update) {
  if (update.default_amount && *update.default_amount < 0.0) {
    return std::unexpected(WriteError::invalid("amount must be non-negative"));
  }
  if (update.frequency) {
    if (auto ok = check_bill_frequency(*update.frequency); !ok) return std::unexpected(ok.error());
  }
  auto start_month = normalize_opt_month(update.start_month);
  if (!start_month) return std::unexpected(start_month.error());
  auto end_month = normalize_opt_month(update.end_month.value);
  if (!end_month) return std::unexpected(end_month.error());
  // The date is only checked and is bound below as given, unlike the months, which are bound in
  // their normalized form.
  if (auto ok = check_opt_date(update.loan_origination_date.value); !ok) return std::unexpected(ok.error());

  return in_write_transaction(conn, [&](db::Connection& c) -> WriteResult<RecordObject> {
    // An UPDATE that matches no row still succeeds in SQL, so a missing bill has to be caught
    // here.
    if (auto parent = check_parent(c, kSelectBillId, "bill", bill_id); !parent) {
      return std::unexpected(parent.error());
    }
    // A payee that is not given keeps its stored value through the ?24 flag and needs no check.
    if (update.pay_to_account_id.given) {
      if (auto kept = check_pays_its_parent(c, bill_id, update.pay_to_account_id.value); !kept) {
        return std::unexpected(kept.error());
      }
    }
    // Counting from 1, entry n binds to ?n, so the order must follow kUpdateBill: values ?1 to
    // ?19, the id ?20, flags ?21 to ?30. The flags do not follow the order of the values:
    // end_month has value ?6 and flag ?21, ahead of category with ?2 and ?22. Clearing the notes
    // sends NULL as ?19 with ?30 set, which writes the NULL; with ?30 unset the stored notes stay.
    const std::array<db::Value, 30> params{
        nullable(update.label),
        nullable(update.category),
        nullable(update.default_amount),
        nullable(update.frequency),
        nullable(*start_month),
        nullable(*end_month),
        nullable(update.is_seasonal),
        nullable(update.pay_from_account_id),
        nullable(update.pay_to_account_id),
        nullable(update.is_active),
        nullable(update.sort_order),
        nullable(update.loan_is_amortized),
        nullable(update.loan_original_principal),
        nullable(update.loan_annual_rate),
        nullable(update.loan_term_months),
        nullable(update.loan_origination_date),
        nullable(update.escalation_rate),
        nullable(update.is_envelope),
        nullable(update.notes),
        bill_id,
        given_flag(update.end_month),
        given_flag(update.category),
        given_flag(update.pay_from_account_id),
        given_flag(update.pay_to_account_id),
        given_flag(update.loan_original_principal),
        given_flag(update.loan_annual_rate),
        given_flag(update.loan_term_months),
        given_flag(update.loan_origination_date),
        given_flag(update.escalation_rate),
        given_flag(update.notes),
    };
    if (auto updated = done_or_sqlite(c.execute(kUpdateBill, params)); !updated) {
      return std::unexpected(updated.error());
    }
    // Read inside the transaction, so the record shows the kept columns together with the changed
    // ones.
    return get_bill(c, bill_id);
  });
}

WriteResult<void> delete_bill(db::Connection& conn, int64_t bill_id) {
  return in_write_transaction(conn, [&](db::Connection& c) -> WriteResult<void> {
    if (auto parent = check_parent(c, kSelectBillId, "bill", bill_id); !parent) return parent;
    const std::array<db::Value, 1> params{bill_id};
    return done_or_sqlite(c.execute("DELETE FROM bills WHERE id = ?1", params));
  });
}

WriteResult<bool> toggle_bill_lock(db::Connection& conn, int64_t bill_id) {
  return in_write_transaction(conn, [&](db::Connection& c) -> WriteResult<bool> {
    const std::array<db::Value, 1> id_param{bill_id};
    auto row = query_first_row(c, "SELECT is_locked FROM bills WHERE id = ?1", id_param);
    if (!row) return std::unexpected(sqlite_error(row.error()));
    if (!*row) return std::unexpected(not_found("bill", bill_id));
    auto stored = (**row)->required_int(0);
    if (!stored) return std::unexpected(sqlite_error(stored.error()));
    row->reset();  // hands the statement back before the row is written
    // A stored 0 becomes 1 and any other number becomes 0.
    const int64_t locked = *stored == 0 ? 1 : 0;
    const std::array<db::Value, 2> params{locked, bill_id};
    if (auto set = done_or_sqlite(c.execute("UPDATE bills SET is_locked = ?1 WHERE id = ?2", params)); !set) {
      return std::unexpected(set.error());
    }
    return locked == 1;
  });
}

}  // namespace qm
