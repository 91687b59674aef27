// Where the web view may go: only the app's own origin; a web link the user follows opens in the user's
// browser instead, and everything else is refused.
#pragma once

#include <string_view>

namespace qm::shell {

enum class NavigationVerdict { kAllow, kOpenExternally, kRefuse };

// user_gesture: the navigation came from the user's click, not from a script.
NavigationVerdict judge_navigation(std::string_view uri, bool user_gesture);

// Whether uri lies on the app's own origin (scheme and host both match, nothing after the host but a path).
bool is_app_uri(std::string_view uri);

}  // namespace qm::shell
