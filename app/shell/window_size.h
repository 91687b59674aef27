// The window's first size: the configured one, fitted to the screen area that the desktop leaves free.
#pragma once

#include <optional>

namespace qm::shell {

struct WindowSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

struct WindowSizing {
  WindowSize first;    // the size the window opens at
  WindowSize minimum;  // the least size the user can drag it to
  friend bool operator==(const WindowSizing&, const WindowSizing&) = default;
};

// Each side on its own: the configured length, no longer than the work area's and no shorter than the
// minimum. Where the work area is shorter than the minimum, the window and its minimum take the work area's
// length, so that the whole window, its title bar and edges, stays on the screen. A work area that is unknown
// (or reported as empty) leaves the configured sizes as they are.
WindowSizing fit_window(WindowSize configured, WindowSize minimum, std::optional<WindowSize> work_area);

}  // namespace qm::shell
