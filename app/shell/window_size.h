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

// Each side on its own: the configured length, no longer than what the work area leaves once the window
// manager's frame (title bar and borders, `frame` in all) is counted, and no shorter than the minimum. Where
// that room is shorter than the minimum, the window and its minimum take the room's length, so that the whole
// window, its title bar and edges, stays on the screen. A work area that is unknown (or reported as empty)
// leaves the configured sizes as they are.
WindowSizing fit_window(WindowSize configured, WindowSize minimum, std::optional<WindowSize> work_area,
                        WindowSize frame = {});

}  // namespace qm::shell
