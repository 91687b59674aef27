#include "app/shell/navigation.h"

#include <gtest/gtest.h>

namespace qm::shell {
namespace {

TEST(JudgeNavigation, KeepsTheWindowOnTheAppsOrigin) {
  using V = NavigationVerdict;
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
    EXPECT_EQ(judge_navigation(c.uri, c.gesture), c.want);
  }
}

}  // namespace
}  // namespace qm::shell
