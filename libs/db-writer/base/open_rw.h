// The read-write open that every write goes through: it refuses a file of a newer schema, copies an older
// file aside, then brings it up to the supported schema version.
#pragma once

#include <expected>
#include <string>
#include <string_view>
#include <system_error>

#include "core/clock.h"
#include "core/errors.h"
#include "core/file_system.h"
#include "db-loader/connection.h"

namespace qm {

// Opens the existing file (never creates it), refuses a newer schema without touching the file, backs up an
// older file to backup_path through files, then runs ensure_schema and migrate::run. The caller closes the
// connection.
WriteResult<db::Connection> open_rw(std::string_view path, const Clock& clock, FileSystem& files);

// Adds the columns and the table that older files may lack, each on its own (no transaction).
WriteResult<void> ensure_schema(db::Connection& conn);

// The path of the pre-migration copy: the database path with ".pre-migration.bak" appended.
std::string backup_path(std::string_view path);

// Nothing when the copy succeeded, else Invalid with the message that says why the upgrade waits.
WriteResult<void> backup_error(std::error_code copy_result, std::string_view backup);

}  // namespace qm
