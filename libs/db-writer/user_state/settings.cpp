/*
 * Turns a JSON body into a SettingsUpdate and applies it to the user_settings row with the lowest
 * id. parse_settings_input sorts each member into keep, set or, for the account, clear.
 * update_user_settings checks a given end year against the clock, then finds the row, updates it
 * and reads it back in one transaction.
 */
#include "db-writer/user_state/settings.h"

#include <array>

#include "db-writer/base/refusals.h"
#include "db-writer/base/write_transaction.h"

namespace qm {

namespace {

constexpr std::array<RecordField, 6> kSettingsFields{{
    {"id", FieldType::kInteger},
    {"birth_year", FieldType::kInteger, true},
    {"projection_end_year", FieldType::kInteger},
    {"default_account_id", FieldType::kInteger, true},
    {"created_at", FieldType::kText},
    {"updated_at", FieldType::kText},
}};

std::optional<int64_t> integer_member(const Json& body, std::string_view key) {
  auto it = body.find(key);
  if (it == body.end()) return std::nullopt;
  return json_int64(*it);
}

// With the clock in 2026 the years 2026 to 2126 pass. The sum is formed from the clock's year and
// not from the given one, so even an extreme 64-bit year cannot overflow.
WriteResult<void> check_end_year(int64_t year, const Clock& clock) {
  const int64_t current = static_cast<int>(clock.today().year());
  if (year < current)
    return std::unexpected(WriteError::invalid("projection_end_year cannot be in the past"));
  if (year > current + 100) {
    return std::unexpected(
        WriteError::invalid("projection_end_year cannot exceed " + std::to_string(current + 100)));
  }
  return {};
}

}  // namespace

SettingsUpdate parse_settings_input(const Json& body) {
  SettingsUpdate change;
  if (!body.is_object()) return change;
  change.birth_year = integer_member(body, "birth_year");
  change.projection_end_year = integer_member(body, "projection_end_year");
  if (auto it = body.find("default_account_id"); it != body.end()) {
    // Any present value that is not such an integer clears the default account, a text of digits too.
    if (auto id = json_int64(*it)) {
      change.default_account = SettingsUpdate::AccountChange::kSet;
      change.default_account_id = *id;
    } else {
      change.default_account = SettingsUpdate::AccountChange::kClear;
    }
  }
  return change;
}

WriteResult<RecordObject> update_user_settings(db::Connection& conn, const SettingsUpdate& change,
                                               const Clock& clock) {
  // Only a given year is checked, so a stored end year that has since passed does not block a
  // change of the other settings.
  if (change.projection_end_year) {
    if (auto checked = check_end_year(*change.projection_end_year, clock); !checked) {
      return std::unexpected(checked.error());
    }
  }
  return in_write_transaction(conn, [&](db::Connection& c) -> WriteResult<RecordObject> {
    auto id = c.query_int("SELECT id FROM user_settings ORDER BY id LIMIT 1");
    if (!id) return std::unexpected(WriteError::invalid("user settings not initialised"));
    using AccountChange = SettingsUpdate::AccountChange;
    const bool touch_account = change.default_account != AccountChange::kKeep;
    const db::Value account =
        change.default_account == AccountChange::kSet ? db::Value(change.default_account_id) : db::Value();
    // The row is rewritten even when every value is kept, so its update trigger renews updated_at.
    const std::array<db::Value, 5> params{nullable(change.birth_year), nullable(change.projection_end_year),
                                          account, *id, int64_t{touch_account ? 1 : 0}};
    // COALESCE cannot clear a column, because NULL means keep there; the account therefore has the
    // flag ?5. Clearing binds ?3 NULL with ?5 1 and stores NULL, keeping binds ?3 NULL with ?5 0
    // and leaves the column.
    auto updated = c.execute(
        "UPDATE user_settings SET birth_year = COALESCE(?1, birth_year), "
        "projection_end_year = COALESCE(?2, projection_end_year), "
        "default_account_id = CASE WHEN ?5 THEN ?3 ELSE default_account_id END WHERE id = ?4",
        params);
    if (!updated) return std::unexpected(sqlite_error(updated.error()));
    // Read after the UPDATE in the same transaction, so the answer carries the updated_at that the
    // trigger wrote.
    const std::array<db::Value, 1> key{*id};
    return or_sqlite(query_record(c, kSettingsFields, "FROM user_settings WHERE id = ?1", key));
  });
}

}  // namespace qm
