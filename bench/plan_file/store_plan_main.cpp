// store_plan PATH FIRST-MONTH YEARS: writes plan P1 into a fresh database at PATH, its dated items spread over
// YEARS years from FIRST-MONTH (YYYY-MM-01), which is also the month its default horizon starts in.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/support/plan_generator.h"
#include "bench/support/plan_store.h"
#include "core/date.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: store_plan PATH FIRST-MONTH(YYYY-MM-01) YEARS\n");
    return 2;
  }
  const auto first = qm::parse_date(argv[2]);
  const int years = std::atoi(argv[3]);
  if (!first || years < 1 || years > 100) {
    std::fprintf(stderr, "store_plan: bad month or years\n");
    return 2;
  }
  const int end_year = static_cast<int>(first->year()) + years;
  const int months = years * 12 + 1;
  const qm::PlanModel plan = qm::bench::generate_plan(qm::bench::kP1, *first, months);
  if (auto stored = qm::bench::store_plan(argv[1], plan, *first, end_year); !stored) {
    std::fprintf(stderr, "store_plan: %s\n", stored.error().c_str());
    return 1;
  }
  return 0;
}
