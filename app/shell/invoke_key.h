// The per-run invoke key: 16 random bytes as four big-endian 32-bit words, each written as five Z85 digits
// (most significant first), 20 characters in all. Only calls that carry it are served.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <string>

namespace qm::shell {

// The key text of 16 bytes.
std::string invoke_key_text(const std::array<uint8_t, 16>& bytes);

// A fresh key from the operating system's random source (getrandom); the reason when it refuses.
std::expected<std::string, std::string> make_invoke_key();

}  // namespace qm::shell
