#include "app/shell/navigation.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "app/shell/app_config.h"

namespace qm::shell {
namespace {

std::string lower_scheme(std::string_view uri) {
  const auto colon = uri.find(':');
  if (colon == std::string_view::npos) return {};
  std::string scheme(uri.substr(0, colon));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return scheme;
}

}  // namespace

bool is_app_uri(std::string_view uri) {
  if (!uri.starts_with(kAppOrigin)) return false;
  const std::string_view rest = uri.substr(kAppOrigin.size());
  // "quillmarsh://app.evil" or "quillmarsh://app@x" is another host.
  return rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#';
}

NavigationVerdict judge_navigation(std::string_view uri, bool user_gesture) {
  if (is_app_uri(uri)) return NavigationVerdict::kAllow;
  const std::string scheme = lower_scheme(uri);
  if (user_gesture && (scheme == "http" || scheme == "https" || scheme == "mailto")) {
    return NavigationVerdict::kOpenExternally;
  }
  return NavigationVerdict::kRefuse;
}

}  // namespace qm::shell
