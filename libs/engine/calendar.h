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
int month_ordinal(Date date);

// Day 1 of the month with that ordinal; the inverse of month_ordinal for valid dates.
Date month_from_ordinal(int ordinal);

// 12 × (year of to − year of from) + (month of to − month of from); days play no part.
int32_t months_between(Date from, Date to);

// 12, 6, 3 or 2 for "annual", "semiannual", "quarterly", "bimonthly"; 1 for any other text.
int frequency_interval(std::string_view frequency);

// The interval of a bill's due rule: 0 (every month, whatever its start) for "monthly", else
// frequency_interval.
int bill_due_interval(std::string_view frequency);

// The interval of a stream's pay rule: 0 for "weekly", "biweekly" and "monthly", else frequency_interval.
int income_paid_interval(std::string_view frequency);

// Whether an item with this interval and start falls in the month: always for 0, else when the months since
// the start are a non-negative multiple of the interval.
bool due_at_interval(int interval, Date start_month, Date month);

// Whether the bill falls due in the month; end and (for monthly bills) start are the caller's to check.
bool bill_due_in_month(const PlanBill& bill, Date month);

// Whether the stream pays in the month; end and (for every-month streams) start are the caller's to check.
bool income_paid_in_month(const PlanIncomeStream& stream, Date month);

// The number of Fridays in the month (4 or 5). A month number outside 1..12 is counted on from January of
// the year (13 is January of the next year).
int paydays_in_month(int year, unsigned month);

// How many months m with from < m <= to have the raise month as their number; 0 counts as 1, 12 or more as 12.
int raises_between(Date from, Date to, uint32_t raise_month);

}  // namespace qm
