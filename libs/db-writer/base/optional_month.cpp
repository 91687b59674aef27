/*
 * Applies the month and date parsers to present text only, so an absent value passes without being
 * parsed.
 */
#include "db-writer/base/optional_month.h"

#include "core/date.h"
#include "core/text.h"

namespace qm {

WriteResult<std::optional<std::string>> normalize_opt_month(const std::optional<std::string>& text) {
  if (!text) return std::optional<std::string>();
  auto month = normalize_month(*text);
  if (!month) return std::unexpected(std::move(month.error()));
  return std::optional<std::string>(std::move(*month));
}

WriteResult<void> check_opt_date(const std::optional<std::string>& text) {
  // Only whether the text parses matters; the parsed date is dropped.
  if (!text || parse_date(*text)) return {};
  return std::unexpected(WriteError::invalid("bad date: " + quoted_prefix(*text)));
}

}  // namespace qm
