#include "core/text.h"

#include <array>

#include "core/utf8.h"

namespace qm {

namespace {

// Every code point with the White_Space property, UTF-8 encoded. std::isspace knows only the ASCII ones.
constexpr std::array<std::string_view, 25> kWhiteSpace = {
    "\t",           "\n",           "\v",           "\f",           "\r",
    " ",            "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80",
    "\xE2\x80\x81", "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85",
    "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A",
    "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80",
};

// The ASCII members of White_Space: tab, line feed, vertical tab, form feed, carriage return and space.
bool is_ascii_white_space(unsigned char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// An ASCII byte is a whole character, so it alone decides; only a byte of a multi-byte character needs the
// table.
size_t white_space_prefix(std::string_view text) {
  if (text.empty()) return 0;
  const auto first = static_cast<unsigned char>(text.front());
  if (first < 0x80) return is_ascii_white_space(first) ? 1 : 0;
  for (std::string_view w : kWhiteSpace) {
    if (text.starts_with(w)) return w.size();
  }
  return 0;
}

// Each encoding ends a character only when it starts at a lead byte, which a multi-byte encoding does, so
// matching the whole encoding at the end cannot split a character of valid UTF-8.
size_t white_space_suffix(std::string_view text) {
  if (text.empty()) return 0;
  const auto last = static_cast<unsigned char>(text.back());
  if (last < 0x80) return is_ascii_white_space(last) ? 1 : 0;
  for (std::string_view w : kWhiteSpace) {
    if (text.ends_with(w)) return w.size();
  }
  return 0;
}

}  // namespace

std::string_view trim_start_white_space(std::string_view text) {
  while (size_t n = white_space_prefix(text)) text.remove_prefix(n);
  return text;
}

std::string_view trim_white_space(std::string_view text) {
  text = trim_start_white_space(text);
  while (size_t n = white_space_suffix(text)) text.remove_suffix(n);
  return text;
}

std::string quoted_prefix(std::string_view text) {
  size_t end = 0;
  for (size_t count = 0; end < text.size(); ++count) {
    if (count == kQuotedPrefixCharacters) return std::string(text.substr(0, end)) + "\u2026";
    size_t bad = 0;
    const size_t n = utf8_sequence_length(text.substr(end), bad);
    end += n == 0 ? bad : n;
  }
  return std::string(text);
}

}  // namespace qm
