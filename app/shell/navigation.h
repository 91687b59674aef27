// Where the web view may go: only the app's own origin, in its one window; a web link the user follows opens
// in the user's browser instead, and everything else is refused.
#pragma once

#include <string_view>

namespace qm::shell {

enum class NavigationVerdict { kAllow, kOpenExternally, kRefuse };

// How a navigation began, as far as the verdict cares.
enum class NavigationCause { kLinkClicked, kFormSubmitted, kOther };

struct NavigationRequest {
  std::string_view uri;
  NavigationCause cause = NavigationCause::kOther;
  bool user_gesture = false;  // the user's click or key, not a script acting alone
  bool new_window = false;    // aimed at another window: target="_blank", window.open
};

// Where a navigation of the web view may go: kAllow lets it load in the window, kOpenExternally hands the
// address to the user's browser, kRefuse drops it.
NavigationVerdict judge_navigation(const NavigationRequest& request);

// Whether uri lies on the app's own origin (scheme and host both match, nothing after the host but a path).
bool is_app_uri(std::string_view uri);

}  // namespace qm::shell
