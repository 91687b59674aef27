// The start-up hook: opens (and so migrates) the database once, or creates it on the first launch. It never
// fails; each problem becomes one line on the error stream and the window opens all the same.
#pragma once

#include <ostream>

#include "app/env.h"
#include "core/clock.h"
#include "core/file_system.h"

namespace qm {

// Resolves the path, then opens an existing file with open_rw and closes it, or creates a missing one.
void setup_db(const Env& env, FileSystem& fs, const Clock& clock, std::ostream& err);

}  // namespace qm
