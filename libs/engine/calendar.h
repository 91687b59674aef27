// Month arithmetic and the due rules of bills and income streams: which months an item falls in, the Friday
// count of weekly pay and the number of yearly raises between two months.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/date.h"
#include "engine/plan_model.h"

namespace qm {

// Day 1 of the date's year and month.
Date month_start(Date date);

// A month as one integer (year × 12 + month − 1), so months can be counted and stepped without dates.
inline int month_ordinal(Date date) {
  return static_cast<int>(date.year()) * 12 + (static_cast<int>(static_cast<unsigned>(date.month())) - 1);
}

// Day 1 of the month with that ordinal; the inverse of month_ordinal for valid dates.
Date month_from_ordinal(int ordinal);

// The ordinal of the first month whose first day is on or after the date; exact for any day or month number
// the date holds (a stored day after the 1st moves it to the next month).
int first_month_on_or_after(Date date);

// The ordinal of the last month whose first day is on or before the date.
int last_month_on_or_before(Date date);

// 12 × (year of to − year of from) + (month of to − month of from); days play no part.
inline int32_t months_between(Date from, Date to) {
  return month_ordinal(to) - month_ordinal(from);
}

// 12, 6, 3 or 2 for annual, semiannual, quarterly, bimonthly; 1 for any other frequency.
int frequency_interval(Frequency frequency);

// The interval of a bill's due rule: 0 (every month, whatever its start) for "monthly", else
// frequency_interval.
int bill_due_interval(Frequency frequency);

// The interval of a stream's pay rule: 0 for "weekly", "biweekly" and "monthly", else frequency_interval.
int income_paid_interval(Frequency frequency);

// Whether an item with this interval falls in a month n months after its start: always for 0, else when n is
// a non-negative multiple of the interval.
inline bool due_after(int interval, int32_t n) {
  if (interval == 0) return true;
  if (n < 0) return false;
  // Constant divisors: the run asks this for every item every month, and a division by a variable is slow.
  switch (interval) {
    case 1:
      return true;
    case 2:
      return n % 2 == 0;
    case 3:
      return n % 3 == 0;
    case 6:
      return n % 6 == 0;
    case 12:
      return n % 12 == 0;
    default:
      return n % interval == 0;
  }
}

// due_after with n = months_between(start_month, month).
bool due_at_interval(int interval, Date start_month, Date month);

// Whether the bill falls due in the month; end and (for monthly bills) start are the caller's to check.
bool bill_due_in_month(const PlanBill& bill, Date month);

// Whether the stream pays in the month; end and (for every-month streams) start are the caller's to check.
bool income_paid_in_month(const PlanIncomeStream& stream, Date month);

// The number of Fridays in the month (4 or 5). A month number outside 1..12 is counted on from January of
// the year (13 is January of the next year).
int paydays_in_month(int year, unsigned month);

// How many months m with from < m <= to have the raise month as their number; 0 counts as 1, 12 or more
// as 12.
inline int raises_between(Date from, Date to, uint32_t raise_month) {
  const int32_t f = months_between(from, to);
  if (f <= 0) return 0;
  const int r = static_cast<int>(raise_month == 0 ? 1 : raise_month >= 12 ? 12 : raise_month);
  // The distance from `from` to the first raise month after it, 1 to 12; without a division for a real
  // month, as the run asks this of every escalating item every year.
  const int m = static_cast<int>(static_cast<unsigned>(from.month()));
  int k = m >= 1 && m <= 12 ? r - m : ((r - m) % 12 + 12) % 12;
  if (k <= 0) k += 12;
  if (f < k) return 0;
  return (f - k) / 12 + 1;
}

}  // namespace qm
