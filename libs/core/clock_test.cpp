#include "core/clock.h"

#include <gtest/gtest.h>
#include <time.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace qm {
namespace {

// Sets TZ for the test's duration and puts the old value back.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ScopedTimeZone() {
    if (old_) {
      setenv("TZ", old_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> old_;
};

std::chrono::year_month_day utc_date_shifted(long seconds) {
  const time_t shifted = time(nullptr) + seconds;
  struct tm utc {};
  gmtime_r(&shifted, &utc);
  return std::chrono::year{utc.tm_year + 1900} / (utc.tm_mon + 1) / utc.tm_mday;
}

TEST(SystemClock, ReadsTheLocalDateNotUtc) {
  // Zones 14 hours ahead of and 12 hours behind UTC: one of them is always on another date than UTC.
  struct Case {
    const char* zone;
    long offset;
  } cases[] = {{"<+14>-14", 14 * 3600}, {"<-12>12", -12 * 3600}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zone);
    ScopedTimeZone zone(c.zone);
    const auto before = utc_date_shifted(c.offset);
    const auto got = SystemClock().today();
    const auto after = utc_date_shifted(c.offset);
    EXPECT_TRUE(got == before || got == after);
  }
}

}  // namespace
}  // namespace qm
