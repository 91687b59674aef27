// Making, changing and deleting milestones, each in a write transaction of its own; the month is normalised
// before anything runs.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>

#include "core/errors.h"
#include "db-loader/connection.h"
#include "db-writer/base/clearable.h"
#include "db-writer/base/record_reader.h"

namespace qm {

struct NewMilestone {
  std::string label;
  std::string planned_month;                  // any form normalize_month accepts
  std::optional<std::string> planned_date;    // kept for display, never checked
  std::optional<int64_t> sandbox_session_id;  // absent: global
  std::optional<std::string> emoji;
  std::optional<std::string> notes;
};

// The columns an update changes; an absent value keeps the stored one. The nullable columns can also be
// cleared (see Clearable): a milestone without a sandbox is global.
struct MilestoneUpdate {
  std::optional<std::string> label;
  std::optional<std::string> planned_month;
  Clearable<std::string> planned_date;
  Clearable<int64_t> sandbox_session_id;
  Clearable<std::string> emoji;
  Clearable<std::string> notes;
};

// Writes the milestone and answers its record; an unknown sandbox meets the foreign key.
WriteResult<RecordObject> insert_milestone(db::Connection& conn, const NewMilestone& milestone);

// A bad month is refused before the milestone is looked up ("milestone {} not found").
WriteResult<RecordObject> update_milestone(db::Connection& conn, int64_t milestone_id,
                                           const MilestoneUpdate& update);

WriteResult<void> delete_milestone(db::Connection& conn, int64_t milestone_id);

}  // namespace qm
