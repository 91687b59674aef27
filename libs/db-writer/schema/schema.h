// The database's shape at the supported schema version as three SQL texts: a new file runs all three in one
// batch, and the migration reuses the second and third on older files.
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "db-loader/connection.h"

namespace qm::schema {

// Every table except amount_changes, their indexes, the seven updated_at triggers and the four seed rows
// (baseline scenario, settings row, default chart and its series).
extern const std::string_view kFreshSchemaSql;

// sandbox_sessions if missing (the parent of its foreign key on an older file), amount_changes and its two
// unique indexes.
extern const std::string_view kAmountChangesSql;

// The two triggers that delete an item's amount changes when its bill or income stream row goes.
extern const std::string_view kTriggersSql;

// The one batch that fills a new file: BEGIN, the three texts in order, user_version kSupportedSchemaVersion,
// COMMIT.
std::string fresh_schema_batch();

// Runs fresh_schema_batch() on an empty database. A failing statement stops the batch; its open
// transaction is rolled back and the engine's message returned as a Sqlite error.
WriteResult<void> apply_fresh_schema(db::Connection& conn);

}  // namespace qm::schema
