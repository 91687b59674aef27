/*
 * Checks option parsing with no arguments, with one good day and with lists that must be refused.
 */
#include "tools/dev_server/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace qm::dev_server {
namespace {

using namespace std::chrono;

TEST(ParseOptions, ReadsTheDayOrRefuses) {
  const std::vector<std::string_view> none;
  EXPECT_FALSE(parse_options(none)->today.has_value());
  const std::vector<std::string_view> day{"--today", "2026-02-28"};
  EXPECT_EQ(parse_options(day)->today, year_month_day(year(2026), February, 28d));

  // 2026-02-30 has the right shape but is no calendar day, 2026-2-28 is one character short, and
  // the last list repeats the option with two good days.
  const std::vector<std::vector<std::string_view>> bad{
      {"--today"}, {"--today", "2026-02-30"}, {"--today", "2026-2-28"}, {"--today", "tomorrow"},
      {"--port", "9000"}, {"--today", "2026-02-28", "--today", "2026-03-01"}};
  for (const auto& args : bad) {
    SCOPED_TRACE(args.back());
    EXPECT_FALSE(parse_options(args).has_value());
  }
}

}  // namespace
}  // namespace qm::dev_server
