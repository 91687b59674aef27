// The user settings row: the change the page sends and the one writer that applies it.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>

#include "core/clock.h"
#include "core/errors.h"
#include "core/json.h"
#include "db-loader/connection.h"
#include "db-writer/base/record_reader.h"

namespace qm {

struct SettingsUpdate {
  enum class AccountChange { kKeep, kClear, kSet };
  std::optional<int64_t> birth_year;           // absent: keep
  std::optional<int64_t> projection_end_year;  // absent: keep
  AccountChange default_account = AccountChange::kKeep;
  int64_t default_account_id = 0;  // meaningful for kSet only
};

// Reads the body leniently and never fails: the two years count only as JSON integers in the signed 64-bit
// range; default_account_id absent keeps, such an integer sets, any other value clears.
SettingsUpdate parse_settings_input(const Json& body);

// Checks a given end year against the clock's local year Y (Y..Y+100), then in its own transaction updates
// the first settings row and answers it: keys birth_year, created_at, default_account_id, id,
// projection_end_year, updated_at.
WriteResult<RecordObject> update_user_settings(db::Connection& conn, const SettingsUpdate& change,
                                               const Clock& clock);

}  // namespace qm
