/*
 * Builds both databases on the first call of stored_plans() and from then on only hands out their
 * paths. A failure while building aborts the process, so no bench runs against an incomplete set.
 */
#include "bench/support/stored_plans.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "bench/support/plan_generator.h"
#include "bench/support/plan_store.h"

namespace qm::bench {

StoredPlans::StoredPlans() {
  // mkdtemp writes the unique name over the X's, so this must be a writable array.
  char tmpl[] = "/tmp/qm-bench-plans-XXXXXX";
  if (mkdtemp(tmpl) == nullptr) std::abort();
  dir_ = tmpl;
  for (int p : {1, 2}) {
    const PlanModel plan = generate_plan(p == 1 ? kP1 : kP2, kStoredStart, kStoredMonths);
    if (auto stored = store_plan(path(p), plan, kStoredStart, kStoredEndYear); !stored) {
      std::fprintf(stderr, "storing P%d failed: %s\n", p, stored.error().c_str());
      std::abort();
    }
  }
}

StoredPlans::~StoredPlans() {
  std::filesystem::remove_all(dir_);
}

// Any number other than 1 gives the second file.
std::string StoredPlans::path(int plan) const {
  return (dir_ / (plan == 1 ? "p1.db" : "p2.db")).string();
}

const StoredPlans& stored_plans() {
  static const StoredPlans plans;
  return plans;
}

}  // namespace qm::bench
