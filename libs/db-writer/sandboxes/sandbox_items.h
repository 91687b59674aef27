// The income streams and bills that exist only in one sandbox: their nine-key read-backs, inserts and
// updates. The read-backs go by id alone, so they answer live rows and other sandboxes' rows too.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>

#include "core/errors.h"
#include "db-loader/connection.h"
#include "db-writer/base/record_reader.h"

namespace qm {

// Months in any form normalize_month accepts; the frequency is left to the table's CHECK.
struct SandboxBillFields {
  std::string label;
  double default_amount = 0.0;
  std::string frequency;
  std::string start_month;
  std::optional<std::string> end_month;
  std::optional<int64_t> pay_from_account_id;
  std::optional<std::string> category;
};

// Months in any form normalize_month accepts; the frequency is left to the table's CHECK.
struct SandboxStreamFields {
  std::string label;
  double amount = 0.0;
  std::string frequency;
  std::string start_month;
  std::optional<std::string> end_month;
  std::optional<int64_t> deposit_account_id;
  std::optional<double> escalation_rate;
};

// The bills row by id, whatever its sandbox; any failure is Invalid "bill {} not found".
WriteResult<RecordObject> get_sandbox_bill(db::Connection& conn, int64_t bill_id);

// The income_streams row by id, whatever its sandbox; any failure is Invalid "income_stream {} not found".
WriteResult<RecordObject> get_sandbox_stream(db::Connection& conn, int64_t stream_id);

// Normalises the months, then in its own transaction looks the sandbox up, inserts an active bill of it and
// answers its record.
WriteResult<RecordObject> insert_sandbox_bill(db::Connection& conn, int64_t sandbox_id,
                                              const SandboxBillFields& fields);

// Normalises the months, then in its own transaction rewrites all seven columns of the bill when it belongs
// to the sandbox (else nothing changes; the sandbox is not looked up) and answers the bill as stored.
WriteResult<RecordObject> save_sandbox_bill(db::Connection& conn, int64_t sandbox_id, int64_t bill_id,
                                            const SandboxBillFields& fields);

// As insert_sandbox_bill, for a stream under the baseline scenario (the lowest baseline id, else 1).
WriteResult<RecordObject> insert_sandbox_stream(db::Connection& conn, int64_t sandbox_id,
                                                const SandboxStreamFields& fields);

// As save_sandbox_bill, for a stream.
WriteResult<RecordObject> save_sandbox_stream(db::Connection& conn, int64_t sandbox_id, int64_t stream_id,
                                              const SandboxStreamFields& fields);

// Deletes the bill when it belongs to the sandbox (no error when it does not), in its own transaction; the
// schema takes its amount changes, spending and overrides along.
WriteResult<void> delete_sandbox_bill(db::Connection& conn, int64_t sandbox_id, int64_t bill_id);

// The same for a stream and its amount changes.
WriteResult<void> delete_sandbox_stream(db::Connection& conn, int64_t sandbox_id, int64_t stream_id);

}  // namespace qm
