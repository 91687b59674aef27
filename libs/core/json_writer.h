// JsonWriter: JSON text written as the caller walks its values, in the system's forms (the number text of
// json_real_text, lossy UTF-8 strings). dump_json writes through it, so a document written straight to
// text has the bytes that dumping the same value as a tree would give. JsonKey: the keys written in the
// source, checked and quoted when compiled.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

namespace digits {

// "00" to "99", two bytes each: digits are written a pair at a time.
inline constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Digits come from a fixed-point number: n × ceil(2^48 / 10^(k-2)) for n below 10^k (k = 4, 6, 8) holds
// n's top pair above bit 48, and each time its fraction is multiplied by 100 the next pair rises there.
// No step divides, and every pair is exact because n × 10^(k-2) < 2^48 for k <= 8.
inline constexpr unsigned kPoint = 48;
inline constexpr uint64_t kFraction = (uint64_t{1} << kPoint) - 1;
inline constexpr uint64_t kScale4 = ((uint64_t{1} << kPoint) + 99) / 100;
inline constexpr uint64_t kScale6 = ((uint64_t{1} << kPoint) + 9999) / 10000;
inline constexpr uint64_t kScale8 = ((uint64_t{1} << kPoint) + 999999) / 1000000;

// The pair after the last one taken from the fixed-point digits; `fixed` moves on to it.
inline unsigned next_pair(uint64_t& fixed) {
  fixed = (fixed & kFraction) * 100;
  return static_cast<unsigned>(fixed >> kPoint);
}

// Writes the top pair of the fixed-point digits, or only its second digit when kLone, and kMore pairs
// after it; returns their end. The counts are fixed so that the compiler writes the steps out.
template <int kMore, bool kLone>
inline char* write_fixed(char* p, uint64_t& fixed) {
  const auto top = static_cast<unsigned>(fixed >> kPoint);
  if constexpr (kLone) {
    *p++ = static_cast<char>('0' + top);
  } else {
    std::memcpy(p, kPairs + 2 * top, 2);
    p += 2;
  }
  for (int i = 0; i < kMore; ++i) {
    std::memcpy(p, kPairs + 2 * next_pair(fixed), 2);
    p += 2;
  }
  return p;
}

// Writes the digits of 100 <= n < 10^8 but its last kHeld pairs, which are left for the caller to
// take from `fixed` with next_pair().
template <int kHeld>
inline char* write_leading(char* p, uint32_t n, uint64_t& fixed) {
  if (n < 10000) {
    fixed = n * kScale4;
    return n < 1000 ? write_fixed<1 - kHeld, true>(p, fixed) : write_fixed<1 - kHeld, false>(p, fixed);
  }
  if (n < 1000000) {
    fixed = n * kScale6;
    return n < 100000 ? write_fixed<2 - kHeld, true>(p, fixed) : write_fixed<2 - kHeld, false>(p, fixed);
  }
  fixed = n * kScale8;
  return n < 10000000 ? write_fixed<3 - kHeld, true>(p, fixed) : write_fixed<3 - kHeld, false>(p, fixed);
}

// The digits of n < 10^8, without leading zeros ("0" for zero).
inline char* write_short(char* p, uint32_t n) {
  if (n >= 100) {
    uint64_t fixed = 0;
    return write_leading<0>(p, n, fixed);
  }
  if (n < 10) {
    *p = static_cast<char>('0' + n);
    return p + 1;
  }
  std::memcpy(p, kPairs + 2 * n, 2);
  return p + 2;
}

// All eight digits of n < 10^8, leading zeros included.
inline char* write_eight(char* p, uint32_t n) {
  uint64_t fixed = n * kScale8;
  return write_fixed<3, false>(p, fixed);
}

// Writes '.' and the pair of cents, whose second digit is left out when it is 0 ("12.5", "3.0" as the
// digit generator writes them); returns the end.
inline char* write_cents_pair(char* p, unsigned pair) {
  p[0] = '.';
  std::memcpy(p + 1, kPairs + 2 * pair, 2);
  return p + (p[2] == '0' ? 2 : 3);
}

}  // namespace digits

// Writes the decimal digits of the value at p and returns their end. Faster than std::to_chars, which
// the documents' many short numbers would spend most of their time in.
inline char* write_decimal(char* p, uint64_t value) {
  constexpr uint64_t kEight = 100000000;
  if (value < kEight) return digits::write_short(p, static_cast<uint32_t>(value));
  if (value < kEight * kEight) {
    p = digits::write_short(p, static_cast<uint32_t>(value / kEight));
    return digits::write_eight(p, static_cast<uint32_t>(value % kEight));
  }
  const uint64_t low = value % (kEight * kEight);
  p = digits::write_short(p, static_cast<uint32_t>(value / (kEight * kEight)));
  p = digits::write_eight(p, static_cast<uint32_t>(low / kEight));
  return digits::write_eight(p, static_cast<uint32_t>(low % kEight));
}

// The same for any integer, with its sign.
inline char* write_integer(char* p, int64_t value) {
  if (value >= 0) return write_decimal(p, static_cast<uint64_t>(value));
  *p = '-';
  return write_decimal(p + 1, uint64_t{0} - static_cast<uint64_t>(value));
}
inline char* write_integer(char* p, uint64_t value) { return write_decimal(p, value); }

// Below this magnitude neighbouring doubles lie far closer together than a cent, so a whole number of
// cents has exactly its decimal text (at most two places) as its shortest round-trip digits.
inline constexpr double kCentsBelow = 1099511627776.0;  // 2^40

// Writes the text of cents / 100 for cents below kCentsBelow × 100, without a sign ("0.05", "12.5",
// "3.0"), and returns its end; writes at most 20 bytes.
inline char* write_cents_text(char* p, uint64_t cents) {
  constexpr uint64_t kEight = 100000000;
  if (cents < 100) {
    p[0] = '0';
    return digits::write_cents_pair(p + 1, static_cast<unsigned>(cents));
  }
  uint64_t fixed = 0;
  if (cents < kEight) {
    p = digits::write_leading<1>(p, static_cast<uint32_t>(cents), fixed);
  } else {
    p = digits::write_short(p, static_cast<uint32_t>(cents / kEight));
    fixed = (cents % kEight) * digits::kScale8;
    p = digits::write_fixed<2, false>(p, fixed);
  }
  return digits::write_cents_pair(p, digits::next_pair(fixed));
}

// The text of round(scaled) / 100 where that is not a whole number of cents below kCentsBelow: large
// amounts and null for what is not finite.
char* write_rounded_real(char* p, double scaled);

// Writes the text of round(scaled) / 100, halves away from zero, as the real's text, and returns its
// end; writes at most 40 bytes.
inline char* write_scaled_cents(char* p, double scaled) {
  const double magnitude = std::fabs(scaled);
  if (!(magnitude < kCentsBelow * 100.0)) [[unlikely]] {
    return write_rounded_real(p, scaled);
  }
  // std::round without the library call: the fraction is exact below 2^52.
  auto whole = static_cast<int64_t>(magnitude);
  if (magnitude - static_cast<double>(whole) >= 0.5) ++whole;
  // What rounds to zero keeps its sign, as the real -0.0 does: -0.001 is "-0.0".
  *p = '-';
  p += std::signbit(scaled) ? 1 : 0;
  return write_cents_text(p, static_cast<uint64_t>(whole));
}

// A key written in the source ("amount"): checked when compiled to need no escaping, and kept with its
// quotes and colon, and a comma before them, so that writing it is one fixed-size copy.
class JsonKey {
 public:
  static constexpr size_t kMaxBytes = 40;  // with the quotes and the colon
  // Room for the comma and any key of_integer makes: "-9223372036854775808" and its colon.
  static constexpr size_t kIntegerBytes = 24;

  consteval JsonKey(const char* name) {
    const std::string_view text(name);
    if (text.size() + 3 > kMaxBytes) throw "JsonKey: name too long";
    for (char c : text) {
      if (!plain(c)) throw "JsonKey: name needs escaping";
    }
    set(text);
  }

  // The key of a text that needs no escaping and fits (a month text), or null for any other text.
  static std::optional<JsonKey> of_text(std::string_view text) {
    if (text.size() + 3 > kMaxBytes) return std::nullopt;
    for (char c : text) {
      if (!plain(c)) return std::nullopt;
    }
    JsonKey key;
    key.set(text);
    return key;
  }

  // The key of an integer's decimal text ("10", "-4"), made once for a document's many uses of it.
  static JsonKey of_integer(int64_t value) {
    JsonKey key;
    key.bytes_[1] = '"';
    char* end = write_integer(key.bytes_ + 2, value);
    *end++ = '"';
    *end++ = ':';
    key.size_ = static_cast<size_t>(end - key.bytes_ - 1);
    return key;
  }

  // "name": and room after it up to kMaxBytes.
  const char* bytes() const { return bytes_ + 1; }
  size_t size() const { return size_; }
  // The name as a JSON string: "name".
  std::string_view quoted() const { return std::string_view(bytes_ + 1, size_ - 1); }

  // Writes the key at p, after a comma unless it is the first member, and returns its end; copies kCopy
  // bytes, which must hold the key and its comma.
  template <size_t kCopy = kMaxBytes + 1>
  char* write(char* p, bool first) const {
    static_assert(kCopy <= kMaxBytes + 1);
    const size_t skip = first ? 1 : 0;
    std::memcpy(p, bytes_ + skip, kCopy);
    return p + size_ + 1 - skip;
  }

 private:
  JsonKey() = default;

  // Printable ASCII other than '"' and '\\': written as it stands.
  static constexpr bool plain(char c) { return c >= 0x20 && c <= 0x7e && c != '"' && c != '\\'; }

  constexpr void set(std::string_view text) {
    bytes_[1] = '"';
    for (size_t i = 0; i < text.size(); ++i) bytes_[i + 2] = text[i];
    bytes_[text.size() + 2] = '"';
    bytes_[text.size() + 3] = ':';
    size_ = text.size() + 3;
  }

  // ',' then the key; the room after it lets write() copy a fixed size from either start.
  char bytes_[kMaxBytes + 2] = {','};
  size_t size_ = 0;
};

class JsonWriter {
 public:
  void begin_object() { open('{'); }
  void end_object() { close('}'); }
  void begin_array() { open('['); }
  void end_array() { close(']'); }

  // A member's key in the object being written; the member's value is the next value written.
  void key(const JsonKey& name) {
    char* const p = room(JsonKey::kMaxBytes + 1);
    used_ += static_cast<size_t>(name.write(p, first_) - p);
    first_ = true;
  }

  // A key of any bytes, escaped as string() escapes them.
  void key_bytes(std::string_view name) {
    separate();
    append_string(name);
    put(':');
    first_ = true;
  }

  void null() {
    separate();
    put("null");
  }
  void boolean(bool value) {
    separate();
    put(value ? std::string_view("true") : std::string_view("false"));
  }
  void integer(int64_t value) {
    separate();
    append_digits(value);
  }
  void unsigned_integer(uint64_t value) {
    separate();
    append_digits(value);
  }
  // Shortest round-trip digits as json_real_text writes them; null when not finite.
  void real(double value);
  // The real round(scaled) / 100, halves away from zero, as real() writes it: an amount in cents from its
  // value times 100, written from the whole cents without dividing.
  void cents(double scaled) {
    separate();
    char* const p = room(kCentsMax);
    used_ += static_cast<size_t>(write_scaled_cents(p, scaled) - p);
  }
  // A member of the object being written whose value cents() writes: the key and its value with one
  // reservation, for the documents' many id-keyed amounts.
  void cents_member(const JsonKey& name, double scaled) {
    char* const p = room(JsonKey::kMaxBytes + 1 + kCentsMax);
    char* const end = write_scaled_cents(name.write(p, first_), scaled);
    first_ = false;
    used_ += static_cast<size_t>(end - p);
  }
  // An object of `count` members whose values cents() writes, each member's key and scaled amount from
  // next() as a pair (const JsonKey*, double), in that order; every key with its comma fits in kKeyBytes.
  // One reservation serves them all: the documents' id-keyed amounts are most of their text.
  template <size_t kKeyBytes, typename Next>
  void cents_object(size_t count, Next next) {
    separate();
    char* const start = room(2 + count * (kKeyBytes + kCentsMax));
    char* p = start;
    *p++ = '{';
    for (size_t i = 0; i < count; ++i) {
      const auto [name, scaled] = next();
      p = write_scaled_cents(i == 0 ? name->template write<kKeyBytes>(p, true)
                                    : name->template write<kKeyBytes>(p, false),
                             scaled);
    }
    *p++ = '}';
    used_ += static_cast<size_t>(p - start);
  }
  // The bytes as a JSON string; each invalid UTF-8 sequence becomes U+FFFD.
  void string(std::string_view bytes) {
    separate();
    append_string(bytes);
  }
  // A value that is already JSON text, written as it stands.
  void raw(std::string_view json_text) {
    separate();
    put(json_text);
  }

  // Bytes written so far.
  size_t size() const { return used_; }
  // Makes room for at least `bytes` more without growing again.
  void reserve(size_t bytes) {
    if (buffer_.size() - used_ < bytes) grow(bytes);
  }
  // The text written; the writer is left empty.
  std::string take();

 private:
  static constexpr size_t kCentsMax = 40;  // what write_scaled_cents may write

  // The buffer is kept larger than the text and written through a pointer: std::string's own appends
  // are calls into the library, several times slower for the many short pieces of a document.
  char* room(size_t bytes) {
    reserve(bytes);
    return buffer_.data() + used_;
  }
  void put(char c) {
    *room(1) = c;
    ++used_;
  }
  void put(std::string_view text) {
    std::memcpy(room(text.size()), text.data(), text.size());
    used_ += text.size();
  }
  void separate() {
    if (!first_) put(',');
    first_ = false;
  }
  void open(char bracket) {
    separate();
    put(bracket);
    first_ = true;
  }
  void close(char bracket) {
    put(bracket);
    first_ = false;
  }
  template <typename Integer>
  void append_digits(Integer value) {
    constexpr size_t kMax = 20;  // digits and sign of any 64-bit integer
    char* p = room(kMax);
    used_ += static_cast<size_t>(write_integer(p, value) - p);
  }
  void append_string(std::string_view bytes);
  void grow(size_t bytes);

  std::string buffer_;  // text in [0, used_); the rest is room
  size_t used_ = 0;
  bool first_ = true;  // nothing written yet in the open container, or a key was just written
};

// Room that write_real_digits may need.
inline constexpr size_t kRealDigitsMax = 40;

// Writes at p the shortest digits that read back as the same finite real and returns their end: ".0" on
// whole values, exponent form ("1e16", "1.5e-7") when |x| >= 1e16 or 0 < |x| < exp_below, "-0.0" for
// negative zero.
char* write_real_digits(char* p, double value, double exp_below);

}  // namespace qm
