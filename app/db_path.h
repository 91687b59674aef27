// Where the database file lives: QUILLMARSH_DB when it is set and not empty, else the per-user data folder of the
// application. Read from the environment at every call.
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "app/env.h"

namespace qm {

// The database path; the error is the text "app_data_dir: {}".
std::expected<std::string, std::string> db_path(const Env& env);

}  // namespace qm
