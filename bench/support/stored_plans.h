// The generated plans P1 and P2 stored in database files of one temporary folder, for the benches that time
// whole commands as the page calls them; the folder is removed when the process ends.
#pragma once

#include <filesystem>
#include <string>

#include "core/date.h"

namespace qm::bench {

// Today is mid-January 2026; the stored end year 2066 makes the default horizon 481 months.
inline const Date kStoredToday = make_date(2026, 1, 15);
inline const Date kStoredStart = make_date(2026, 1, 1);
inline constexpr int kStoredEndYear = 2066;
inline constexpr int kStoredMonths = 481;

class StoredPlans {
 public:
  StoredPlans();
  ~StoredPlans();
  StoredPlans(const StoredPlans&) = delete;
  StoredPlans& operator=(const StoredPlans&) = delete;

  // The file of plan 1 (P1) or 2 (P2).
  std::string path(int plan) const;

 private:
  std::filesystem::path dir_;
};

// Made on first use, so that a bench that needs no file stores none.
const StoredPlans& stored_plans();

}  // namespace qm::bench
