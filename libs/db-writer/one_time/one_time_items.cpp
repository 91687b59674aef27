/*
 * Writes, reads and lists one-time items by building SQL, parameters and record layout from a kind
 * descriptor, so that one set of functions serves three tables. item_columns fixes the column
 * order: the SQL builders number their placeholders from it, and the parameter lists have to be
 * filled in that same order. Insert and update normalise the month first, then write and read the
 * row back inside one transaction. The entries named after a kind only pass on its descriptor.
 */
#include "db-writer/one_time/one_time_items.h"

#include <array>
#include <vector>

#include "core/date.h"
#include "core/format.h"
#include "db-loader/row_json.h"
#include "db-writer/base/existing_rows.h"
#include "db-writer/base/optional_month.h"
#include "db-writer/base/refusals.h"
#include "db-writer/base/write_transaction.h"

namespace qm {

namespace {

// The record's keys in the reader's select order.
std::vector<RecordField> record_fields(const OneTimeKind& kind) {
  std::vector<RecordField> fields{
      {"id", FieldType::kInteger},
      {"label", FieldType::kText},
      {"amount", FieldType::kNumber},
      {"planned_month", FieldType::kText},
  };
  // Income and expenses add one account here and is_milestone below, transfers add two accounts
  // and no is_milestone, so the record has nine keys for each kind.
  for (std::string_view account : kind.account_columns())
    fields.push_back({account, FieldType::kInteger, true});
  fields.push_back({"sandbox_session_id", FieldType::kInteger, true});
  fields.push_back({"notes", FieldType::kText, true});
  if (kind.has_milestone) fields.push_back({"is_milestone", FieldType::kInteger});
  fields.push_back({"created_at", FieldType::kText});
  return fields;
}

// The columns a create writes or an update may change, as ?1..?n in this order; an update's id is the next
// parameter.
std::vector<std::string_view> item_columns(const OneTimeKind& kind) {
  // A column added or moved here needs the same change in insert_one_time_item and update_params,
  // since values are matched to columns by position alone.
  std::vector<std::string_view> columns{"label", "amount", "planned_month"};
  for (std::string_view account : kind.account_columns()) columns.push_back(account);
  columns.push_back("sandbox_session_id");
  columns.push_back("notes");
  if (kind.has_milestone) columns.push_back("is_milestone");
  return columns;
}

// For transfers this gives seven columns, label to notes, with VALUES (?1, ?2, ?3, ?4, ?5, ?6,
// ?7). Table and column names go into the text because SQL cannot bind them; they come from the
// kind constants, while the item's values are bound.
std::string insert_sql(const OneTimeKind& kind) {
  const std::vector<std::string_view> columns = item_columns(kind);
  std::string names;
  std::string values;
  for (size_t i = 0; i < columns.size(); ++i) {
    names += format(i == 0 ? "{}" : ", {}", columns[i]);
    values += format(i == 0 ? "?{}" : ", ?{}", i + 1);
  }
  return format("INSERT INTO {} ({}) VALUES ({})", kind.table, names, values);
}

// Each column takes its value ?i when its flag (the i-th after the id) is set, else keeps the stored one.
std::string update_sql(const OneTimeKind& kind) {
  const std::vector<std::string_view> columns = item_columns(kind);
  // The number of the id's parameter; the flags start one after it. Income has seven columns, so
  // the values are ?1 to ?7, the id is ?8 and the flags are ?9 to ?15; label becomes CASE WHEN ?9
  // THEN ?1 ELSE label END.
  const size_t flags = columns.size() + 1;
  std::string sets;
  for (size_t i = 0; i < columns.size(); ++i) {
    sets += format(
        i == 0 ? "{} = CASE WHEN ?{} THEN ?{} ELSE {} END" : ", {} = CASE WHEN ?{} THEN ?{} ELSE {} END",
        columns[i], flags + i + 1, i + 1, columns[i]);
  }
  return format("UPDATE {} SET {} WHERE id = ?{}", kind.table, sets, columns.size() + 1);
}

// Binds only as many accounts as the kind has columns. A second account given for an income item
// is left out, which keeps the later values on their own placeholders.
void add_accounts(std::vector<db::Value>& params, const OneTimeKind& kind, const OneTimeAccounts& accounts) {
  for (size_t i = 0; i < kind.account_count; ++i) params.push_back(nullable(accounts[i]));
}

// An update's parameters: the values in item_columns' order, the id, then each column's flag. A column that
// cannot be cleared is written only when it has a value.
std::vector<db::Value> update_params(const OneTimeKind& kind, const OneTimeItemUpdate& update,
                                     const std::optional<std::string>& month, int64_t id) {
  std::vector<db::Value> values{nullable(update.label), nullable(update.amount), nullable(month)};
  // For columns that can be changed but not cleared: without a value the flag is 0 and the NULL
  // bound as the value is never used. The clearable columns take given_flag instead, because for
  // them a missing value can also mean that NULL is to be written.
  const auto kept_unless_given = [](bool given) { return db::Value(int64_t{given ? 1 : 0}); };
  std::vector<db::Value> flags{kept_unless_given(update.label.has_value()),
                               kept_unless_given(update.amount.has_value()),
                               kept_unless_given(month.has_value())};
  // Each value and its flag are pushed together, so the i-th flag belongs to the i-th value. An
  // update that gives only the amount 12.5 has 12.5 as its second value, 1 as its second flag and
  // 0 as the others.
  for (size_t i = 0; i < kind.account_count; ++i) {
    values.push_back(nullable(update.accounts[i]));
    flags.push_back(given_flag(update.accounts[i]));
  }
  values.push_back(nullable(update.sandbox_session_id));
  flags.push_back(given_flag(update.sandbox_session_id));
  values.push_back(nullable(update.notes));
  flags.push_back(given_flag(update.notes));
  if (kind.has_milestone) {
    values.push_back(nullable(update.is_milestone));
    flags.push_back(kept_unless_given(update.is_milestone.has_value()));
  }
  // The id has to stand between the values and the flags, as update_sql numbers them; that is why
  // the flags are gathered in a list of their own and appended last.
  values.push_back(id);
  values.insert(values.end(), flags.begin(), flags.end());
  return values;
}

}  // namespace

WriteResult<RecordObject> insert_one_time_item(db::Connection& conn, const OneTimeKind& kind,
                                               const NewOneTimeItem& item) {
  auto month = normalize_month(item.planned_month);
  if (!month) return std::unexpected(month.error());

  std::vector<db::Value> params{item.label, item.amount, *month};
  add_accounts(params, kind, item.accounts);
  params.push_back(nullable(item.sandbox_session_id));
  params.push_back(nullable(item.notes));
  // Last, as in item_columns. Without the condition a transfer would carry eight values for seven
  // placeholders.
  if (kind.has_milestone) params.push_back(item.is_milestone);

  return in_write_transaction(conn, [&](db::Connection& c) -> WriteResult<RecordObject> {
    if (auto written = c.execute(insert_sql(kind), params); !written) {
      return std::unexpected(sqlite_error(written.error()));
    }
    // The row id is taken straight after the insert; another insert on this connection in between
    // would change it.
    return get_one_time_item(c, kind, c.last_insert_rowid());
  });
}

// The table name serves twice, in the FROM clause and as the entity in the refusal. Insert and
// update call this inside their transactions, so it begins none.
WriteResult<RecordObject> get_one_time_item(db::Connection& conn, const OneTimeKind& kind, int64_t id) {
  return record_by_id(conn, record_fields(kind), format("FROM {} WHERE id = ?1", kind.table), kind.table, id);
}

WriteResult<RecordObject> update_one_time_item(db::Connection& conn, const OneTimeKind& kind, int64_t id,
                                               const OneTimeItemUpdate& update) {
  // An absent month is no error: it stays absent, its flag becomes 0 and the stored month is kept.
  auto month = normalize_opt_month(update.planned_month);
  if (!month) return std::unexpected(month.error());

  const std::vector<db::Value> params = update_params(kind, update, *month, id);

  return in_write_transaction(conn, [&](db::Connection& c) -> WriteResult<RecordObject> {
    // Comes before the sandbox check, so an update that names both a missing item and a missing
    // sandbox is refused for the item.
    if (auto exists = check_row_exists(c, kind.table, kind.table, id); !exists) {
      return std::unexpected(exists.error());
    }
    // Only a sandbox the update sets is looked up; when the column is kept or cleared, the value
    // is empty.
    if (auto found = check_sandbox_named(c, update.sandbox_session_id.value); !found) {
      return std::unexpected(found.error());
    }
    if (auto updated = done_or_sqlite(c.execute(update_sql(kind), params)); !updated) {
      return std::unexpected(updated.error());
    }
    // Read back inside the transaction, so the answer also shows the columns the update kept.
    return get_one_time_item(c, kind, id);
  });
}

WriteResult<void> delete_one_time_item(db::Connection& conn, const OneTimeKind& kind, int64_t id) {
  return delete_existing_row(conn, kind.table, kind.table, id);
}

LoadResult<std::vector<RecordObject>> read_listed_one_time_items(db::Connection& conn,
                                                                 const OneTimeKind& kind,
                                                                 std::optional<int64_t> sandbox_id) {
  // With a sandbox the condition reads sandbox_session_id IS NULL OR sandbox_session_id = ?1;
  // without one there is no ?1, so nothing may be bound. Items of the same month come in no fixed
  // order. The star makes the rows carry the table's own columns rather than the list in
  // record_fields.
  const std::string sql = format("SELECT * FROM {} WHERE sandbox_session_id IS NULL{} ORDER BY planned_month",
                                 kind.table, sandbox_id ? " OR sandbox_session_id = ?1" : "");
  if (!sandbox_id) return query_json_rows(conn, sql, {});
  const std::array<db::Value, 1> params{*sandbox_id};
  return query_json_rows(conn, sql, params);
}

WriteResult<RecordObject> insert_one_time_expense(db::Connection& conn, const NewOneTimeItem& item) {
  return insert_one_time_item(conn, kOneTimeExpenses, item);
}

WriteResult<RecordObject> insert_one_time_income(db::Connection& conn, const NewOneTimeItem& item) {
  return insert_one_time_item(conn, kOneTimeIncome, item);
}

WriteResult<RecordObject> insert_one_time_transfer(db::Connection& conn, const NewOneTimeItem& item) {
  return insert_one_time_item(conn, kOneTimeTransfers, item);
}

WriteResult<RecordObject> get_one_time_expense(db::Connection& conn, int64_t id) {
  return get_one_time_item(conn, kOneTimeExpenses, id);
}

WriteResult<RecordObject> get_one_time_income(db::Connection& conn, int64_t id) {
  return get_one_time_item(conn, kOneTimeIncome, id);
}

WriteResult<RecordObject> get_one_time_transfer(db::Connection& conn, int64_t id) {
  return get_one_time_item(conn, kOneTimeTransfers, id);
}

}  // namespace qm
