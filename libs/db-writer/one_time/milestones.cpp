/*
 * Reads one milestones row by id into a record, handing the shared reader a fixed field table and
 * a FROM clause.
 */
#include "db-writer/one_time/milestones.h"

#include <array>

#include "db-writer/base/refusals.h"

namespace qm {

namespace {

// A trailing true lets the column be NULL, which the record then shows as null.
constexpr std::array<RecordField, 8> kMilestoneFields{{
    {"id", FieldType::kInteger},
    {"label", FieldType::kText},
    {"planned_month", FieldType::kText},
    {"planned_date", FieldType::kText, true},
    {"sandbox_session_id", FieldType::kInteger, true},
    {"emoji", FieldType::kText, true},
    {"notes", FieldType::kText, true},
    {"created_at", FieldType::kText},
}};

}  // namespace

WriteResult<RecordObject> get_milestone(db::Connection& conn, int64_t milestone_id) {
  return record_by_id(conn, kMilestoneFields, "FROM milestones WHERE id = ?1", "milestone", milestone_id);
}

}  // namespace qm
