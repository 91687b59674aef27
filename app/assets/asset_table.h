// The page's files compiled into the program: each entry is a path ("/index.html") and the file's bytes
// compressed with Brotli. The tables themselves are generated at build time by qm_embed_assets.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qm::assets {

struct AssetEntry {
  std::string_view path;
  size_t size = 0;  // bytes of the file before compression
  std::span<const unsigned char> brotli;
};

// The entry whose path equals path byte for byte, or null.
const AssetEntry* find_asset(std::span<const AssetEntry> table, std::string_view path);

// The file's bytes; nothing when the body does not decode to exactly the recorded size.
std::optional<std::string> decompress_asset(const AssetEntry& entry);

// The front end's build output (frontend/dist).
std::span<const AssetEntry> embedded_assets();

// The window icon in several sizes, keyed "/16x16.png" and so on.
std::span<const AssetEntry> window_icons();

}  // namespace qm::assets
