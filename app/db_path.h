// Where the database file lives: QUILLMARSH_DB when it is set, else the per-user data folder of the
// application. Read from the environment at every call.
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "app/env.h"

namespace qm {

inline constexpr std::string_view kEmptyDbVariable =
    "QUILLMARSH_DB is set but empty: give the database's path or unset it";

// The database path; the error is kEmptyDbVariable for a set but empty QUILLMARSH_DB, else the text
// "app_data_dir: {}". Every program goes through it before it opens or creates anything.
std::expected<std::string, std::string> db_path(const Env& env);

}  // namespace qm
