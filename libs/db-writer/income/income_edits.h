// Changes to income streams and income changes that exist: the partial updates and the deletes, each in a
// write transaction of its own.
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

// The columns a stream update changes; an absent value keeps the stored one. The nullable columns can also
// be cleared (see Clearable).
struct IncomeStreamUpdate {
  std::optional<std::string> label;
  std::optional<double> amount;
  std::optional<std::string> frequency;
  std::optional<std::string> start_month;  // any form normalize_month accepts
  Clearable<std::string> end_month;        // any form normalize_month accepts
  Clearable<int64_t> deposit_account_id;
  Clearable<std::string> notes;
};

// Checks the given frequency and months (in that order, before the database), updates the stream of any
// sandbox and answers its record; updated_at is left as it is. A missing stream is Invalid
// "income_stream {} not found".
WriteResult<RecordObject> update_income_stream(db::Connection& conn, int64_t stream_id,
                                               const IncomeStreamUpdate& update);

// Deletes the stream; the schema's trigger takes every amount change of it, of every kind and sandbox.
WriteResult<void> delete_income_stream(db::Connection& conn, int64_t stream_id);

// The columns an income change update changes; an absent value keeps the stored one, and the label can also
// be cleared.
struct IncomeAdjustmentUpdate {
  std::optional<std::string> effective_month;  // any form normalize_month accepts
  std::optional<double> new_amount;
  Clearable<std::string> label;
};

// Updates an income change of any kind and sandbox (its kind, one-month flag, source and sandbox stay) and
// answers its adjustment record. A missing change is Invalid "income_adjustment {} not found"; so is one
// whose value cannot be read back, and then nothing is kept.
WriteResult<RecordObject> update_income_adjustment(db::Connection& conn, int64_t change_id,
                                                   const IncomeAdjustmentUpdate& update);

// Deletes an income change of any kind and sandbox by its id.
WriteResult<void> delete_income_adjustment(db::Connection& conn, int64_t change_id);

}  // namespace qm
