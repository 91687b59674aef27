/*
 * Checks fit_window through tables of work areas, each compared with a whole WindowSizing, so a
 * wrong minimum fails a case as surely as a wrong opening size. The first test leaves the frame at
 * its zero default, the second subtracts one, and the third starts from a configured size below
 * the minimum.
 */
#include "app/shell/window_size.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace qm::shell {

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WindowSizing; inside the unnamed one below, failures would print raw bytes.
void PrintTo(const WindowSizing& s, std::ostream* os) {
  *os << s.first.width << "x" << s.first.height << " (least " << s.minimum.width << "x" << s.minimum.height << ")";
}

namespace {

constexpr WindowSize kConfigured{1280, 800};
constexpr WindowSize kMinimum{900, 600};

TEST(FitWindow, ClampsTheConfiguredSizeToTheWorkArea) {
  struct Case {
    std::string what;
    std::optional<WindowSize> work_area;
    WindowSizing expected;
  };
  // Width and height are fitted separately: at 1024 x 560 only the height falls below its minimum,
  // so the least size becomes 900 x 560. A zero side counts as unknown and keeps its configured
  // length.
  const Case cases[] = {
      {"a large screen", WindowSize{1920, 1080}, {{1280, 800}, {900, 600}}},
      {"exactly the configured size", WindowSize{1280, 800}, {{1280, 800}, {900, 600}}},
      {"a 1366 x 768 laptop", WindowSize{1366, 768}, {{1280, 768}, {900, 600}}},
      {"the laptop less a top panel", WindowSize{1366, 740}, {{1280, 740}, {900, 600}}},
      {"a side panel on a narrow screen", WindowSize{1024, 1000}, {{1024, 800}, {900, 600}}},
      {"exactly the minimum", WindowSize{900, 600}, {{900, 600}, {900, 600}}},
      {"shorter than the minimum", WindowSize{1024, 560}, {{1024, 560}, {900, 560}}},
      {"smaller than the minimum both ways", WindowSize{800, 480}, {{800, 480}, {800, 480}}},
      {"no work area known", std::nullopt, {{1280, 800}, {900, 600}}},
      {"an empty work area", WindowSize{0, 0}, {{1280, 800}, {900, 600}}},
      {"an empty height only", WindowSize{1100, 0}, {{1100, 800}, {900, 600}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fit_window(kConfigured, kMinimum, c.work_area), c.expected) << c.what;
  }
}

// What the window manager's frame takes is the window's no more: under a title bar of 25 and borders of 1 the
// window fits what is left.
TEST(FitWindow, LeavesRoomForTheWindowManagersFrame) {
  constexpr WindowSize kFrame{2, 26};
  struct Case {
    std::string what;
    WindowSize work_area;
    WindowSizing expected;
  };
  // On the laptop 768 - 26 leaves 742 for the height. With the frame as large as the screen the
  // room is held at 1, since 0 would read as unknown and open at 1280 x 800.
  const Case cases[] = {
      {"a large screen", {1920, 1080}, {{1280, 800}, {900, 600}}},
      {"a 1366 x 768 laptop", {1366, 768}, {{1280, 742}, {900, 600}}},
      {"just wide enough with the borders", {1282, 900}, {{1280, 800}, {900, 600}}},
      {"a pixel short of that", {1281, 900}, {{1279, 800}, {900, 600}}},
      {"the minimum's screen", {900, 600}, {{898, 574}, {898, 574}}},
      {"a frame as large as the screen", {2, 26}, {{1, 1}, {1, 1}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fit_window(kConfigured, kMinimum, c.work_area, kFrame), c.expected) << c.what;
  }
  EXPECT_EQ(fit_window(kConfigured, kMinimum, std::nullopt, kFrame), (WindowSizing{{1280, 800}, {900, 600}}))
      << "no work area known";
}

// A configured size below the minimum opens at the minimum, as the window could not be dragged smaller anyway.
TEST(FitWindow, NeverOpensBelowTheMinimumTheWorkAreaAllows) {
  EXPECT_EQ(fit_window({640, 400}, kMinimum, WindowSize{1920, 1080}), (WindowSizing{{900, 600}, {900, 600}}));
  EXPECT_EQ(fit_window({640, 400}, kMinimum, std::nullopt), (WindowSizing{{900, 600}, {900, 600}}));
  // The least width is min(900, 800) = 800, so 640 is raised to 800 and not to 900.
  EXPECT_EQ(fit_window({640, 400}, kMinimum, WindowSize{800, 500}), (WindowSizing{{800, 500}, {800, 500}}));
}

}  // namespace
}  // namespace qm::shell
