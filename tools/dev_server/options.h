// The command line of quillmarsh-dev-server: [--today YYYY-MM-DD].
#pragma once

#include <chrono>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qm::dev_server {

inline constexpr std::string_view kUsage = "usage: quillmarsh-dev-server [--today YYYY-MM-DD]";

struct Options {
  std::optional<std::chrono::year_month_day> today;  // none: the system clock
};

// The options, or the reason they cannot be read.
std::expected<Options, std::string> parse_options(std::span<const std::string_view> args);

// A real calendar day written exactly "YYYY-MM-DD".
std::optional<std::chrono::year_month_day> parse_day(std::string_view text);

}  // namespace qm::dev_server
