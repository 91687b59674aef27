#include "core/json_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/utf8.h"

namespace qm {
namespace {

// The text of a real: null when not finite.
char* write_real_text(char* p, double value) {
  if (!std::isfinite(value)) {
    std::memcpy(p, "null", 4);
    return p + 4;
  }
  return write_real_digits(p, value, 1e-5);
}

// Writes the text of a non-zero real that is a whole number of cents as the digit generator would and
// returns its end; null for any other real. Money is all such reals, and this is several times faster.
char* write_cents(char* out, double value) {
  if (!(std::fabs(value) < kCentsBelow)) return nullptr;
  const double scaled = value * 100.0;
  const auto cents = static_cast<int64_t>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
  if (static_cast<double>(cents) / 100.0 != value) return nullptr;
  *out = '-';
  out += cents < 0 ? 1 : 0;
  return write_cents_text(
      out, cents < 0 ? uint64_t{0} - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents));
}

}  // namespace

char* write_rounded_real(char* p, double scaled) { return write_real_text(p, std::round(scaled) / 100.0); }

void JsonWriter::real(double value) {
  separate();
  char* p = room(kRealDigitsMax);
  used_ += static_cast<size_t>(write_real_text(p, value) - p);
}

std::string JsonWriter::take() {
  buffer_.resize(used_);
  used_ = 0;
  first_ = true;
  return std::move(buffer_);
}

void JsonWriter::grow(size_t bytes) {
  // The room is left as it is, not filled: every byte of it is written before it is part of the text.
  buffer_.resize_and_overwrite(std::max({buffer_.size() * 2, used_ + bytes, size_t{256}}),
                               [](char*, size_t size) { return size; });
}

void JsonWriter::append_string(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  // Each byte takes at most six ("\u001f"); the quotes two.
  char* const start = room(bytes.size() * 6 + 2);
  char* p = start;
  *p++ = '"';
  // A leading run of printable ASCII other than '"' and '\\' goes out as it stands: most texts (every key
  // of the documents) are nothing else.
  size_t plain = 0;
  while (plain < bytes.size()) {
    const auto c = static_cast<unsigned char>(bytes[plain]);
    if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') break;
    ++plain;
  }
  std::memcpy(p, bytes.data(), plain);
  p += plain;
  bytes.remove_prefix(plain);
  auto two = [&](char escaped) {
    *p++ = '\\';
    *p++ = escaped;
  };
  walk_utf8(
      bytes,
      [&](std::string_view ch) {
        const auto c = static_cast<unsigned char>(ch[0]);
        switch (c) {
          case '"':
            return two('"');
          case '\\':
            return two('\\');
          case '\b':
            return two('b');
          case '\f':
            return two('f');
          case '\n':
            return two('n');
          case '\r':
            return two('r');
          case '\t':
            return two('t');
          default:
            break;
        }
        if (c < 0x20) {
          std::memcpy(p, "\\u00", 4);
          p[4] = kHex[c >> 4];
          p[5] = kHex[c & 0xF];
          p += 6;
        } else {
          std::memcpy(p, ch.data(), ch.size());
          p += ch.size();
        }
      },
      [&] {
        std::memcpy(p, kUtf8Replacement.data(), kUtf8Replacement.size());
        p += kUtf8Replacement.size();
      });
  *p++ = '"';
  used_ += static_cast<size_t>(p - start);
}

char* write_real_digits(char* p, double value, double exp_below) {
  char* const end = p + kRealDigitsMax;
  if (value == 0.0) {
    const std::string_view zero = std::signbit(value) ? "-0.0" : "0.0";
    std::memcpy(p, zero.data(), zero.size());
    return p + zero.size();
  }
  if (char* cents = write_cents(p, value)) return cents;
  const double magnitude = std::fabs(value);
  if (magnitude >= 1e16 || magnitude < exp_below) {
    // to_chars writes "1.5e-07": the exponent loses its '+' and its leading zeros.
    char* const stop = std::to_chars(p, end, value, std::chars_format::scientific).ptr;
    char* e = std::find(p, stop, 'e') + 1;
    char* digits = e;
    if (*digits == '-') *e++ = '-';
    ++digits;  // the sign: to_chars always writes one
    while (stop - digits > 1 && *digits == '0') ++digits;
    std::memmove(e, digits, static_cast<size_t>(stop - digits));
    return e + (stop - digits);
  }
  // Fixed notation: plain to_chars would switch to exponent form whenever that is shorter ("1e+06").
  char* const stop = std::to_chars(p, end, value, std::chars_format::fixed).ptr;
  if (std::find(p, stop, '.') != stop) return stop;
  std::memcpy(stop, ".0", 2);
  return stop + 2;
}

}  // namespace qm
