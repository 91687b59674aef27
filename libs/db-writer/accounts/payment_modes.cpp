#include "db-writer/accounts/payment_modes.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

#include "core/date.h"
#include "core/format.h"
#include "core/json.h"
#include "core/text.h"
#include "db-writer/accounts/accounts.h"
#include "db-writer/accounts/payment_bills.h"
#include "db-writer/base/refusals.h"
#include "db-writer/base/write_transaction.h"
#include "db-writer/bills/bill_schedule.h"

namespace qm {

namespace {

// The UPDATE that stores the mode in its type's column, or the refusal of the type or the mode.
WriteResult<std::string_view> mode_update_sql(int64_t account_id, const std::string& type,
                                              const std::string& mode) {
  if (type == "credit_card") {
    if (!is_one_of(mode, {"minimum", "fixed", "full"})) {
      return std::unexpected(
          WriteError::invalid(format("mode '{}' is not valid for a {}", quoted_prefix(mode), type)));
    }
    return "UPDATE accounts SET cc_payment_type = ?1 WHERE id = ?2";
  }
  if (type == "line_of_credit") {
    if (!is_one_of(mode, {"fixed", "interest_only"})) {
      return std::unexpected(
          WriteError::invalid(format("mode '{}' is not valid for a {}", quoted_prefix(mode), type)));
    }
    return "UPDATE accounts SET loc_payment_type = ?1 WHERE id = ?2";
  }
  return std::unexpected(
      WriteError::invalid(format("account {} is not a revolving account (type: {})", account_id, type)));
}

// Whether the attack order is a JSON array of integers that holds the id; any other text is not.
bool attack_order_names(std::string_view attack_order, int64_t account_id) {
  const Json order = Json::parse(attack_order, nullptr, /*allow_exceptions=*/false);
  if (!order.is_array()) return false;
  bool named = false;
  for (const Json& element : order) {
    if (!element.is_number_integer()) return false;
    if (element.is_number_unsigned()) {
      // Beyond the 64-bit signed range the array is not one of account ids.
      if (element.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
    }
    if (element.get<int64_t>() == account_id) named = true;
  }
  return named;
}

// The payment bill's schedule from the current month on goes, but only with consent when it holds
// scheduled amounts.
WriteResult<void> clear_payment_schedule(db::Connection& conn, const Clock& clock, int64_t bill_id,
                                         bool confirmed) {
  const std::string month = current_month_text(clock);
  const std::array<db::Value, 2> params{bill_id, month};
  auto count = conn.query_int(
      "SELECT COUNT(*) FROM amount_changes WHERE item_type = 'bill' AND item_id = ?1 AND effective_month >= "
      "?2 "
      "AND sandbox_session_id IS NULL AND kind = 'set'",
      params);
  if (!count) return std::unexpected(sqlite_error(count.error()));
  if (*count >= 1 && !confirmed) {
    return std::unexpected(WriteError::invalid(format(
        "confirm_required: {} scheduled payment change(s) will be removed by this mode switch", *count)));
  }
  return clear_bill_schedule_from(conn, bill_id, month);
}

// A stored strategy that attacks this account no longer fits its mode and is dropped whole.
WriteResult<void> drop_strategy_naming(db::Connection& conn, int64_t account_id) {
  auto row = query_first_row(conn, "SELECT attack_order FROM strategy_config WHERE id = 1", {});
  if (!row) return std::unexpected(sqlite_error(row.error()));
  if (!*row) return {};
  auto attack_order = (**row)->text(0);
  if (!attack_order) return std::unexpected(sqlite_error(attack_order.error()));
  const bool named = attack_order_names(*attack_order, account_id);
  row->reset();  // hands the statement back before the table is written
  if (!named) return {};
  return done_or_sqlite(conn.execute("DELETE FROM strategy_config"));
}

}  // namespace

WriteResult<RecordObject> set_payment_mode(db::Connection& conn, const Clock& clock, int64_t account_id,
                                           const PaymentModeChange& change) {
  // A negative payment would deepen the debt and pay into the paying account; refused before the account is
  // read, as it is wrong for every account.
  if (change.fixed_amount && *change.fixed_amount < 0.0) {
    return std::unexpected(WriteError::invalid("fixed_amount must be non-negative"));
  }
  return in_write_transaction(conn, [&](db::Connection& c) -> WriteResult<RecordObject> {
    auto type = get_account_type(c, account_id);
    if (!type) return std::unexpected(not_found("account", account_id));
    auto update_sql = mode_update_sql(account_id, *type, change.mode);
    if (!update_sql) return std::unexpected(update_sql.error());

    auto bill_id = find_payment_bill(c, account_id);
    if (!bill_id) return std::unexpected(bill_id.error());
    if (*bill_id) {
      if (auto cleared = clear_payment_schedule(c, clock, **bill_id, change.confirm_wipe_schedule);
          !cleared) {
        return std::unexpected(cleared.error());
      }
    }

    // The same mode as before is written again all the same.
    const std::array<db::Value, 2> mode_params{change.mode, account_id};
    if (auto set = c.execute(*update_sql, mode_params); !set)
      return std::unexpected(sqlite_error(set.error()));

    if (auto dropped = drop_strategy_naming(c, account_id); !dropped) return std::unexpected(dropped.error());

    if (change.mode == "fixed" && change.fixed_amount) {
      const std::array<db::Value, 2> amount_params{*change.fixed_amount, account_id};
      if (auto set = c.execute("UPDATE accounts SET cc_fixed_amount = ?1 WHERE id = ?2", amount_params);
          !set) {
        return std::unexpected(sqlite_error(set.error()));
      }
      if (*bill_id) {
        const std::array<db::Value, 2> bill_params{*change.fixed_amount, **bill_id};
        if (auto set = c.execute("UPDATE bills SET default_amount = ?1 WHERE id = ?2", bill_params); !set) {
          return std::unexpected(sqlite_error(set.error()));
        }
      }
    }
    return get_account(c, account_id);
  });
}

}  // namespace qm
