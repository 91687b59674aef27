/*
 * Answers a web view request from the asset table once its URI passes the origin check.
 */
#include "app/shell/app_scheme.h"

#include "app/shell/navigation.h"

namespace qm::shell {

assets::AssetResponse answer_app_scheme(std::span<const assets::AssetEntry> table, std::string_view uri,
                                        std::string_view path) {
  if (!is_app_uri(uri)) return assets::failure_answer("not the app's origin");
  return assets::serve_asset(table, path);
}

}  // namespace qm::shell
