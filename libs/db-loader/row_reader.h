// Reading result rows by the six read rules: a cursor over one row's columns and a helper that runs a cached
// statement over every row, reporting a read-rule failure of any row before a conversion failure.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/date.h"
#include "db-loader/connection.h"
#include "db-loader/read_only_open.h"

namespace qm {

// Reads the current row's columns left to right, each by its rule. The first failure sticks and later reads
// give empty values, so a row reports the leftmost bad column.
class RowCursor {
 public:
  explicit RowCursor(const db::Statement& stmt) : stmt_(stmt) {}

  int64_t required_int() { return take(stmt_.required_int(next_++)); }
  std::optional<int64_t> optional_int() { return take(stmt_.optional_int(next_++)); }
  double required_real() { return take(stmt_.required_real(next_++)); }
  std::optional<double> optional_real() { return take(stmt_.optional_real(next_++)); }
  std::string text() { return take(stmt_.text(next_++)); }
  std::optional<std::string> optional_text() { return take(stmt_.optional_text(next_++)); }
  // Text read rules without the copy, for a value used before the row is left; the view ends with the row.
  std::string_view text_view() { return take(stmt_.text_view(next_++)); }
  std::optional<std::string_view> optional_text_view() { return take(stmt_.optional_text_view(next_++)); }
  // A date column: the text rule, then the date parsed at once. A text that does not parse is handed back
  // as its MonthParse error for the caller to report once every row is read.
  LoadResult<Date> date();
  // An optional date column: NULL is absent, any text is parsed as date() does.
  LoadResult<std::optional<Date>> optional_date();
  // A flag read by the required-integer rule: set when not 0.
  bool flag() { return required_int() != 0; }
  // A flag read by the optional-integer rule: set only when present and not 0.
  bool optional_flag() { return optional_int().value_or(0) != 0; }

  const std::optional<db::DbError>& error() const { return error_; }

 private:
  template <typename T>
  T take(db::DbResult<T> value) {
    if (error_) return T{};
    if (!value) {
      error_ = std::move(value.error());
      return T{};
    }
    return std::move(*value);
  }

  const db::Statement& stmt_;
  int next_ = 0;
  std::optional<db::DbError> error_;
};

// Prepares sql through the connection's cache, binds params to ?1.. and hands every row to on_row
// (RowCursor& -> LoadResult<void>), which reads the row's columns and converts them as it goes. A read-rule
// failure or a failed step ends the read with its error. A conversion failure (a bad date, a bad change
// kind) is kept and returned only once every row has passed the read rules, so a read-rule failure of any
// row comes first and, among conversion failures, the earliest row's.
template <typename OnRow>
LoadResult<void> for_each_row(db::Connection& conn, std::string_view sql, std::span<const db::Value> params,
                              OnRow&& on_row) {
  auto stmt = conn.prepare_cached(sql);
  if (!stmt) return std::unexpected(loader_sqlite_error(stmt.error()));
  if (auto ok = (*stmt)->bind_all(params); !ok) return std::unexpected(loader_sqlite_error(ok.error()));
  std::optional<LoaderError> fault;
  while (true) {
    auto more = (*stmt)->step();
    if (!more) return std::unexpected(loader_sqlite_error(more.error()));
    if (!*more) break;
    RowCursor cursor(**stmt);
    LoadResult<void> converted = on_row(cursor);
    if (cursor.error()) return std::unexpected(loader_sqlite_error(*cursor.error()));
    if (!converted && !fault) fault = std::move(converted.error());
  }
  if (fault) return std::unexpected(std::move(*fault));
  return {};
}

// Moves a reader's result into its field, or gives back the reader's error.
template <typename T>
std::optional<LoaderError> fill_field(T& field, LoadResult<T> result) {
  if (!result) return std::move(result.error());
  field = std::move(*result);
  return std::nullopt;
}

// The bound value of a sandbox filter: the id, or NULL for the live plan alone.
db::Value sandbox_param(std::optional<int64_t> sandbox_id);

// A stored date text as a date; a text that does not parse is MonthParse with the parser's message.
LoadResult<Date> stored_date(std::string_view text);

// An optional date column: NULL is absent, any text (the empty one too) is parsed as stored_date does.
LoadResult<std::optional<Date>> optional_month_date(const std::optional<std::string_view>& text);

// A stored value's error with its place named ("bill 3 loan_origination_date"), so that the user can mend it.
LoaderError at_place(LoaderError error, std::string_view entity, int64_t id, std::string_view column);

}  // namespace qm
