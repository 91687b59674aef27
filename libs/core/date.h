// Calendar dates and month texts ("YYYY-MM-01"), the shared month helpers of every layer.
#pragma once

#include <chrono>
#include <expected>
#include <string>
#include <string_view>

#include "core/clock.h"
#include "core/errors.h"

namespace qm {

// A proleptic Gregorian date; a month is held as the date of its first day.
using Date = std::chrono::year_month_day;

// Years that parse_date accepts. Four-digit years keep every month text at its fixed width and keep month
// arithmetic (year * 12 + month) far from any overflow downstream.
inline constexpr int kMinYear = 0;
inline constexpr int kMaxYear = 9999;

// Builds a date from plain numbers; the caller guarantees a valid date.
Date make_date(int year, unsigned month, unsigned day = 1);

// The month text of the date's month ("YYYY-MM-01"); the day is dropped.
std::string month_text(Date date);

// The month text of the clock's current local month.
std::string current_month_text(const Clock& clock);

// The month after a text with a YYYY-MM prefix; a bad year reads as 0, a bad month as 1.
std::string next_month_text(std::string_view month);

// The writers' month check: trimmed, 4-byte year part and 2-byte month part, and a real calendar month.
WriteResult<std::string> normalize_month(std::string_view text);

// Reads "%Y-%m-%d" (leading blanks before each number allowed, nothing after the day). The error is one of
// "premature end of input", "input contains invalid characters", "input is out of range", "trailing input".
// Years outside kMinYear..kMaxYear (a signed year such as "+12345" or "-1") are "input is out of range".
std::expected<Date, std::string> parse_date(std::string_view text);

// "YYYY-MM-DD" of a date.
std::string date_text(Date date);

}  // namespace qm
