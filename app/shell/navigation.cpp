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
  // "quillmarsh://app.evil", "quillmarsh://app@x" and "quillmarsh://app:80" are other hosts.
  return rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#';
}

NavigationVerdict judge_navigation(const NavigationRequest& request) {
  using V = NavigationVerdict;
  // There is one window: not even the app's own pages open another.
  if (is_app_uri(request.uri)) return request.new_window ? V::kRefuse : V::kAllow;
  // Only a link the user clicked goes to the browser. A script acting during a gesture (location,
  // window.open) did not show the user the address, and a form's post would reach the browser as a bare GET.
  const bool followed = request.cause == NavigationCause::kLinkClicked && request.user_gesture;
  const std::string scheme = lower_scheme(request.uri);
  if (followed && (scheme == "http" || scheme == "https" || scheme == "mailto")) {
    return V::kOpenExternally;
  }
  return V::kRefuse;
}

}  // namespace qm::shell
