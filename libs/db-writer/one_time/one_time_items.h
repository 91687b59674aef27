// One-time income, expenses and transfers: one family of writers and readers driven by a fixed descriptor per
// kind (its table, its account columns, whether it has is_milestone). The kinds' own names are thin entries.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"
#include "db-loader/connection.h"
#include "db-loader/read_only_open.h"
#include "db-writer/base/clearable.h"
#include "db-writer/base/record_reader.h"

namespace qm {

// What tells one kind of one-time item from another. Every SQL text names `table`, which is only ever one of
// the three constants below.
struct OneTimeKind {
  std::string_view table;  // also the entity of "{table} {id} not found"
  std::array<std::string_view, 2> accounts;
  size_t account_count;
  bool has_milestone;

  std::span<const std::string_view> account_columns() const { return {accounts.data(), account_count}; }
};

inline constexpr OneTimeKind kOneTimeIncome{"one_time_income", {"deposit_account_id"}, 1, true};
inline constexpr OneTimeKind kOneTimeExpenses{"one_time_expenses", {"pay_from_account_id"}, 1, true};
inline constexpr OneTimeKind kOneTimeTransfers{
    "one_time_transfers", {"from_account_id", "to_account_id"}, 2, false};

// The account ids of an item in the order of its kind's account columns; absent is NULL.
using OneTimeAccounts = std::array<std::optional<int64_t>, 2>;

// The input of a one-time writer, as the create commands read it.
struct NewOneTimeItem {
  std::string label;
  double amount = 0.0;        // dollars; no sign or range check
  std::string planned_month;  // any form normalize_month accepts
  OneTimeAccounts accounts;
  std::optional<int64_t> sandbox_session_id;  // absent: the live plan
  std::optional<std::string> notes;
  int64_t is_milestone = 0;  // stored as given; a kind without the column ignores it
};

// The columns an update changes; an absent value keeps the stored one. The accounts, the sandbox and the
// notes can also be cleared (see Clearable): a cleared sandbox moves the item to the live plan.
struct OneTimeItemUpdate {
  std::optional<std::string> label;
  std::optional<double> amount;
  std::optional<std::string> planned_month;    // any form normalize_month accepts
  std::array<Clearable<int64_t>, 2> accounts;  // in the order of the kind's account columns
  Clearable<int64_t> sandbox_session_id;
  Clearable<std::string> notes;
  std::optional<int64_t> is_milestone;
};

// Normalises the month (a refusal begins nothing), writes the row in its own transaction and answers its
// record. Nothing else is checked: unknown accounts and sandboxes meet the foreign keys.
WriteResult<RecordObject> insert_one_time_item(db::Connection& conn, const OneTimeKind& kind,
                                               const NewOneTimeItem& item);

// The item's nine-key record, whatever its sandbox, on the connection as it is; any failure is Invalid
// "{table} {id} not found".
WriteResult<RecordObject> get_one_time_item(db::Connection& conn, const OneTimeKind& kind, int64_t id);

// Normalises a given month first (a bad month beats a missing item), then in its own transaction: the
// existence check, the check of a sandbox the item moves into (Invalid "sandbox_session {id} not found"), the
// partial update and the read-back.
WriteResult<RecordObject> update_one_time_item(db::Connection& conn, const OneTimeKind& kind, int64_t id,
                                               const OneTimeItemUpdate& update);

// Deletes an item that exists, in its own transaction; its completion rows stay.
WriteResult<void> delete_one_time_item(db::Connection& conn, const OneTimeKind& kind, int64_t id);

// The listed items as JSON rows: the live ones, plus the sandbox's own when one is given, by planned_month.
LoadResult<std::vector<RecordObject>> read_listed_one_time_items(db::Connection& conn,
                                                                 const OneTimeKind& kind,
                                                                 std::optional<int64_t> sandbox_id);

WriteResult<RecordObject> insert_one_time_expense(db::Connection& conn, const NewOneTimeItem& item);
WriteResult<RecordObject> insert_one_time_income(db::Connection& conn, const NewOneTimeItem& item);
WriteResult<RecordObject> insert_one_time_transfer(db::Connection& conn, const NewOneTimeItem& item);
WriteResult<RecordObject> get_one_time_expense(db::Connection& conn, int64_t id);
WriteResult<RecordObject> get_one_time_income(db::Connection& conn, int64_t id);
WriteResult<RecordObject> get_one_time_transfer(db::Connection& conn, int64_t id);

}  // namespace qm
