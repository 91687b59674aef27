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

WindowSizing fit_window(WindowSize configured, WindowSize minimum, std::optional<WindowSize> work_area) {
  const WindowSize area = work_area.value_or(WindowSize{});
  const Side width = fit_side(configured.width, minimum.width, area.width);
  const Side height = fit_side(configured.height, minimum.height, area.height);
  return {.first = {width.first, height.first}, .minimum = {width.minimum, height.minimum}};
}

}  // namespace qm::shell
