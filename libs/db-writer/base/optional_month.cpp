#include "db-writer/base/optional_month.h"

#include "core/date.h"

namespace qm {

WriteResult<std::optional<std::string>> normalize_opt_month(const std::optional<std::string>& text) {
  if (!text) return std::optional<std::string>();
  auto month = normalize_month(*text);
  if (!month) return std::unexpected(std::move(month.error()));
  return std::optional<std::string>(std::move(*month));
}

}  // namespace qm
