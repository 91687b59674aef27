/*
 * Decodes one UTF-8 sequence at a time: the lead byte fixes the length and the range of the second
 * byte, then the following bytes are checked.
 */
#include "core/utf8.h"

namespace qm {
namespace {

bool is_continuation(unsigned char c) { return c >= 0x80 && c <= 0xBF; }

}  // namespace

size_t utf8_sequence_length(std::string_view bytes, size_t& bad) {
  const auto b0 = static_cast<unsigned char>(bytes[0]);
  bad = 1;
  if (b0 < 0x80) return 1;
  size_t need = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 1;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 2;
    if (b0 == 0xE0) low = 0xA0;   // no overlong forms
    if (b0 == 0xED) high = 0x9F;  // no surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    need = 3;
    if (b0 == 0xF0) low = 0x90;
    if (b0 == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  for (size_t i = 1; i <= need; ++i) {
    if (i >= bytes.size()) return 0;
    const auto c = static_cast<unsigned char>(bytes[i]);
    const bool ok = i == 1 ? (c >= low && c <= high) : is_continuation(c);
    if (!ok) return 0;
    // Grows with each accepted byte: E2 82 41 fails at the third byte with bad at 2, so the caller
    // resumes at 41.
    bad = i + 1;
  }
  return need + 1;
}

}  // namespace qm
