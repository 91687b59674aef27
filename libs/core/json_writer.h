// JsonWriter: JSON text written as the caller walks its values, in the system's forms (the number text of
// json_real_text, lossy UTF-8 strings). dump_json writes through it, so a document written straight to
// text has the bytes that dumping the same value as a tree would give.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace qm {

class JsonWriter {
 public:
  void begin_object() { open('{'); }
  void end_object() { close('}'); }
  void begin_array() { open('['); }
  void end_array() { close(']'); }

  // A member's key in the object being written; the member's value is the next value written.
  void key(std::string_view name) {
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
    used_ += static_cast<size_t>(std::to_chars(p, p + kMax, value).ptr - p);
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
