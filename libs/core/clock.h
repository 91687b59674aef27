// The clock seam: everything that asks for "today" asks a Clock, so tests can fix the date.
#pragma once

#include <chrono>

namespace qm {

class Clock {
 public:
  virtual ~Clock() = default;
  // Today's date in the local time zone.
  virtual std::chrono::year_month_day today() const = 0;
};

// The system clock read in the local time zone (localtime_r).
class SystemClock final : public Clock {
 public:
  std::chrono::year_month_day today() const override;
};

// A clock that always answers the same date; for tests.
class FixedClock final : public Clock {
 public:
  explicit FixedClock(std::chrono::year_month_day date) : date_(date) {}
  std::chrono::year_month_day today() const override { return date_; }
  void set(std::chrono::year_month_day date) { date_ = date; }

 private:
  std::chrono::year_month_day date_;
};

}  // namespace qm
