/*
 * Checks the month arithmetic behind bill due dates, income months, Friday paydays and yearly
 * raises, with the edge cases where calendars go wrong: year zero, negative years, month numbers
 * outside 1 to 12 and dates before an item's start. Most tests walk a table of cases and open a
 * SCOPED_TRACE per row, so a failure shows which row broke while the EXPECT checks let the later
 * rows run. The tests share no state and need no order.
 */
#include "engine/calendar.h"

#include <gtest/gtest.h>

#include "engine/test_plans.h"

namespace qm {
namespace {

using testing::ym;

// The count is signed, to minus from: November 2024 to February 2025 is 3, and swapping the dates
// gives -3. From January of year 0 to December 9999 it is 9999 * 12 + 11 = 119999.
TEST(MonthsBetween, CountsMonthsAndIgnoresDays) {
  struct Case {
    const char* name;
    Date from;
    Date to;
    int32_t want;
  } cases[] = {
      {"across a year end", ym(2024, 11), ym(2025, 2), 3},
      {"backwards", ym(2025, 2), ym(2024, 11), -3},
      {"same month, different days", ym(2025, 4, 30), ym(2025, 4, 2), 0},
      {"year 0 to 9999", ym(0, 1), ym(9999, 12), 9999 * 12 + 11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(months_between(c.from, c.to), c.want);
  }
}

// Negative years are here because division that rounds towards zero would map months before year 0
// to the wrong year.
TEST(MonthOrdinal, RoundTripsIncludingYearZeroAndNegativeYears) {
  for (Date month : {ym(0, 1), ym(0, 12), ym(-1, 12), ym(-200, 3), ym(2025, 12), ym(9999, 1)}) {
    SCOPED_TRACE(static_cast<int>(month.year()));
    EXPECT_EQ(month_from_ordinal(month_ordinal(month)), month);
  }
  // Callers step through months by adding to the ordinal, so neighbours must stay one apart across
  // a year end, and across year 0 as well.
  EXPECT_EQ(month_from_ordinal(month_ordinal(ym(2025, 12)) + 1), ym(2026, 1));
  EXPECT_EQ(month_from_ordinal(month_ordinal(ym(0, 1)) - 1), ym(-1, 12));
  EXPECT_EQ(month_start(ym(2025, 3, 17)), ym(2025, 3));
}

// The interval is taken from the parsed value, so "Annual", which differs in case, is unlisted and
// gets 1, not 12.
TEST(FrequencyInterval, ExactTextsElseOne) {
  struct Case {
    const char* frequency;
    int want;
  } cases[] = {
      {"annual", 12}, {"semiannual", 6}, {"quarterly", 3}, {"bimonthly", 2}, {"monthly", 1},
      {"weekly", 1},  {"biweekly", 1},   {"Annual", 1},    {"", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frequency);
    EXPECT_EQ(frequency_interval(enum_from_text<Frequency>(c.frequency)), c.want);
  }
}

// Due months lie whole intervals after the start: February 2024 to November 2025 is 21 months,
// seven quarters, while June 2024 is 4 months on and not due. Monthly has no start check at all,
// unlike weekly, so a caller must apply the bill's start and end itself.
TEST(BillDueInMonth, FollowsIntervalFromStart) {
  struct Case {
    const char* name;
    const char* frequency;
    Date start;
    Date month;
    bool want;
  } cases[] = {
      {"quarterly in its start month", "quarterly", ym(2024, 2), ym(2024, 2), true},
      {"quarterly three months on", "quarterly", ym(2024, 2), ym(2024, 5), true},
      {"quarterly in November", "quarterly", ym(2024, 2), ym(2025, 11), true},
      {"quarterly off its months", "quarterly", ym(2024, 2), ym(2024, 6), false},
      {"quarterly before its start", "quarterly", ym(2024, 2), ym(2024, 1), false},
      {"weekly counts as every month", "weekly", ym(2024, 2), ym(2024, 3), true},
      {"weekly not before its start", "weekly", ym(2024, 2), ym(2024, 1), false},
      {"monthly even before its start", "monthly", ym(2024, 2), ym(2023, 7), true},
      {"annual a year on", "annual", ym(2024, 2), ym(2025, 2), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlanBill bill = testing::bill(1, 10, c.frequency, c.start);
    EXPECT_EQ(bill_due_in_month(bill, c.month), c.want);
  }
}

// Monthly, weekly and biweekly income is paid whatever the start month. The other frequencies
// count from it: June 2027 is 48 months after June 2023, four annual intervals, while "daily"
// steps by 1 but fails in May 2023, a month early.
TEST(IncomePaidInMonth, EveryMonthForPayFrequencies) {
  struct Case {
    const char* name;
    const char* frequency;
    Date month;
    bool want;
  } cases[] = {
      {"annual in June", "annual", ym(2023, 6), true},
      {"annual a later June", "annual", ym(2027, 6), true},
      {"annual in July", "annual", ym(2024, 7), false},
      {"annual before its start", "annual", ym(2022, 6), false},
      {"monthly before its start", "monthly", ym(2020, 1), true},
      {"weekly before its start", "weekly", ym(2020, 1), true},
      {"biweekly before its start", "biweekly", ym(2020, 1), true},
      {"unknown text is interval 1 from start", "daily", ym(2023, 5), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlanIncomeStream stream = testing::stream(1, 10, c.frequency, ym(2023, 6));
    EXPECT_EQ(income_paid_in_month(stream, c.month), c.want);
  }
}

// February 2024 has 29 days and begins on a Thursday, so it has five Thursdays but four Fridays;
// May 2026 begins on a Friday and has five.
TEST(PaydaysInMonth, CountsFridays) {
  struct Case {
    int year;
    unsigned month;
    int want;
  } cases[] = {
      {2026, 2, 4},
      {2026, 5, 5},
      {2024, 3, 5},
      {2025, 1, 5},
      {2024, 2, 4},
      {2024, 4, 4},
      // Out-of-range month numbers count on from January: 13 is January 2025, 0 is December 2023.
      {2024, 13, 5},
      {2024, 0, 5},
      {2023, 12, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
    EXPECT_EQ(paydays_in_month(c.year, c.month), c.want);
  }
}

// Counts raise months after from, up to and including to. March 2024 to February 2026 passes
// January 2025 and January 2026, so 2, but only one later March.
TEST(RaisesBetween, CountsRaiseMonthsPassed) {
  struct Case {
    const char* name;
    Date from;
    Date to;
    // Clamped to 1 to 12, so 15 means December, passed in 2024 and 2025. An out-of-range month in
    // from carries into the next or previous year instead.
    uint32_t raise;
    int want;
  } cases[] = {
      {"two Januaries", ym(2024, 3), ym(2026, 2), 1, 2},
      {"one March", ym(2024, 3), ym(2026, 2), 3, 1},
      {"a month with itself", ym(2024, 3), ym(2024, 3), 3, 0},
      {"later to earlier", ym(2026, 2), ym(2024, 3), 1, 0},
      {"raise month 0 is January", ym(2024, 3), ym(2026, 2), 0, 2},
      {"raise month 15 is December", ym(2024, 3), ym(2026, 2), 15, 2},
      {"huge raise month is December", ym(2024, 3), ym(2024, 12), 0xFFFFFFFFu, 1},
      {"the raise month of from itself is not counted", ym(2024, 1), ym(2024, 12), 1, 0},
      {"exactly a year on", ym(2024, 1), ym(2025, 1), 1, 1},
      {"just before the first raise", ym(2024, 3), ym(2024, 12), 1, 0},
      {"month 13 of from is January of the next year",
       Date{std::chrono::year{2024}, std::chrono::month{13}, std::chrono::day{1}}, ym(2026, 1), 1, 1},
      {"month 0 of from is December of the year before",
       Date{std::chrono::year{2024}, std::chrono::month{0}, std::chrono::day{1}}, ym(2024, 1), 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(raises_between(c.from, c.to, c.raise), c.want);
  }
}

}  // namespace
}  // namespace qm
