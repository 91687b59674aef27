#include "db-writer/accounts/account_edits.h"

#include <array>
#include <cmath>
#include <string_view>

#include "core/date.h"
#include "core/format.h"
#include "core/text.h"
#include "db-writer/accounts/accounts.h"
#include "db-writer/accounts/payment_bills.h"
#include "db-writer/base/refusals.h"
#include "db-writer/base/write_transaction.h"
#include "engine/account_rules.h"
#include "engine/plan_enums.h"

namespace qm {

namespace {

constexpr std::string_view kSelectAccountId = "SELECT id FROM accounts WHERE id = ?1";

constexpr std::string_view kInsertAccount =
    "INSERT INTO accounts (name, type, current_balance, credit_limit, is_active, sort_order, notes, "
    "interest_rate, cc_monthly_payment, cc_closing_day, cc_payment_day, cc_payment_account_id, "
    "cc_is_autopay, "
    "cc_payment_type, cc_fixed_amount, loc_payment_type) "
    "VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16)";

// COALESCE keeps the stored value for a NULL parameter; each nullable column follows its flag instead, so
// that an update can clear it.
constexpr std::string_view kUpdateAccount =
    "UPDATE accounts SET name = COALESCE(?1, name), type = COALESCE(?2, type), "
    "current_balance = COALESCE(?3, current_balance), "
    "credit_limit = CASE WHEN ?20 THEN ?4 ELSE credit_limit END, "
    "interest_rate = CASE WHEN ?21 THEN ?5 ELSE interest_rate END, "
    "cc_monthly_payment = CASE WHEN ?22 THEN ?6 ELSE cc_monthly_payment END, "
    "is_active = COALESCE(?7, is_active), sort_order = COALESCE(?8, sort_order), "
    "notes = CASE WHEN ?23 THEN ?9 ELSE notes END, "
    "cc_closing_day = CASE WHEN ?24 THEN ?10 ELSE cc_closing_day END, "
    "cc_payment_day = CASE WHEN ?25 THEN ?11 ELSE cc_payment_day END, "
    "cc_payment_account_id = CASE WHEN ?18 THEN ?12 ELSE cc_payment_account_id END, "
    "cc_is_autopay = COALESCE(?13, cc_is_autopay), cc_payment_type = COALESCE(?14, cc_payment_type), "
    "cc_fixed_amount = COALESCE(?15, cc_fixed_amount), "
    "loc_payment_type = CASE WHEN ?19 THEN ?16 ELSE loc_payment_type END "
    "WHERE id = ?17";

// In this order; each reaches live and sandbox bills alike.
constexpr std::array<std::string_view, 9> kDeleteAccount{
    "DELETE FROM bills WHERE is_auto_generated = 1 AND pay_to_account_id = ?1",
    "DELETE FROM bills WHERE is_auto_generated = 1 AND pay_from_account_id = ?1",
    "DELETE FROM amount_changes WHERE item_type = 'bill' AND item_id IN "
    "(SELECT id FROM bills WHERE parent_account_id = ?1)",
    "DELETE FROM bills WHERE parent_account_id = ?1",
    "UPDATE bills SET pay_from_account_id = NULL WHERE pay_from_account_id = ?1",
    "UPDATE bills SET pay_to_account_id = NULL WHERE pay_to_account_id = ?1",
    "UPDATE bills SET auto_source_account_id = NULL WHERE auto_source_account_id = ?1",
    "UPDATE accounts SET cc_payment_account_id = NULL WHERE cc_payment_account_id = ?1",
    "DELETE FROM accounts WHERE id = ?1",
};

// The balance stored for an account of the type: a card or credit line keeps what it owes, whatever sign
// was typed (a bank's app shows a card's balance with a minus).
double stored_balance(std::string_view type, double balance) {
  return balance_to_store(enum_from_text<AccountType>(type), balance);
}

// The default amount of the payment bill a new account comes with, or none when it gets no bill.
std::optional<double> new_payment_bill_amount(const NewAccount& account) {
  if (account.type == "credit_card") {
    if (account.cc_payment_type == "minimum") return account.cc_monthly_payment.value_or(0.0);
    if (account.cc_payment_type == "fixed") return account.cc_fixed_amount.value_or(0.0);
    return 0.0;
  }
  if (account.type == "line_of_credit" && account.loc_payment_type == "interest_only") return 0.0;
  return std::nullopt;
}

// The payment bill's follow-up of an update that names the payment account or a fixed amount.
WriteResult<void> follow_payment_bill(db::Connection& conn, const Clock& clock, int64_t account_id,
                                      const std::string& type, const AccountUpdate& update) {
  auto bill_id = find_payment_bill(conn, account_id);
  if (!bill_id) return std::unexpected(bill_id.error());
  if (update.cc_payment_account_id.given && *bill_id) {
    const std::array<db::Value, 2> params{nullable(update.cc_payment_account_id), **bill_id};
    auto set =
        done_or_sqlite(conn.execute("UPDATE bills SET pay_from_account_id = ?1 WHERE id = ?2", params));
    if (!set) return set;
  }
  if (!update.cc_fixed_amount) return {};
  // The payment mode is not looked at: a fixed amount becomes the bill's amount in every mode.
  if (*bill_id) {
    const std::array<db::Value, 2> params{*update.cc_fixed_amount, **bill_id};
    return done_or_sqlite(conn.execute("UPDATE bills SET default_amount = ?1 WHERE id = ?2", params));
  }
  if (!is_owed_type(enum_from_text<AccountType>(type))) return {};
  auto made = create_payment_bill(conn, clock, account_id, *update.cc_fixed_amount);
  if (!made) return std::unexpected(made.error());
  return {};
}

// A line of credit's interest bill after its mode was given: made for "interest_only" when missing, as a new
// line gets it; removed with its scheduled amounts when the mode was cleared, as a line made without a mode
// has none. Any other mode keeps whatever bill the line has.
WriteResult<void> follow_interest_bill(db::Connection& conn, const Clock& clock, int64_t account_id,
                                       const std::optional<std::string>& mode) {
  if (mode && *mode != "interest_only") return {};
  auto bill_id = find_payment_bill(conn, account_id);
  if (!bill_id) return std::unexpected(bill_id.error());
  if (mode) {
    if (*bill_id) return {};
    auto made = create_payment_bill(conn, clock, account_id, 0.0);
    if (!made) return std::unexpected(made.error());
    return {};
  }
  if (!*bill_id) return {};
  const std::array<db::Value, 1> params{**bill_id};
  return done_or_sqlite(conn.execute("DELETE FROM bills WHERE id = ?1", params));
}

}  // namespace

double rate_as_fraction(double rate) {
  if (!(rate >= 1.0)) return rate;
  // Ties to even under the default rounding mode.
  return std::nearbyint(rate / 100.0 * 100000000.0) / 100000000.0;
}

WriteResult<RecordObject> insert_account(db::Connection& conn, const Clock& clock,
                                         const NewAccount& account) {
  if (auto ok = check_one_of("type", account.type,
                             {"checking", "savings", "credit_card", "investment", "other", "line_of_credit"});
      !ok) {
    return std::unexpected(ok.error());
  }
  if (auto ok = check_one_of("cc_payment_type", account.cc_payment_type, {"full", "fixed", "minimum"}); !ok) {
    return std::unexpected(ok.error());
  }
  std::optional<double> rate;
  if (account.interest_rate) rate = rate_as_fraction(*account.interest_rate);

  return in_write_transaction(conn, [&](db::Connection& c) -> WriteResult<RecordObject> {
    const std::array<db::Value, 16> params{
        account.name,
        account.type,
        stored_balance(account.type, account.current_balance),
        nullable(account.credit_limit),
        account.is_active,
        account.sort_order,
        nullable(account.notes),
        nullable(rate),
        nullable(account.cc_monthly_payment),
        nullable(account.cc_closing_day),
        nullable(account.cc_payment_day),
        nullable(account.cc_payment_account_id),
        account.cc_is_autopay,
        account.cc_payment_type,
        nullable(account.cc_fixed_amount),
        nullable(account.loc_payment_type),
    };
    if (auto written = done_or_sqlite(c.execute(kInsertAccount, params)); !written) {
      return std::unexpected(written.error());
    }
    const int64_t account_id = c.last_insert_rowid();
    // The bill takes its label and payment account from the row just written.
    if (auto amount = new_payment_bill_amount(account)) {
      if (auto made = create_payment_bill(c, clock, account_id, *amount); !made) {
        return std::unexpected(made.error());
      }
    }
    return get_account(c, account_id);
  });
}

WriteResult<RecordObject> update_account(db::Connection& conn, const Clock& clock, int64_t account_id,
                                         const AccountUpdate& update) {
  return in_write_transaction(conn, [&](db::Connection& c) -> WriteResult<RecordObject> {
    auto stored_type = get_account_type(c, account_id);
    if (!stored_type) return std::unexpected(not_found("account", account_id));
    if (update.type && *update.type != *stored_type) {
      return std::unexpected(WriteError::invalid(format(
          "an account's type can't be changed after it's created ({} → {}); create a new account instead",
          *stored_type, quoted_prefix(*update.type))));
    }
    const bool line_mode_given = update.loc_payment_type.given && *stored_type == "line_of_credit";
    // A line's mode is set or cleared; another type's column takes a text but keeps its value on a null.
    const bool mode_written = line_mode_given || update.loc_payment_type.value.has_value();
    std::optional<double> balance;
    if (update.current_balance) balance = stored_balance(*stored_type, *update.current_balance);
    const std::array<db::Value, 25> params{
        nullable(update.name),
        nullable(update.type),
        nullable(balance),
        nullable(update.credit_limit),
        nullable(update.interest_rate),
        nullable(update.cc_monthly_payment),
        nullable(update.is_active),
        nullable(update.sort_order),
        nullable(update.notes),
        nullable(update.cc_closing_day),
        nullable(update.cc_payment_day),
        nullable(update.cc_payment_account_id),
        nullable(update.cc_is_autopay),
        nullable(update.cc_payment_type),
        nullable(update.cc_fixed_amount),
        nullable(update.loc_payment_type),
        account_id,
        given_flag(update.cc_payment_account_id),
        int64_t{mode_written ? 1 : 0},
        given_flag(update.credit_limit),
        given_flag(update.interest_rate),
        given_flag(update.cc_monthly_payment),
        given_flag(update.notes),
        given_flag(update.cc_closing_day),
        given_flag(update.cc_payment_day),
    };
    if (auto updated = done_or_sqlite(c.execute(kUpdateAccount, params)); !updated) {
      return std::unexpected(updated.error());
    }
    // Before the payment bill's follow-up, which then finds the bill this makes and not the one this removes.
    if (line_mode_given) {
      if (auto followed = follow_interest_bill(c, clock, account_id, update.loc_payment_type.value); !followed) {
        return std::unexpected(followed.error());
      }
    }
    if (update.cc_payment_account_id.given || update.cc_fixed_amount) {
      // The type cannot have changed above, so the one read serves the follow-up too.
      if (auto followed = follow_payment_bill(c, clock, account_id, *stored_type, update); !followed) {
        return std::unexpected(followed.error());
      }
    }
    return get_account(c, account_id);
  });
}

WriteResult<void> delete_account(db::Connection& conn, int64_t account_id) {
  return in_write_transaction(conn, [&](db::Connection& c) -> WriteResult<void> {
    if (auto parent = check_parent(c, kSelectAccountId, "account", account_id); !parent) return parent;
    const std::array<db::Value, 1> params{account_id};
    for (std::string_view sql : kDeleteAccount) {
      if (auto done = done_or_sqlite(c.execute(sql, params)); !done) return done;
    }
    return {};
  });
}

WriteResult<RecordObject> update_balance(db::Connection& conn, const Clock& clock, int64_t account_id,
                                         double requested) {
  // The local date, unlike the schema's UTC defaults.
  const std::string today = date_text(clock.today());
  // The read-back is part of the transaction, so that a failed one undoes the update: the answer and the
  // file always agree.
  return in_write_transaction(conn, [&](db::Connection& c) -> WriteResult<RecordObject> {
    auto type = get_account_type(c, account_id);
    if (!type) return std::unexpected(not_found("account", account_id));
    // The history keeps the balance as stored.
    const double balance = stored_balance(*type, requested);
    const std::array<db::Value, 3> account_params{balance, today, account_id};
    if (auto set = done_or_sqlite(
            c.execute("UPDATE accounts SET current_balance = ?1, balance_updated_at = ?2 WHERE id = ?3",
                      account_params));
        !set) {
      return std::unexpected(set.error());
    }
    const std::array<db::Value, 3> history_params{account_id, balance, today};
    if (auto logged = done_or_sqlite(c.execute(
            "INSERT INTO balance_history (account_id, balance, recorded_on) VALUES (?1,?2,?3)", history_params));
        !logged) {
      return std::unexpected(logged.error());
    }
    return get_account(c, account_id);
  });
}

}  // namespace qm
