#include "app/shell/window_size.h"

#include <algorithm>

namespace qm::shell {

namespace {

struct Side {
  int first;
  int minimum;
};

Side fit_side(int configured, int minimum, int available) {
  if (available <= 0) return {std::max(configured, minimum), minimum};
  const int least = std::min(minimum, available);
  return {std::clamp(configured, least, available), least};
}

}  // namespace

WindowSizing fit_window(WindowSize configured, WindowSize minimum, std::optional<WindowSize> work_area,
                        WindowSize frame) {
  const WindowSize area = work_area.value_or(WindowSize{});
  // An area that is unknown stays so; one that the frame would fill leaves the window one pixel a side.
  const auto room = [](int available, int framed) { return available <= 0 ? 0 : std::max(available - framed, 1); };
  const Side width = fit_side(configured.width, minimum.width, room(area.width, frame.width));
  const Side height = fit_side(configured.height, minimum.height, room(area.height, frame.height));
  return {.first = {width.first, height.first}, .minimum = {width.minimum, height.minimum}};
}

}  // namespace qm::shell
