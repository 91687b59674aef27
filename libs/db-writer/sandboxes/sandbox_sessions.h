// The sandbox session rows: the seven-key read-back, and the create, change and delete of a session. A
// sandbox owns rows of the ordinary plan tables by their sandbox_session_id; deleting it takes them along.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>

#include "core/errors.h"
#include "db-loader/connection.h"
#include "db-writer/base/record_reader.h"

namespace qm {

// The fields a session is changed with; an absent one keeps the stored value.
struct SandboxSessionFields {
  std::optional<std::string> label;
  std::optional<std::string> notes;
  std::optional<int64_t> is_archived;
  std::optional<std::string> color;
};

// The sandbox_sessions row by id as its seven-key record, on the connection as it is (inside the caller's
// transaction); any failure is Invalid "sandbox_session {} not found".
WriteResult<RecordObject> get_sandbox_session(db::Connection& conn, int64_t sandbox_id);

// Inserts a session in its own transaction and answers its record.
WriteResult<RecordObject> create_sandbox_session(db::Connection& conn, const std::string& label,
                                                 const std::optional<std::string>& notes, int64_t is_archived,
                                                 const std::optional<std::string>& color);

// Looks the session up, then changes the given fields in its own transaction; the update runs even with no
// field, so that updated_at is renewed. Answers the record after the change.
WriteResult<RecordObject> update_sandbox_session(db::Connection& conn, int64_t sandbox_id,
                                                 const SandboxSessionFields& fields);

// Looks the session up, then deletes its streams, amount changes, bills, one-time items and switches and
// the session row itself, in its own transaction. The schema takes the rest: the items' amount changes,
// the bills' spending, overrides and card snapshots, the session's milestones; its charts stay, detached.
WriteResult<void> delete_sandbox_session(db::Connection& conn, int64_t sandbox_id);

}  // namespace qm
