#include "app/shell/navigation.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace qm::shell {

void PrintTo(NavigationVerdict v, std::ostream* os) {
  *os << (v == NavigationVerdict::kAllow            ? "allow"
          : v == NavigationVerdict::kOpenExternally ? "open externally"
                                                    : "refuse");
}

namespace {

using V = NavigationVerdict;
using C = NavigationCause;

constexpr C kCauses[] = {C::kLinkClicked, C::kFormSubmitted, C::kOther};

std::string label(const NavigationRequest& r) {
  const char* cause = r.cause == C::kLinkClicked ? "link" : r.cause == C::kFormSubmitted ? "form" : "other";
  return std::string(r.uri) + " " + cause + (r.user_gesture ? " gesture" : " script") +
         (r.new_window ? " new-window" : " this-window");
}

TEST(JudgeNavigation, KeepsTheWindowOnTheAppsOrigin) {
  struct Case {
    const char* uri;
    bool gesture;
    NavigationVerdict want;
  } cases[] = {
      {"quillmarsh://app/index.html", false, V::kAllow},
      {"quillmarsh://app", false, V::kAllow},
      {"quillmarsh://app/?tab=bills#top", false, V::kAllow},
      {"quillmarsh://app.example.com/index.html", true, V::kRefuse},
      {"quillmarsh://app@evil/index.html", true, V::kRefuse},
      {"quillmarsh://other/index.html", true, V::kRefuse},
      {"https://example.com/help", true, V::kOpenExternally},
      {"HTTP://example.com/", true, V::kOpenExternally},
      {"mailto:someone@example.com", true, V::kOpenExternally},
      {"https://example.com/help", false, V::kRefuse},
      {"file:///etc/passwd", true, V::kRefuse},
      {"about:blank", false, V::kRefuse},
      {"javascript:alert(1)", true, V::kRefuse},
      {"data:text/html,<p>x</p>", true, V::kRefuse},
      {"", true, V::kRefuse},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.uri);
    EXPECT_EQ(judge_navigation({c.uri, C::kLinkClicked, c.gesture, false}), c.want);
  }
}

// Every way the page can head for an address outside the app: only a web link that the user clicks leaves,
// and then for the browser, whether it was aimed at this window or a new one.
TEST(JudgeNavigation, LetsOnlyAClickedWebLinkLeaveAndThenForTheBrowser) {
  struct Case {
    const char* uri;
    bool web;  // a clicked link opens it externally
  } cases[] = {
      {"https://example.com/", true},
      {"http://127.0.0.1:8001/", true},
      {"file:///etc/passwd", false},
      {"data:text/html,<script>alert(1)</script>", false},
      {"quillmarsh://app.evil/", false},
  };
  for (const auto& c : cases) {
    for (const C cause : kCauses) {
      for (const bool gesture : {false, true}) {
        for (const bool new_window : {false, true}) {
          const NavigationRequest request{c.uri, cause, gesture, new_window};
          SCOPED_TRACE(label(request));
          const bool followed = cause == C::kLinkClicked && gesture;
          EXPECT_EQ(judge_navigation(request), c.web && followed ? V::kOpenExternally : V::kRefuse);
        }
      }
    }
  }
}

// Addresses that look like the app's own: only the exact origin counts, and it never gets a second window.
TEST(JudgeNavigation, TellsTheAppsOriginFromLookAlikes) {
  struct Case {
    const char* uri;
    bool app;
  } cases[] = {
      {"quillmarsh://app/index.html", true},
      {"quillmarsh://app/../x", true},  // dot segments cannot climb above the host
      {"quillmarsh://app#top", true},
      {"quillmarsh://app.evil/", false},
      {"quillmarsh://app@evil/", false},
      {"quillmarsh://evil@app/", false},
      {"quillmarsh://app:80/", false},
      {"quillmarsh://app:/", false},
      {"quillmarsh://app./", false},
      {"quillmarsh://app%2f/", false},
      {"quillmarsh://app\\evil/", false},
      // The web view lower-cases the scheme of a URI it hands over but keeps the host as written.
      {"QUILLMARSH://APP/", false},
      {"quillmarsh://APP/", false},
      {"quillmarsh:app/index.html", false},
      {"quillmarsh:///app/index.html", false},
      {" quillmarsh://app/", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(is_app_uri(c.uri), c.app) << c.uri;
    for (const C cause : kCauses) {
      for (const bool gesture : {false, true}) {
        for (const bool new_window : {false, true}) {
          const NavigationRequest request{c.uri, cause, gesture, new_window};
          SCOPED_TRACE(label(request));
          EXPECT_EQ(judge_navigation(request), c.app && !new_window ? V::kAllow : V::kRefuse);
        }
      }
    }
  }
}

}  // namespace
}  // namespace qm::shell
