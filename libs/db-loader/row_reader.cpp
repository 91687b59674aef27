/*
 * Converts sandbox ids to bound values and stored texts to dates. The cursor's date reads keep two
 * failures apart: a broken read rule stays in error_, while a text that does not parse is returned
 * to the caller, so that for_each_row can rank the first above the second.
 */
#include "db-loader/row_reader.h"

namespace qm {

db::Value sandbox_param(std::optional<int64_t> sandbox_id) {
  if (sandbox_id) return *sandbox_id;
  return std::monostate{};
}

LoadResult<Date> stored_date(std::string_view text) {
  auto date = parse_date(text);
  if (!date) return std::unexpected(LoaderError::month_parse(std::move(date.error())));
  return *date;
}

LoadResult<std::optional<Date>> optional_month_date(const std::optional<std::string_view>& text) {
  if (!text) return std::optional<Date>();
  auto date = stored_date(*text);
  if (!date) return std::unexpected(date.error());
  return std::optional<Date>(*date);
}

LoaderError at_place(LoaderError error, std::string_view entity, int64_t id, std::string_view column) {
  error.place = std::string(entity) + " " + std::to_string(id) + " " + std::string(column);
  return error;
}

LoadResult<Date> RowCursor::date() {
  const std::string_view text = text_view();
  if (error_) return Date{};  // the read rule's error wins; the value is never used
  return stored_date(text);
}

LoadResult<std::optional<Date>> RowCursor::optional_date() {
  const std::optional<std::string_view> text = optional_text_view();
  // error_ may stem from an earlier column; its error is reported through the cursor, so plain
  // success is enough here.
  if (error_) return std::optional<Date>();
  return optional_month_date(text);
}

}  // namespace qm
