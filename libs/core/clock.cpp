#include "core/clock.h"

#include <time.h>

namespace qm {

std::chrono::year_month_day SystemClock::today() const {
  // tzset first: glibc's localtime_r reads the zone only once per process otherwise.
  tzset();
  const time_t now = time(nullptr);
  struct tm local {};
  if (localtime_r(&now, &local) == nullptr) gmtime_r(&now, &local);
  return std::chrono::year_month_day{std::chrono::year{local.tm_year + 1900},
                                     std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                                     std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

}  // namespace qm
