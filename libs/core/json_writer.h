// JsonWriter: JSON text written as the caller walks its values, in the system's forms (the number text of
// json_real_text, lossy UTF-8 strings). dump_json writes through it, so a document written straight to
// text has the bytes that dumping the same value as a tree would give. JsonKey: the keys written in the
// source, checked and quoted when compiled.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace qm {

// Writes the decimal digits of the value at p and returns their end. Faster than std::to_chars, which
// the documents' many short numbers would spend most of their time in.
inline char* write_decimal(char* p, uint64_t value) {
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  static constexpr uint64_t kPowers[] = {1ULL,
                                         10ULL,
                                         100ULL,
                                         1000ULL,
                                         10000ULL,
                                         100000ULL,
                                         1000000ULL,
                                         10000000ULL,
                                         100000000ULL,
                                         1000000000ULL,
                                         10000000000ULL,
                                         100000000000ULL,
                                         1000000000000ULL,
                                         10000000000000ULL,
                                         100000000000000ULL,
                                         1000000000000000ULL,
                                         10000000000000000ULL,
                                         100000000000000000ULL,
                                         1000000000000000000ULL,
                                         10000000000000000000ULL};
  // The digit count from the bit length (log10 2 ≈ 1233 / 4096), one lower below the next power of ten.
  const auto bits = static_cast<unsigned>(64 - __builtin_clzll(value | 1));
  const unsigned guess = (bits * 1233) >> 12;
  const size_t digits = guess + 1 - (value < kPowers[guess] ? 1 : 0) + (value == 0 ? 1 : 0);
  char* const end = p + digits;
  char* q = end;
  if (value <= 0xFFFFFFFFULL) {
    // 32-bit division is much cheaper, and almost every number of the documents fits.
    auto small = static_cast<uint32_t>(value);
    while (small >= 100) {
      q -= 2;
      std::memcpy(q, kPairs + 2 * (small % 100), 2);
      small /= 100;
    }
    value = small;
  } else {
    while (value >= 100) {
      q -= 2;
      std::memcpy(q, kPairs + 2 * (value % 100), 2);
      value /= 100;
    }
  }
  if (value >= 10) {
    std::memcpy(q - 2, kPairs + 2 * value, 2);
  } else {
    q[-1] = static_cast<char>('0' + value);
  }
  return end;
}

// The same for any integer, with its sign.
inline char* write_integer(char* p, int64_t value) {
  if (value >= 0) return write_decimal(p, static_cast<uint64_t>(value));
  *p = '-';
  return write_decimal(p + 1, uint64_t{0} - static_cast<uint64_t>(value));
}
inline char* write_integer(char* p, uint64_t value) { return write_decimal(p, value); }

// A key written in the source ("amount"): checked when compiled to need no escaping, and kept with its
// quotes and colon so that writing it is one fixed-size copy.
class JsonKey {
 public:
  static constexpr size_t kMaxBytes = 40;  // with the quotes and the colon

  consteval JsonKey(const char* name) {
    const std::string_view text(name);
    if (text.size() + 3 > kMaxBytes) throw "JsonKey: name too long";
    bytes_[0] = '"';
    for (size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (c < 0x20 || c > 0x7e || c == '"' || c == '\\') throw "JsonKey: name needs escaping";
      bytes_[i + 1] = c;
    }
    bytes_[text.size() + 1] = '"';
    bytes_[text.size() + 2] = ':';
    size_ = text.size() + 3;
  }

  // The key of an integer's decimal text ("10", "-4"), made once for a document's many uses of it.
  static JsonKey of_integer(int64_t value) {
    JsonKey key;
    key.bytes_[0] = '"';
    char* end = write_integer(key.bytes_ + 1, value);
    *end++ = '"';
    *end++ = ':';
    key.size_ = static_cast<size_t>(end - key.bytes_);
    return key;
  }

  // "name": and room after it up to kMaxBytes.
  const char* bytes() const { return bytes_; }
  size_t size() const { return size_; }

 private:
  JsonKey() = default;

  char bytes_[kMaxBytes] = {};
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
    separate();
    std::memcpy(room(JsonKey::kMaxBytes), name.bytes(), JsonKey::kMaxBytes);
    used_ += name.size();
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
  void cents(double scaled);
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
