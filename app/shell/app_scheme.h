// The app scheme's answer to one request of the web view: a file of the asset table for the app's own origin,
// the plain-text 500 answer for any other host of the scheme.
#pragma once

#include <span>
#include <string_view>

#include "app/assets/asset_server.h"
#include "app/assets/asset_table.h"

namespace qm::shell {

// uri: the whole request URI; path: its path as the web view parsed it (no query, still percent-encoded).
assets::AssetResponse answer_app_scheme(std::span<const assets::AssetEntry> table, std::string_view uri,
                                        std::string_view path);

}  // namespace qm::shell
