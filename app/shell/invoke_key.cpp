/*
 * Reads 16 bytes from the kernel's random source and writes them as key text; the encoding is a
 * separate function of its input alone, so fixed bytes give a fixed key.
 */
#include "app/shell/invoke_key.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace qm::shell {
namespace {

constexpr std::string_view kZ85 =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.-:+=^!/*?&<>()[]{}@%$#";

}  // namespace

std::string invoke_key_text(const std::array<uint8_t, 16>& bytes) {
  std::string key;
  key.reserve(20);
  for (size_t word = 0; word < 4; ++word) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = (value << 8) | bytes[word * 4 + i];
    char digits[5];
    // The remainder gives the last digit first, so the array is filled from its end. Five digits
    // suffice, as 85^5 exceeds 2^32.
    for (int d = 4; d >= 0; --d) {
      digits[d] = kZ85[value % 85];
      value /= 85;
    }
    key.append(digits, 5);
  }
  return key;
}

std::expected<std::string, std::string> make_invoke_key() {
  std::array<uint8_t, 16> bytes{};
  size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (got < 0) {
      // Interrupted by a signal before any byte came: ask again.
      if (errno == EINTR) continue;
      return std::unexpected(std::string("getrandom: ") + std::strerror(errno));
    }
    filled += static_cast<size_t>(got);
  }
  return invoke_key_text(bytes);
}

}  // namespace qm::shell
