/*
 * Turns dates into month ordinals and back, and decides from an item's frequency and start month
 * whether it falls in a given month. The due rules go through an interval in months, which
 * due_after tests against the months since the start. Fridays are counted separately, from the
 * weekday of the month's first day.
 */
#include "engine/calendar.h"

#include <chrono>

namespace qm {
namespace {

// a mod b taken in 0..b-1 (C++'s % keeps the sign of a).
int floor_mod(int a, int b) {
  return ((a % b) + b) % b;
}

}  // namespace

Date month_start(Date date) {
  return Date{date.year(), date.month(), std::chrono::day{1}};
}

Date month_from_ordinal(int ordinal) {
  // Flooring keeps ordinals below zero right: -1 gives month 11 and year (-1 - 11) / 12 = -1, so
  // December of year -1.
  const int month = floor_mod(ordinal, 12);
  return Date{std::chrono::year{(ordinal - month) / 12}, std::chrono::month{static_cast<unsigned>(month + 1)},
              std::chrono::day{1}};
}

int first_month_on_or_after(Date date) {
  const int year = static_cast<int>(date.year());
  const unsigned month = static_cast<unsigned>(date.month());
  // Month 0 sorts before January and a month above 12 after December, hence this January or the
  // next one.
  if (month == 0) return year * 12;
  if (month > 12) return (year + 1) * 12;
  return month_ordinal(date) + (date.day() > std::chrono::day{1} ? 1 : 0);
}

int last_month_on_or_before(Date date) {
  const int year = static_cast<int>(date.year());
  const unsigned month = static_cast<unsigned>(date.month());
  if (month == 0) return year * 12 - 1;
  if (month > 12) return year * 12 + 11;
  return month_ordinal(date) - (date.day() < std::chrono::day{1} ? 1 : 0);
}

int frequency_interval(Frequency frequency) {
  switch (frequency) {
    case Frequency::kAnnual:
      return 12;
    case Frequency::kSemiannual:
      return 6;
    case Frequency::kQuarterly:
      return 3;
    case Frequency::kBimonthly:
      return 2;
    default:
      return 1;
  }
}

int bill_due_interval(Frequency frequency) {
  // Interval 0 is due even before the start, while 1 is due just from the start on.
  return frequency == Frequency::kMonthly ? 0 : frequency_interval(frequency);
}

int income_paid_interval(Frequency frequency) {
  if (frequency == Frequency::kWeekly || frequency == Frequency::kBiweekly ||
      frequency == Frequency::kMonthly) {
    return 0;
  }
  return frequency_interval(frequency);
}

bool due_at_interval(int interval, Date start_month, Date month) {
  return due_after(interval, months_between(start_month, month));
}

bool bill_due_in_month(const PlanBill& bill, Date month) {
  return due_at_interval(bill_due_interval(bill.frequency.value()), bill.start_month, month);
}

bool income_paid_in_month(const PlanIncomeStream& stream, Date month) {
  return due_at_interval(income_paid_interval(stream.frequency.value()), stream.start_month, month);
}

int paydays_in_month(int year, unsigned month) {
  using namespace std::chrono;
  // Normalised so that the calendar types only ever see a real month: 0 is December of the year before.
  const int64_t ordinal = int64_t{year} * 12 + int64_t{month} - 1;
  // Division truncates toward zero, so a negative remainder takes one year off.
  const int64_t y = ordinal / 12 - (ordinal % 12 < 0 ? 1 : 0);
  const auto m = static_cast<unsigned>(ordinal - y * 12 + 1);
  const Date first{std::chrono::year{static_cast<int>(y)}, std::chrono::month{m}, day{1}};
  const unsigned first_weekday = weekday{sys_days{first}}.c_encoding();  // 0 is Sunday
  // Days from the 1st to the first Friday, 0 to 6; the 7 keeps the unsigned difference from
  // wrapping. A 31-day month that starts on a Wednesday (3) gives 2, and (31 - 1 - 2) / 7 + 1 = 5
  // Fridays.
  const auto d = static_cast<int>((Friday.c_encoding() + 7 - first_weekday) % 7);
  const auto length = static_cast<int>(static_cast<unsigned>((first.year() / first.month() / last).day()));
  return (length - 1 - d) / 7 + 1;
}

}  // namespace qm
