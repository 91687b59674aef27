/*
 * Pins the month and date helpers with tables whose rows give an input and the exact text, date or
 * error wanted. The helpers differ in strictness: next_month_text gives a month even for broken
 * text, normalize_month refuses what is no real month and quotes it back, and parse_date tells
 * which of four reasons stopped it. The loops set SCOPED_TRACE, so a failure names its row. Where
 * a result holds either a value or an error, an ASSERT settles which one before it is read.
 */
#include "core/date.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

// The last day of December must give "2025-12-01", so the day is replaced and never rounds up into
// the next month. Year 5 must come out as "0005": at a fixed width, comparing two texts byte by
// byte also compares their dates.
TEST(MonthText, DropsTheDayAndPadsTheYear) {
  struct Case {
    Date in;
    const char* want;
  } cases[] = {
      {make_date(2026, 3, 17), "2026-03-01"},
      {make_date(2025, 12, 31), "2025-12-01"},
      {make_date(5, 1, 1), "0005-01-01"},
      {make_date(9999, 11, 30), "9999-11-01"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(month_text(c.in), c.want);
  }
}

TEST(CurrentMonthText, FollowsTheClocksLocalDate) {
  FixedClock clock(make_date(2026, 2, 28));
  EXPECT_EQ(current_month_text(clock), "2026-02-01");
  // The first local day of a month is already the new month.
  clock.set(make_date(2026, 3, 1));
  // The same clock object is asked again after it moved, so a month remembered from the first call
  // would fail here.
  EXPECT_EQ(current_month_text(clock), "2026-03-01");
}

// Unlike month_text, the day survives, here a leap day; the year is padded in the same way, 12
// becoming "0012".
TEST(DateText, KeepsTheDay) {
  EXPECT_EQ(date_text(make_date(2024, 2, 29)), "2024-02-29");
  EXPECT_EQ(date_text(make_date(12, 7, 4)), "0012-07-04");
}

// The rows expect the month at the sixth and seventh byte whatever separates the parts, so
// "2025/06/15" gives July. A month part that does not read counts as 1, which is why "xy" and "-5"
// both lead to February, while "00" does read and moves on to January. From 12 upward the answer
// is January of the following year, however large the number: 99 gives 2026-01, with no carrying
// of the surplus months into further years.
TEST(NextMonthText, RollsOverAndTolerates) {
  struct Case {
    const char* name;
    const char* in;
    const char* want;
  } cases[] = {
      {"december", "2025-12-01", "2026-01-01"},
      {"january", "2025-01-01", "2025-02-01"},
      {"month zero", "2025-00-01", "2025-01-01"},
      {"month 13", "2025-13-01", "2026-01-01"},
      {"month 99", "2025-99-01", "2026-01-01"},
      {"letters", "abcd-xy-01", "0000-02-01"},
      {"no day", "2025-12", "2026-01-01"},
      {"other day", "2025-12-31", "2026-01-01"},
      {"separator not examined", "2025/06/15", "2025-07-01"},
      {"signed year", "+123-05-01", "0123-06-01"},
      {"negative year", "-001-05-01", "-0001-06-01"},
      {"plus month", "2025-+5-01", "2025-06-01"},
      {"minus month reads as 1", "2025--5-01", "2025-02-01"},
      {"five-digit year result", "9999-12-01", "10000-01-01"},
      {"short text", "2025", "2025-02-01"},
      {"empty", "", "0000-02-01"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(next_month_text(c.in), c.want);
  }
}

// Only the year and month parts count: a day, or any other text after a second hyphen, is replaced
// by "01". Blanks around the text include Unicode ones such as U+00A0 and U+3000, not just ASCII.
TEST(NormalizeMonth, AcceptsYearAndMonthPartsOfTheRightLength) {
  struct Case {
    const char* name;
    const char* in;
    const char* want;
  } cases[] = {
      {"year and month", "2025-07", "2025-07-01"},
      {"full date", "2025-07-19", "2025-07-01"},
      {"ascii blanks", " \t2025-07-19\n ", "2025-07-01"},
      {"unicode blanks", "\u00a0\u20032024-02-29\u3000\u0085", "2024-02-01"},
      {"anything after the month", "2025-12-whatever-else", "2025-12-01"},
      {"december", "1999-12", "1999-12-01"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto got = normalize_month(c.in);
    // ASSERT leaves the test at the first refused row, because reading *got without a value is
    // undefined behaviour.
    ASSERT_TRUE(got.has_value()) << got.error().text();
    EXPECT_EQ(*got, c.want);
  }
}

// Lengths alone do not decide: "+025" has four bytes, "+7" has two and two accented letters make
// four, yet all are refused because the parts must be plain digits. next_month_text, by contrast,
// reads such signs.
TEST(NormalizeMonth, RefusesWithTheTrimmedText) {
  struct Case {
    const char* name;
    const char* in;
    const char* quoted;
  } cases[] = {
      {"one-digit month", "2024-2", "2024-2"},
      {"two-digit year", "25-07", "25-07"},
      {"no hyphen", "202507", "202507"},
      {"empty", "", ""},
      {"only blanks", " \u00a0 ", ""},
      {"blanks are trimmed in the message", "  2025-7 ", "2025-7"},
      {"three-digit month", "2025-007", "2025-007"},
      {"multi-byte year of four bytes", "\u00e9\u00e9-07", "\u00e9\u00e9-07"},
      // Right lengths but no calendar month: a stored month like these breaks every later plan read.
      {"letters", "abcd-ef", "abcd-ef"},
      {"month 13", "2025-13", "2025-13"},
      {"month 00", "2025-00-01", "2025-00-01"},
      {"letter in year", "20a5-07", "20a5-07"},
      {"signed year", "+025-07", "+025-07"},
      {"signed month", "2025-+7", "2025-+7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto got = normalize_month(c.in);
    ASSERT_FALSE(got.has_value()) << *got;
    // Compares the whole error, so the kind must be kInvalid as well as the message matching.
    EXPECT_EQ(got.error(), WriteError::invalid(std::string("bad month: ") + c.quoted));
  }
  EXPECT_EQ(normalize_month("2024-2").error().text(), "invalid: bad month: 2024-2");
}

// Padding is optional, and blanks may stand before a number, U+3000 included. A sign is accepted
// on the year, and "-0" is simply year 0, inside the supported range. Year 2000 has a leap day
// because it divides by 400.
TEST(ParseDate, ReadsYearMonthDay) {
  struct Case {
    const char* name;
    const char* in;
    Date want;
  } cases[] = {
      {"month text", "2025-07-01", make_date(2025, 7, 1)},
      {"unpadded", "2025-7-1", make_date(2025, 7, 1)},
      {"leading blank", " 2025-07-01", make_date(2025, 7, 1)},
      {"blanks before each number", "\t2025- 7-\u3000" "1", make_date(2025, 7, 1)},
      {"leap day", "2024-02-29", make_date(2024, 2, 29)},
      {"leap day of a 400th year", "2000-02-29", make_date(2000, 2, 29)},
      {"short year", "25-07-01", make_date(25, 7, 1)},
      {"signed year", "+2025-07-01", make_date(2025, 7, 1)},
      {"negative zero year", "-0-01-01", make_date(0, 1, 1)},
      {"first supported day", "0000-01-01", make_date(0, 1, 1)},
      {"last supported day", "9999-12-31", make_date(9999, 12, 31)},
      {"full width with a blank before the month", "2025- 7-01", make_date(2025, 7, 1)},
      {"full width with a blank before the day", "2025-07- 1", make_date(2025, 7, 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto got = parse_date(c.in);
    ASSERT_TRUE(got.has_value()) << got.error();
    EXPECT_EQ(*got, c.want);
  }
}

// The texts are part of the contract and are compared word for word. An unsigned year stops after
// four digits, so the fifth digit of "20251" stands where the hyphen belongs and is an invalid
// character; a signed year may run longer, so "+10000" reads and then fails on range. The day
// takes at most two digits, which makes the last "1" of "2025-07-011" trailing input.
TEST(ParseDate, FailsWithTheParsersTexts) {
  constexpr const char* kShort = "premature end of input";
  constexpr const char* kInvalid = "input contains invalid characters";
  constexpr const char* kRange = "input is out of range";
  constexpr const char* kTrailing = "trailing input";
  struct Case {
    const char* name;
    const char* in;
    const char* want;
  } cases[] = {
      {"empty", "", kShort},
      {"year only", "2025", kShort},
      {"no day", "2025-07", kShort},
      {"ends after the hyphen", "2025-07-", kShort},
      {"ends after a blank", "2025-07- ", kShort},
      {"sign without digits", "-", kShort},
      {"slashes", "2025/07/01", kInvalid},
      {"fifth year digit", "20251-07-01", kInvalid},
      {"letter month", "2025-x7-01", kInvalid},
      {"letter day", "2025-07-x", kInvalid},
      {"blank after a sign", "+ 2025-07-01", kInvalid},
      {"month 13", "2025-13-01", kRange},
      {"month 0", "2025-00-01", kRange},
      {"day 32", "2025-07-32", kRange},
      {"day 0", "2025-07-00", kRange},
      {"no such day", "2023-02-29", kRange},
      {"no leap day in 1900", "1900-02-29", kRange},
      {"year above the range", "+10000-01-01", kRange},
      {"year below the range", "-1-01-01", kRange},
      {"year beyond any integer", "+99999999999999999999-01-01", kRange},
      {"trailing blank", "2025-07-01 ", kTrailing},
      {"time after the date", "2025-07-01T00:00", kTrailing},
      {"third day digit", "2025-07-011", kTrailing},
      {"full width ending in a blank", "2025-07-1 ", kTrailing},
      {"full width with a letter day", "2025-07-x1", kInvalid},
      {"full width with a signed month", "2025-+7-01", kInvalid},
      // Precedence: a bad month is found while reading, before what follows it...
      {"bad month before trailing", "2025-13-01x", kRange},
      {"bad month before bad day", "2025-13-xx", kRange},
      // ...but whether the day exists and the year is supported is decided after the trailing check.
      {"trailing before a missing day", "2023-02-29x", kTrailing},
      {"trailing before the year range", "+12345-01-01 ", kTrailing},
      {"hyphen after a missing day", "2023-02-29-", kTrailing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto got = parse_date(c.in);
    ASSERT_FALSE(got.has_value());
    EXPECT_EQ(got.error(), c.want);
  }
}

}  // namespace
}  // namespace qm
