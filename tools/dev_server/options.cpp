/*
 * Reads the command-line words from left to right and stops with a reason at the first it cannot
 * take; a day must pass a length and dash check, a digit check and a calendar check, in that
 * order.
 */
#include "tools/dev_server/options.h"

#include <algorithm>
#include <charconv>

namespace qm::dev_server {
namespace {

std::optional<int> digits(std::string_view text) {
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  int value = 0;
  // At most four digits arrive here, so the value fits an int and the result needs no check.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

std::optional<std::chrono::year_month_day> parse_day(std::string_view text) {
  // The length is tested first, so that indexes 4 and 7 exist.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto y = digits(text.substr(0, 4));
  const auto m = digits(text.substr(5, 2));
  const auto d = digits(text.substr(8, 2));
  if (!y || !m || !d) return std::nullopt;
  const std::chrono::year_month_day day{std::chrono::year(*y), std::chrono::month(static_cast<unsigned>(*m)),
                                        std::chrono::day(static_cast<unsigned>(*d))};
  // 2026-02-30 gets this far and is refused here.
  if (!day.ok()) return std::nullopt;
  return day;
}

std::expected<Options, std::string> parse_options(std::span<const std::string_view> args) {
  Options options;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--today") return std::unexpected("unknown option " + std::string(args[i]));
    if (i + 1 == args.size()) return std::unexpected(std::string("--today needs a day"));
    if (options.today) return std::unexpected(std::string("--today given twice"));
    // Steps onto the value, so the message below names it and the loop goes on after it.
    options.today = parse_day(args[++i]);
    if (!options.today) return std::unexpected("not a day: " + std::string(args[i]));
  }
  return options;
}

}  // namespace qm::dev_server
