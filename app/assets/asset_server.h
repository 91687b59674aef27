// Answers the web view's requests on the app scheme from an asset table: the path, then path + ".html", then
// path + "/index.html", then "index.html", so every unknown path shows the single page.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "app/assets/asset_table.h"

namespace qm::assets {

struct AssetResponse {
  int status = 200;
  std::string mime_type;
  std::string body;
};

// The answer for a request path (as the scheme request gives it, with its leading "/"). Status 500 with a
// plain-text body when no file can be produced.
AssetResponse serve_asset(std::span<const AssetEntry> table, std::string_view request_path);

// The plain-text 500 answer, for a request that gets no file.
AssetResponse failure_answer(std::string text);

// The MIME type of a file by its extension, and by its first bytes when the extension says nothing.
std::string mime_type_for(std::string_view path, std::string_view content);

}  // namespace qm::assets
