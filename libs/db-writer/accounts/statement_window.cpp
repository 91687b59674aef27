/*
 * Turns the amounts on a card's statement into one-month rows on its payment bill and reads them
 * back. Both public functions start from find_payment_bill and count their months from the clock's
 * current month, so a row written as M2 is read as M1 once the month changes. The write makes its
 * refusals first; one transaction then carries the rows of M1 and M2, a 'resume' after the last
 * amount, and the paid mark in event_completions.
 */
#include "db-writer/accounts/statement_window.h"

#include <array>

#include "core/date.h"
#include "core/format.h"
#include "db-writer/accounts/payment_bills.h"
#include "db-writer/base/refusals.h"
#include "db-writer/base/write_transaction.h"
#include "db-writer/bills/bill_schedule.h"

namespace qm {

namespace {

// Whether the bill's permanent row in force at the month is a 'set'.
WriteResult<bool> set_in_force(db::Connection& conn, int64_t bill_id, const std::string& month) {
  auto state = bill_schedule_state(conn, bill_id, month);
  if (!state) return std::unexpected(state.error());
  // A 'resume' in force and no permanent row at all both give false: there is no permanent amount
  // to end.
  return *state && !(*state)->is_resume;
}

// Only a pay-in-full card is settled by its statement.
WriteResult<void> check_pay_in_full_card(db::Connection& conn, int64_t account_id) {
  const std::array<db::Value, 1> params{account_id};
  auto row = query_first_row(conn, "SELECT type, cc_payment_type FROM accounts WHERE id = ?1", params);
  if (!row) return std::unexpected(sqlite_error(row.error()));
  if (!*row) return std::unexpected(not_found("account", account_id));
  auto type = (**row)->text(0);
  if (!type) return std::unexpected(sqlite_error(type.error()));
  auto payment_type = (**row)->optional_text(1);
  if (!payment_type) return std::unexpected(sqlite_error(payment_type.error()));
  // An empty optional never equals "full", so a credit card whose cc_payment_type is NULL is
  // refused too.
  if (*type != "credit_card" || *payment_type != "full") {
    return std::unexpected(
        WriteError::invalid("statement settlement applies only to pay-in-full credit cards"));
  }
  return {};
}

// One month of the window: the bill's one-month row there is replaced by the amount, or, without one, a
// permanent 'set' standing at the month is ended.
WriteResult<void> write_window_month(db::Connection& conn, int64_t bill_id, const std::string& month,
                                     std::optional<double> amount, std::vector<StatementEntry>& entries) {
  // The deletion comes first, so the check further down for a change at the month cannot meet the
  // old one-month row.
  if (auto deleted = delete_one_month_change(conn, bill_id, month); !deleted) return deleted;
  // Presence is tested, not the value: 0.0 is an amount and gets its own row, while no amount
  // leaves the month without a one-month row.
  if (amount) {
    auto written =
        upsert_bill_change(conn, bill_id, AmountChangeSource::kStatement, month, amount, std::nullopt, true);
    if (!written) return written;
    entries.push_back({month, amount});
    return {};
  }
  auto exists = bill_change_exists(conn, bill_id, month);
  if (!exists) return std::unexpected(exists.error());
  // Only a change that starts at this very month is ended here. With M1 in June, a 'set' that
  // began in March and still runs is left alone when June has no amount.
  if (!*exists) return {};
  auto is_set = set_in_force(conn, bill_id, month);
  if (!is_set) return std::unexpected(is_set.error());
  if (!*is_set) return {};
  // The row becomes a 'resume' instead of being deleted, because without a row here an earlier
  // 'set' could be in force again.
  auto resumed = upsert_bill_change(conn, bill_id, AmountChangeSource::kStatement, month, std::nullopt,
                                    std::nullopt, false);
  if (!resumed) return resumed;
  entries.push_back({month, std::nullopt});
  return {};
}

}  // namespace

WriteResult<StatementWindowWrite> set_statement_window(db::Connection& conn, const Clock& clock,
                                                       int64_t account_id,
                                                       const StatementWindowRequest& request) {
  // The amounts are checked before the account, so even an unknown account gets this refusal.
  for (const std::optional<double>& amount : {request.m1_amount, request.m2_amount}) {
    if (amount && *amount < 0.0) {
      return std::unexpected(WriteError::invalid("statement amounts cannot be negative"));
    }
  }
  if (auto card = check_pay_in_full_card(conn, account_id); !card) return std::unexpected(card.error());
  auto found = find_payment_bill(conn, account_id);
  if (!found) return std::unexpected(found.error());
  // Without a bill there is nowhere to keep the amounts, so the write refuses, where
  // get_statement_window returns an empty window.
  if (!*found)
    return std::unexpected(WriteError::invalid(format("account {} has no payment bill", account_id)));
  const int64_t bill_id = **found;

  // The clock is read once and the later months follow from M1, so the three stay consecutive even
  // if the month turns during the call.
  const std::string m1 = current_month_text(clock);
  const std::string m2 = next_month_text(m1);
  const std::string m3 = next_month_text(m2);
  // A payment already made leaves nothing to owe in M1, so its amount is dropped. It was still
  // checked above: -5 is refused even with paid_this_month.
  const std::optional<double> m1_amount = request.paid_this_month ? std::nullopt : request.m1_amount;
  // The month after the last one that receives an amount goes back to the bill's ordinary amount.
  std::optional<std::string> settle_month;
  // In June, amounts for both months or for July alone settle in August, and an amount for June
  // alone settles in July. If June is paid and July has no amount, nothing is settled.
  if (request.m2_amount) {
    settle_month = m3;
  } else if (m1_amount) {
    settle_month = m2;
  }

  return in_write_transaction(
      conn, [&](db::Connection& c) -> WriteResult<StatementWindowWrite> {
        StatementWindowWrite result{bill_id, {}};
        if (auto done = write_window_month(c, bill_id, m1, m1_amount, result.entries); !done) {
          return std::unexpected(done.error());
        }
        if (auto done = write_window_month(c, bill_id, m2, request.m2_amount, result.entries); !done) {
          return std::unexpected(done.error());
        }
        if (settle_month) {
          auto is_set = set_in_force(c, bill_id, *settle_month);
          if (!is_set) return std::unexpected(is_set.error());
          // When the settle month is M2, write_window_month has already turned a 'set' starting
          // there into a 'resume', so no second entry is added. What remains to end is a 'set'
          // from an earlier month.
          if (*is_set) {
            auto resumed = upsert_bill_change(c, bill_id, AmountChangeSource::kStatement, *settle_month,
                                              std::nullopt, std::nullopt, false);
            if (!resumed) return std::unexpected(resumed.error());
            result.entries.push_back({*settle_month, std::nullopt});
          }
        }
        const std::array<db::Value, 2> params{bill_id, m1};
        // A repeated request does no harm: the insert ignores a conflict with an existing mark,
        // and the delete succeeds when no row matches. Both statements take the same two
        // parameters.
        const std::string_view mark_sql =
            request.paid_this_month
                ? std::string_view(
                      "INSERT OR IGNORE INTO event_completions (event_type, event_id, month) "
                      "VALUES ('bill', ?1, ?2)")
                : std::string_view(
                      "DELETE FROM event_completions WHERE event_type = 'bill' AND event_id = ?1 AND "
                      "month = ?2");
        auto marked = done_or_sqlite(c.execute(mark_sql, params));
        if (!marked) return std::unexpected(marked.error());
        return result;
      });
}

WriteResult<StatementWindow> get_statement_window(db::Connection& conn, const Clock& clock,
                                                  int64_t account_id) {
  auto found = find_payment_bill(conn, account_id);
  if (!found) return std::unexpected(found.error());
  StatementWindow window;
  if (!*found) return window;
  const int64_t bill_id = **found;
  window.bill_id = bill_id;

  const std::string m1 = current_month_text(clock);
  const std::array<db::Value, 2> params{bill_id, m1};
  auto paid = conn.query_int(
      "SELECT EXISTS(SELECT 1 FROM event_completions WHERE event_type = 'bill' AND event_id = ?1 AND "
      "month = ?2)",
      params);
  if (!paid) return std::unexpected(sqlite_error(paid.error()));
  // The mark and the amounts are read independently, so a paid M1 does not blank m1_amount here.
  window.paid_this_month = *paid != 0;
  auto m1_amount = scheduled_bill_amount(conn, bill_id, m1);
  if (!m1_amount) return std::unexpected(m1_amount.error());
  window.m1_amount = *m1_amount;
  auto m2_amount = scheduled_bill_amount(conn, bill_id, next_month_text(m1));
  if (!m2_amount) return std::unexpected(m2_amount.error());
  window.m2_amount = *m2_amount;
  return window;
}

}  // namespace qm
