/*
 * Moves dates to the first day of their month and reads month texts, leaving the checking of the
 * text to parse_date.
 */
#include "app/commands/month_args.h"

namespace qm::commands {

Date first_of_month(Date date) {
  return Date{date.year(), date.month(), std::chrono::day{1}};
}

Date first_of_this_month(const Clock& clock) {
  return first_of_month(clock.today());
}

std::expected<Date, std::string> parse_month_date(std::string_view text) {
  if (text.size() == 7) return parse_date(std::string(text) + "-01");
  return parse_date(text);
}

}  // namespace qm::commands
