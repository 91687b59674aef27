// First-run creation: a new database of the supported schema version, built under a temporary name and moved
// into place only when complete, so the database path never names a half-built file.
#pragma once

#include <expected>
#include <string>

#include "core/errors.h"
#include "core/file_system.h"

namespace qm {

// The temporary path of a creation: the database path with ".creating" appended.
std::string creating_path(const std::string& path);

// Builds the database at the path unless something is there already (then nothing is done). A leftover
// temporary file of an earlier attempt is deleted first; an existing path is never replaced.
WriteResult<void> create_fresh_db(const std::string& path, FileSystem& fs);

}  // namespace qm
