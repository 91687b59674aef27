// UTF-8 walking shared by the JSON string writer and the lossy and validity checks of core/json.h.
#pragma once

#include <cstddef>
#include <string_view>

namespace qm {

// U+FFFD, which stands for each ill-formed subpart.
inline constexpr std::string_view kUtf8Replacement = "\xEF\xBF\xBD";

// Length of the valid UTF-8 sequence at the front of non-empty bytes, or 0 with `bad` set to the length
// of its maximal ill-formed subpart: the bytes that one U+FFFD replaces (never fewer than 1).
size_t utf8_sequence_length(std::string_view bytes, size_t& bad);

// Walks the bytes as UTF-8, calling valid(sequence) for each character and invalid() for each maximal
// ill-formed subpart.
template <typename Valid, typename Invalid>
void walk_utf8(std::string_view bytes, Valid valid, Invalid invalid) {
  while (!bytes.empty()) {
    size_t bad = 0;
    const size_t n = utf8_sequence_length(bytes, bad);
    if (n == 0) {
      invalid();
      bytes.remove_prefix(bad);
    } else {
      valid(bytes.substr(0, n));
      bytes.remove_prefix(n);
    }
  }
}

}  // namespace qm
