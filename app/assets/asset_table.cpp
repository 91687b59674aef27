#include "app/assets/asset_table.h"

#include <brotli/decode.h>

#include <algorithm>

namespace qm::assets {

const AssetEntry* find_asset(std::span<const AssetEntry> table, std::string_view path) {
  auto it = std::find_if(table.begin(), table.end(), [&](const AssetEntry& e) { return e.path == path; });
  return it == table.end() ? nullptr : &*it;
}

std::optional<std::string> decompress_asset(const AssetEntry& entry) {
  std::string out(entry.size, '\0');
  size_t decoded = entry.size;
  // An output buffer of exactly the recorded size makes a longer stream fail; the count catches a shorter one.
  const auto result = BrotliDecoderDecompress(entry.brotli.size(), entry.brotli.data(), &decoded,
                                              reinterpret_cast<uint8_t*>(out.data()));
  if (result != BROTLI_DECODER_RESULT_SUCCESS || decoded != entry.size) return std::nullopt;
  return out;
}

}  // namespace qm::assets
