#include "core/date.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

#include "core/text.h"

namespace qm {

namespace {

// Room for any padded() text of a width up to 4, with the sign.
constexpr size_t kPaddedMax = 24;

// Writes at least `width` (<= 4) digits at p, zero-padded, and returns their end; a negative number keeps
// its sign in front of the padding. Written in place: month texts are made for every month of a run.
char* write_padded(char* p, int64_t value, size_t width) {
  char digits[20];
  const uint64_t magnitude =
      value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  const auto count =
      static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, magnitude).ptr - digits);
  if (value < 0) *p++ = '-';
  for (size_t i = count; i < width; ++i) *p++ = '0';
  std::memcpy(p, digits, count);
  return p + count;
}

std::string padded(int64_t value, size_t width) {
  char text[kPaddedMax];
  return std::string(text, write_padded(text, value, width));
}

std::string month_text_of(int64_t year, unsigned month) {
  char text[2 * kPaddedMax];
  char* p = write_padded(text, year, 4);
  *p++ = '-';
  p = write_padded(p, month, 2);
  std::memcpy(p, "-01", 3);
  return std::string(text, p + 3);
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The whole text as a decimal integer with an optional sign ('-' only when allowed); nothing else.
std::optional<int64_t> plain_integer(std::string_view text, bool allow_minus) {
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || (allow_minus && text[0] == '-'))) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  for (char c : text) {
    if (!is_digit(c)) return std::nullopt;
    value = value * 10 + (c - '0');  // callers pass at most four bytes
  }
  return negative ? -value : value;
}

enum class DateFault { kTooShort, kInvalid, kOutOfRange, kTooLong };

std::string fault_text(DateFault fault) {
  switch (fault) {
    case DateFault::kTooShort:
      return "premature end of input";
    case DateFault::kInvalid:
      return "input contains invalid characters";
    case DateFault::kOutOfRange:
      return "input is out of range";
    case DateFault::kTooLong:
      return "trailing input";
  }
  return "input contains invalid characters";
}

// Reads 1 to max_digits ASCII digits from the front of `rest`.
std::expected<int64_t, DateFault> take_number(std::string_view& rest, size_t max_digits) {
  if (rest.empty()) return std::unexpected(DateFault::kTooShort);
  if (!is_digit(rest[0])) return std::unexpected(DateFault::kInvalid);
  int64_t value = 0;
  size_t used = 0;
  while (used < rest.size() && used < max_digits && is_digit(rest[used])) {
    const int digit = rest[used] - '0';
    if (value > (std::numeric_limits<int64_t>::max() - digit) / 10) return std::unexpected(DateFault::kOutOfRange);
    value = value * 10 + digit;
    ++used;
  }
  rest.remove_prefix(used);
  return value;
}

std::expected<void, DateFault> take_hyphen(std::string_view& rest) {
  if (rest.empty()) return std::unexpected(DateFault::kTooShort);
  if (rest[0] != '-') return std::unexpected(DateFault::kInvalid);
  rest.remove_prefix(1);
  return {};
}

// Four unsigned digits at most; with a sign, any number of digits.
std::expected<int64_t, DateFault> take_year(std::string_view& rest) {
  rest = trim_start_white_space(rest);
  std::expected<int64_t, DateFault> year;
  if (!rest.empty() && (rest[0] == '-' || rest[0] == '+')) {
    const bool negative = rest[0] == '-';
    rest.remove_prefix(1);
    year = take_number(rest, std::numeric_limits<size_t>::max());
    if (year && negative) *year = -*year;
  } else {
    year = take_number(rest, 4);
  }
  if (year && (*year < std::numeric_limits<int32_t>::min() || *year > std::numeric_limits<int32_t>::max())) {
    return std::unexpected(DateFault::kOutOfRange);
  }
  return year;
}

std::expected<int64_t, DateFault> take_field(std::string_view& rest, int64_t low, int64_t high) {
  rest = trim_start_white_space(rest);
  auto value = take_number(rest, 2);
  if (value && (*value < low || *value > high)) return std::unexpected(DateFault::kOutOfRange);
  return value;
}

// The stored form "YYYY-MM-DD" of a real date, read without the general parser; any other text (blanks,
// other widths, a field out of range, a day the month lacks) is left to read_date, which gives its fault.
std::optional<Date> fixed_width_date(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (!is_digit(text[i])) return std::nullopt;
  }
  auto digits = [&](size_t at, size_t n) {
    int value = 0;
    for (size_t i = at; i < at + n; ++i) value = value * 10 + (text[i] - '0');
    return value;
  };
  const int month = digits(5, 2);
  const int day = digits(8, 2);
  if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  const Date date = make_date(digits(0, 4), static_cast<unsigned>(month), static_cast<unsigned>(day));
  if (!date.ok()) return std::nullopt;
  return date;
}

// The checks run in the order the text is read; whether the day exists and the year is supported is
// decided last, after the trailing-input check.
std::expected<Date, DateFault> read_date(std::string_view rest) {
  auto year = take_year(rest);
  if (!year) return std::unexpected(year.error());
  if (auto ok = take_hyphen(rest); !ok) return std::unexpected(ok.error());
  auto month = take_field(rest, 1, 12);
  if (!month) return std::unexpected(month.error());
  if (auto ok = take_hyphen(rest); !ok) return std::unexpected(ok.error());
  auto day = take_field(rest, 1, 31);
  if (!day) return std::unexpected(day.error());
  if (!rest.empty()) return std::unexpected(DateFault::kTooLong);
  if (*year < kMinYear || *year > kMaxYear) return std::unexpected(DateFault::kOutOfRange);
  const Date date = make_date(static_cast<int>(*year), static_cast<unsigned>(*month), static_cast<unsigned>(*day));
  if (!date.ok()) return std::unexpected(DateFault::kOutOfRange);
  return date;
}

}  // namespace

Date make_date(int year, unsigned month, unsigned day) {
  return Date{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
}

std::string month_text(Date date) {
  return month_text_of(static_cast<int>(date.year()), static_cast<unsigned>(date.month()));
}

std::string current_month_text(const Clock& clock) { return month_text(clock.today()); }

std::string next_month_text(std::string_view month) {
  const int64_t year = plain_integer(month.substr(0, 4), true).value_or(0);
  const int64_t number = month.size() >= 7 ? plain_integer(month.substr(5, 2), false).value_or(1) : 1;
  if (number < 12) return month_text_of(year, static_cast<unsigned>(number + 1));
  return month_text_of(year + 1, 1);
}

WriteResult<std::string> normalize_month(std::string_view text) {
  const std::string_view trimmed = trim_white_space(text);
  auto refuse = [&] { return std::unexpected(WriteError::invalid("bad month: " + quoted_prefix(trimmed))); };
  const size_t hyphen = trimmed.find('-');
  if (hyphen == std::string_view::npos) return refuse();
  const std::string_view year = trimmed.substr(0, hyphen);
  std::string_view month = trimmed.substr(hyphen + 1);
  month = month.substr(0, month.find('-'));
  if (year.size() != 4 || month.size() != 2) return refuse();
  // A stored month that is not a calendar month would make every later read of the plan fail.
  for (char c : year) {
    if (!is_digit(c)) return refuse();
  }
  if (!is_digit(month[0]) || !is_digit(month[1])) return refuse();
  const int number = (month[0] - '0') * 10 + (month[1] - '0');
  if (number < 1 || number > 12) return refuse();
  return std::string(year) + "-" + std::string(month) + "-01";
}

std::expected<Date, std::string> parse_date(std::string_view text) {
  // Nearly every stored and passed date has the fixed form.
  if (auto fixed = fixed_width_date(text)) return *fixed;
  auto date = read_date(text);
  if (!date) return std::unexpected(fault_text(date.error()));
  return *date;
}

std::string date_text(Date date) {
  return padded(static_cast<int>(date.year()), 4) + "-" + padded(static_cast<unsigned>(date.month()), 2) + "-" +
         padded(static_cast<unsigned>(date.day()), 2);
}

}  // namespace qm
