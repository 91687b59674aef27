// A sandbox's stops of an income stream (cutoff) or of a bill: one 'ends' amount change per item and
// sandbox, from its month on. Neither the item nor whether it is live is looked at.
#pragma once

#include <cstdint>
#include <expected>
#include <string>

#include "core/errors.h"
#include "core/json.h"
#include "db-loader/connection.h"

namespace qm {

// Normalises the month, then in its own transaction looks the sandbox up, removes the stream's earlier stop
// in it, at any month, and writes the new one. A lasting change of the stream in that sandbox and month
// becomes the stop in place (its id, source and creation date stay). Answers {cutoff_month (as stored),
// income_stream_id, sandbox_session_id}.
WriteResult<Json> set_sandbox_cutoff(db::Connection& conn, int64_t sandbox_id,
                                     const std::string& cutoff_month, int64_t income_stream_id);

// The same for a bill; answers {bill_id, stop_month (as stored), sandbox_session_id}.
WriteResult<Json> set_sandbox_bill_stop(db::Connection& conn, int64_t sandbox_id,
                                        const std::string& stop_month, int64_t bill_id);

// Removes the stream's stop in the sandbox (no error when there is none), in its own transaction.
WriteResult<void> delete_sandbox_cutoff(db::Connection& conn, int64_t sandbox_id, int64_t income_stream_id);

// Removes the bill's stop in the sandbox (no error when there is none), in its own transaction.
WriteResult<void> delete_sandbox_bill_stop(db::Connection& conn, int64_t sandbox_id, int64_t bill_id);

}  // namespace qm
